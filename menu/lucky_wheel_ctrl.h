#pragma once
// The lucky-wheel panel. Stands in until the wheel is built.
#include "engine/core/world.h"

class LuckyWheelCtrl : public ae::Behaviour {};
