#pragma once
// One tab button of the quests and achievements panel: on (its own look) or off (dimmed, with
// the object shown while the tab is off).
#include "engine/core/world.h"
#include "engine/render/renderer.h"

class BtnQANavCtrl : public ae::Behaviour {
public:
    ae::Color onSprite = ae::Color::White();
    ae::Color offSprite = ae::Color::White();
    ae::Ref<ae::GameObject> hiddenObj;
    float _toggleScale = 1.35f;

    void SetOn();
    void SetOff();
    bool status() const { return _status; }

private:
    void Look(bool on);
    bool _status = false;
};
