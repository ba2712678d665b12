#pragma once
// Raises the coin change event with the current balance (for a control to bind).
#include "data/singleton_ultimate.h"

class EventCtrl : public SingletonUltimate<EventCtrl> {
public:
    void SendAddCoinEvent();
};
