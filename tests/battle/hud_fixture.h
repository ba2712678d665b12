#pragma once
// The battle HUD over the two-fighter arena: the manager knows both controllers, the sound
// controller has the HUD's jingles, and a controls camera stands where the scene puts it.
#include <cmath>
#include <string>

#include "battle/fighter/btn_effect_v3.h"
#include "battle/scene/enemy_bar_ctrl.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gpui_ctrl.h"
#include "battle/scene/hero_bar_ctrl.h"
#include "battle/scene/hud_builder.h"
#include "battle/scene/panel_ready_v3.h"
#include "engine/core/log.h"
#include "fighter_arena.h"

namespace hud {

inline GPSound Slot(const char* clip) {
    GPSound s;
    s.audioClip = clip;
    return s;
}

class Hud : public arena::Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        gp->inputPlayerCtrl = p1;
        gp->inputEnemyCtrl = p2;
        sound = ae::GameObject::Create("GPSoundCtrl")->AddComponentInit<GPSoundCtrl>([](GPSoundCtrl& s) {
            s.readySound = Slot("ready");
            s.koSound = Slot("knockout");
            s.winSound = Slot("victory");
            s.lossSound = Slot("defeat");
            s.warningSound = Slot("warning");
        });
        auto* camObj = ae::GameObject::Create("BtnCamera");
        btnCamera = camObj->AddComponentInit<ae::Camera>([](ae::Camera& c) {
            c.depth = 10;
            c.cullingMask = ae::Layers::Bit(ae::Layers::kUI);
            c.clearFlags = ae::CameraClearFlags::DepthOnly;
        });
        BattleHudSettings settings;
        settings.btnCamera = btnCamera;
        hudView = BuildBattleHud(settings);
        ui = hudView.ui;
        Frames(1);
    }

    // Steps whole frames for about s seconds of game time.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / arena::kFrame))); }

    bool Shown(const ae::Ref<ae::GameObject>& go) const { return go && go->activeInHierarchy(); }
    template <class T>
    bool Shown(const ae::Ref<T>& c) const {
        return c && c->gameObject()->activeInHierarchy();
    }

    GPSoundCtrl* sound = nullptr;
    ae::Camera* btnCamera = nullptr;
    BattleHud hudView;
    GPUICtrl* ui = nullptr;
};

}  // namespace hud
