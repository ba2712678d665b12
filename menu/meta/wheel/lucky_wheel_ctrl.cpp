/*
 * Credits a spin's prize when the wheel starts and shows it when the wheel lands. SpinAndPay does
 * the first, ClaimRewardItem the second, and both look the segment up in the same item list.
 * ClaimAchievementReward pays the milestones of total spins, and Init redraws the panel from the
 * player's data on enabling and after each landing.
 */
#include "menu/meta/wheel/lucky_wheel_ctrl.h"

#include "data/db.h"
#include "data/entity_player.h"
#include "data/lucky_wheel_data.h"
#include "data/pref_arrays.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "menu/shell/gm.h"
#include "menu/shell/wide_screen.h"

namespace {
// Null both without a Db and before its data has loaded, so callers need a single test.
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() ? db : nullptr;
}
// An index past the end counts as not claimed, since the player's array may be shorter than the
// list of milestones.
bool Flag(const std::vector<bool>& flags, int i) { return i >= 0 && i < static_cast<int>(flags.size()) && flags[i]; }
}  // namespace

void LuckyWheelCtrl::Start() {
    const auto& kids = transform()->children();
    // The first child is the backdrop that dims the menu; the view is the one after it.
    ae::Transform* view = kids.size() > 1 ? kids[1] : nullptr;
    if (!view) return;
    switch (ScreenBand()) {
        case WideScreen::UltraWide: view->localScale = {0.875f, 0.875f}; break;
        case WideScreen::Wide: view->localScale = {0.925f, 0.925f}; break;
        case WideScreen::Normal: break;
    }
}

// Needs four milestones with rising states. The bar has fixed stops at 0.06, 0.356, 0.653 and 1
// and climbs evenly between them: n = a + 19, if still below b, gives 0.06 + 0.234 = 0.294, and
// reaching b steps up to 0.356. The divisor 19 does not follow the states, so a gap of more than
// 25 from a to b would overshoot 0.356 before b.
LuckyWheelCtrl::Progress LuckyWheelCtrl::ProgressOf(int n) {
    const auto& m = LuckyWheelData::spinsClaimDatas();
    const int a = m[0].state, b = m[1].state, c = m[2].state, d = m[3].state;
    if (n < a) return {0, n, a};
    if (n == a) return {0.06f, n, a};
    if (n < b) return {0.06f + static_cast<float>(n - a) * 0.234f / 19.f, n, b};
    if (n == b) return {0.356f, n, b};
    if (n < c) return {0.356f + static_cast<float>(n - b) * 0.2334f / 19.f, n, c};
    if (n == c) return {0.653f, n, c};
    if (n < d) return {0.653f + static_cast<float>(n - c) * 0.283f / 19.f, n, d};
    // The spins shown stop at d, so the text reads d/d however many more are made.
    return {1, d, d};
}

std::string LuckyWheelCtrl::ProgressText(int n) {
    const Progress p = ProgressOf(n);
    return "Spin " + std::to_string(p.shown) + "/" + std::to_string(p.target) + " to get rewards";
}

void LuckyWheelCtrl::Init() {
    const auto items = LuckyWheelData::LuckyWheelItems();
    for (std::size_t i = 0; i < itemCtrls.size() && i < items.size(); ++i)
        if (itemCtrls[i]) itemCtrls[i]->LoadItemData(*items[i]);
    // The segments need no player data, so they are filled before this test; the milestones and
    // the bar are left alone without it.
    Db* db = LoadedDb();
    if (!db) return;
    const EntityPlayer& p = *db->player();
    const int n = p.nSpin;
    const auto& milestones = LuckyWheelData::spinsClaimDatas();
    int claimed = 0;
    for (bool f : p.spinClaimProgress) claimed += f ? 1 : 0;
    ae::Log::Info(ae::Str("nSpin: ", n));
    ae::Log::Info(ae::Str("init spin: ", claimed, " - ", milestones.size()));
    ae::Log::Info(ae::Str(Flag(p.spinClaimProgress, 0), " - ", Flag(p.spinClaimProgress, 1), " - ",
                          Flag(p.spinClaimProgress, 2)));
    for (std::size_t i = 0; i < btnClaims.size() && i < milestones.size(); ++i) {
        BtnClaimSpinReward* btn = btnClaims[i].get();
        if (!btn) continue;
        btn->SetClaimData(milestones[i]);
        // Claimed goes before reached. Reached means more spins than the state: for a state of 20,
        // spin 20 leaves the button inactive and spin 21 opens it. ClaimAchievementReward applies
        // the same test.
        if (Flag(p.spinClaimProgress, static_cast<int>(i)))
            btn->SetClaimed();
        else if (n > milestones[i].state)
            btn->SetActiveClaim();
        else
            btn->SetInactiveClaim();
    }
    if (spinProgressor) spinProgressor->value = ProgressOf(n).value;
    if (progressTxt) progressTxt->text = ProgressText(n);
}

