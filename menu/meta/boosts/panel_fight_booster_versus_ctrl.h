#pragma once
// The boosts panel: Power, HP and Ki for the next battle, each earned by one rewarded video.
// One panel serves the versus view and the tournament bracket; each shows it with Show() and
// hides it with Hide() (or its Done button, or Escape).
//
//   if (auto* p = PanelFightBoosterVersusCtrl::Instance.get()) p->Show();
#include <memory>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "menu/meta/boosts/btn_boost_ctrl.h"

class EntityBattleBoosts;

class PanelFightBoosterVersusCtrl : public ae::Behaviour {
public:
    static constexpr const char* kNode = "PanelBoost";
    inline static ae::Ref<PanelFightBoosterVersusCtrl> Instance;

    ae::Ref<BtnBoostCtrl> btnPower;
    ae::Ref<BtnBoostCtrl> btnHp;
    ae::Ref<BtnBoostCtrl> btnKi;

    void Awake() override { Instance = this; }
    void OnEnable() override;

    void Show();
    void Hide();

    // Bound to the three buttons.
    void GetPowerBoost();
    void GetHPBoost();
    void GetKiBoost();
    // The video results.
    void OnGetPowerBoost(bool status);
    void OnGetHPBoost(bool status);
    void OnGetKiBoost(bool status);

    // A boost video has been asked for and not answered yet.
    bool pending() const { return pending_ && *pending_; }

private:
    enum class Boost { Power, Hp, Ki };
    void Request(Boost which);
    void OnResult(Boost which, bool status);
    BtnBoostCtrl* Button(Boost which) const;
    static bool& Flag(EntityBattleBoosts& b, Boost which);
    // Set while a request waits for its answer; the answer still lands after the panel closes
    // or goes with its scene.
    std::shared_ptr<bool> pending_;
};
