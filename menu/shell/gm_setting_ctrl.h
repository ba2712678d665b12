#pragma once
// A settings stub beside the menu manager, with no behaviour.
#include "engine/core/world.h"

class GMSettingCtrl : public ae::Behaviour {};
