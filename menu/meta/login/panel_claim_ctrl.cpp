/*
 * Shows the gift of the current reward day and pays it out, tripled if a video was watched.
 * Enabling the panel reads the gift into reward_, which the texts, the tripling and the claim all
 * share. ClaimX3Reward subscribes and starts the video, WatchAds triples reward_ on success, and
 * ClaimReward passes it to the database and closes the login panel. tripledDay_ remembers which
 * day's gift was tripled, so that reopening keeps it.
 */
#include "menu/meta/login/panel_claim_ctrl.h"

#include "data/daily_reward_data.h"
#include "data/db.h"
#include "engine/core/log.h"
#include "engine/ui/format.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/shell/gm.h"
#include "services/store_ctrl.h"
#include "style/style_kit.h"

namespace {
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() ? db : nullptr;
}
void SetActive(const ae::Ref<ae::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetShown(const ae::Ref<ae::UIButton>& b, bool on) { kit::ShowButton(b.get(), on); }
}  // namespace

void PanelClaimCtrl::OnEnable() {
    Db* db = LoadedDb();
    if (!db) return;
    // Reads the plain gift again at each enable, so the tripling below starts from the base
    // amount: 100 becomes 300, not 900 on a second opening.
    reward_ = DailyRewardData::GetDailyReward(db->rewardDay());
    Fill();
    // A video watched for this day's gift keeps it tripled, also after the panel was closed.
    if (tripledDay_ == db->rewardDay() && reward_.type != RewardType::Hero) {
        reward_.rewards *= 3;
        Fill();
        // Must follow Fill, which brings back the first row of buttons.
        ShowAfterAds();
    }
}

void PanelClaimCtrl::OnDestroy() {
    // A video may still be unanswered here, so its subscription is dropped with the panel.
    if (listener_)
        if (auto* store = ae::FindObjectOfType<StoreCtrl>()) store->claimX3.Unsubscribe(listener_);
    listener_ = 0;
}

void PanelClaimCtrl::Fill() {
    switch (reward_.type) {
        case RewardType::Coin: ShowRewardCoin(reward_.rewards); break;
        case RewardType::Gem: ShowRewardGem(reward_.rewards); break;
        default: ShowRewardHero(); break;
    }
}

// The argument is unused; the text comes from reward_, which Fill passes in anyway.
void PanelClaimCtrl::ShowRewardCoin(int) {
    SetActive(btnsObj, true);
    SetActive(btnAfterAdsObj, false);
    SetActive(itemCoin, true);
    SetActive(itemGem, false);
    SetActive(itemHero, false);
    if (textCoin) textCoin->text = ae::fmt::RightN0(reward_.rewards);
    SetShown(BtnAds, true);
    SetShown(BtnNo, true);
    SetShown(BtnOk, false);
}

void PanelClaimCtrl::ShowRewardGem(int) {
    SetActive(btnsObj, true);
    SetActive(btnAfterAdsObj, false);
    SetActive(itemCoin, false);
    SetActive(itemGem, true);
    SetActive(itemHero, false);
    if (textGem) textGem->text = ae::fmt::RightN0(reward_.rewards);
    SetShown(BtnAds, true);
    SetShown(BtnNo, true);
    SetShown(BtnOk, false);
}

void PanelClaimCtrl::ShowRewardHero() {
    SetActive(btnsObj, true);
    SetActive(btnAfterAdsObj, false);
    SetActive(itemCoin, false);
    SetActive(itemGem, false);
    SetActive(itemHero, true);
    SetShown(BtnAds, false);
    SetShown(BtnNo, false);
    SetShown(BtnOk, true);
}

void PanelClaimCtrl::ShowAfterAds() {
    SetActive(btnsObj, false);
    SetActive(btnAfterAdsObj, true);
}

void PanelClaimCtrl::ClaimX3Reward() {
    auto* store = ae::FindObjectOfType<StoreCtrl>();
    Db* db = LoadedDb();
    // One video at a time: a second answer would triple the gift again.
    if (!store || !db || videoPending()) return;
    // The day is kept so that the answer can be matched to the gift it was asked for.
    requestDay_ = db->rewardDay();
    ae::Ref<PanelClaimCtrl> self(this);
    // Subscribed before the video is requested, so an immediate answer is not missed.
    listener_ = store->claimX3.Subscribe([self](bool status) {
        if (self) self->WatchAds(status);
    });
    store->RewardDailyX3();
}

void PanelClaimCtrl::WatchAds(bool status) {
    if (listener_)
        if (auto* store = ae::FindObjectOfType<StoreCtrl>()) store->claimX3.Unsubscribe(listener_);
    // The subscription ends before the status is looked at, so a refused video is finished as
    // well.
    listener_ = 0;
    if (!status) return;
    Db* db = LoadedDb();
    // The gift asked for has been taken meanwhile: nothing left to triple.
    if (!db || db->rewardDay() != requestDay_ || tripledDay_ == requestDay_) return;
    // A hero's rewards field is an id, and multiplying it would name a different hero.
    if (reward_.type != RewardType::Hero) {
        reward_.rewards *= 3;
        if (reward_.type == RewardType::Coin && textCoin) textCoin->text = ae::fmt::RightN0(reward_.rewards);
        if (reward_.type == RewardType::Gem && textGem) textGem->text = ae::fmt::RightN0(reward_.rewards);
    }
    tripledDay_ = requestDay_;
    ShowAfterAds();
}

// The argument is unused, because a tripled amount is already in reward_.
void PanelClaimCtrl::ClaimReward(bool) {
    Db* db = LoadedDb();
    if (!db) return;
    if (videoPending()) {
        ae::Log::Info("Login reward: waiting for the triple-reward video before the claim");
        return;
    }
    db->ClaimDailyRewardDay(reward_);
    // Days count from zero, so -1 matches none of them.
    tripledDay_ = -1;
    GM* gm = GM::Instance.get();
    // The effects take the item's transform as their place, so they are launched before the panel
    // is hidden.
    if (gm && reward_.type == RewardType::Coin && itemCoin) gm->LaunchAddCoinsEffect(itemCoin->transform());
    if (gm && reward_.type == RewardType::Gem && itemGem) gm->LaunchAddGemsEffect(itemGem->transform());
    if (gm && gm->panelDaily) gm->panelDaily->gameObject()->SetActive(false);
}