bool LuckyWheelCtrl::SpinAndPay(ae::UIPrizeWheel* wheel, QB_RewardHour* cooldown) {
    if (!wheel || !wheel->Spin()) return false;
    // Lives until the function returns, so the early return below also commits the count and the
    // cooldown together.
    ae::PrefStore::Batch batch(ae::Prefs::Get());
    Db::Instance()->UpdateNSpin();
    if (cooldown) cooldown->OnCallBack();
    const auto items = LuckyWheelData::LuckyWheelItems();
    const int id = wheel->result();
    Db* db = LoadedDb();
    if (!db || id < 0 || id >= static_cast<int>(items.size())) {
        ae::Log::Warn(ae::Str("Lucky wheel: no segment ", id, " to pay"));
        // Still true, because the wheel is turning and the spin has been counted.
        return true;
    }
    const LuckyWheelItemData& item = *items[id];
    if (item.type == RewardType::Gem)
        db->AddGems(item.amount);
    else if (item.type == RewardType::Coin)
        db->AddCoins(item.amount);
    return true;
}

void LuckyWheelCtrl::ClaimRewardItem(int id) {
    // Redrawn first, as the spin counted in SpinAndPay may have opened a milestone.
    Init();
    const auto items = LuckyWheelData::LuckyWheelItems();
    if (id < 0 || id >= static_cast<int>(items.size())) {
        ae::Log::Warn(ae::Str("Lucky wheel: no segment ", id, " to show"));
        return;
    }
    if (id < static_cast<int>(itemCtrls.size()) && itemCtrls[id]) itemCtrls[id]->HideLightObj();
    GM* gm = GM::Instance.get();
    if (!LoadedDb() || !gm) return;
    // Paid when the spin started (SpinAndPay); shown now that the wheel has landed.
    const LuckyWheelItemData& item = *items[id];
    if (item.type == RewardType::Gem)
        gm->ShowReceiveRewardGem(item.amount);
    else if (item.type == RewardType::Coin)
        gm->ShowReceiveRewardCoin(item.amount);
}

void LuckyWheelCtrl::ClaimAchievementReward(int id) {
    Db* db = LoadedDb();
    const auto& milestones = LuckyWheelData::spinsClaimDatas();
    if (!db || id < 0 || id >= static_cast<int>(milestones.size())) {
        ae::Log::Warn(ae::Str("Lucky wheel: no milestone ", id, " to claim"));
        return;
    }
    EntityPlayer& p = *db->player();
    // Paid once, and only once reached, whatever presses the button.
    if (Flag(p.spinClaimProgress, id) || p.nSpin <= milestones[id].state) return;
    GM* gm = GM::Instance.get();
    // The reward and its claimed flag commit together.
    ae::PrefStore::Batch batch(ae::Prefs::Get());
    // Milestones 0, 1 and 2 pay 100, 300 and 500 coins; the one after them unlocks hero 33.
    if (id < 3) {
        db->AddCoins(kMilestoneCoins[id]);
        if (gm) gm->ShowReceiveRewardCoin(kMilestoneCoins[id]);
    } else {
        db->UnlockHero(kHeroMilestone);
        if (gm) gm->ShowReceiveRewardHero(kHeroMilestone);
    }
    // Growing the array first keeps the write below inside it; flags already there keep their
    // values and new ones start as not claimed.
    if (static_cast<int>(p.spinClaimProgress.size()) < EntityPlayer::kSpinMilestones)
        p.spinClaimProgress.resize(EntityPlayer::kSpinMilestones, false);
    p.spinClaimProgress[id] = true;
    // The line above changed only the player in memory; this stores the whole array.
    PrefArrays::SetBoolArray("spinClaimProgress", p.spinClaimProgress);
    if (id < static_cast<int>(btnClaims.size()) && btnClaims[id]) btnClaims[id]->SetClaimed();
}

void LuckyWheelCtrl::OnSpin() {
    // Closing is locked along with both spin buttons until OnEndSpin.
    for (auto* b : {btnClose.get(), btnSpin.get(), btnSpinVideo.get()})
        if (b) b->interactable = false;
}

void LuckyWheelCtrl::OnEndSpin() {
    if (btnClose) btnClose->interactable = true;
    // A spin button on cooldown stays waiting: its timer shows it due or counting.
    for (auto [btn, timer] : {std::pair{btnSpin.get(), freeSpinTimer.get()}, std::pair{btnSpinVideo.get(), videoSpinTimer.get()}}) {
        // A button without a timer has no cooldown to wait for and is reopened directly.
        if (timer)
            timer->Init();
        else if (btn)
            btn->interactable = true;
    }
}
