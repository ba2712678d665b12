#pragma once
// The shop's tab views, one shown at a time.
#include <vector>

#include "engine/core/world.h"

class ShopRightViewsCtrl : public ae::Behaviour {
public:
    std::vector<ae::Ref<ae::GameObject>> views;  // in tab order
    void ShowView(int idx);
    int viewIdx() const { return _viewIdx; }

private:
    int _viewIdx = 0;
};
