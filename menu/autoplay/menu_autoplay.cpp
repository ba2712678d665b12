/*
 * Plays the menu by itself: it presses the buttons a player would until a fight is launched. Start
 * runs Play, which collects what is on offer (rewards, wheel, quests, shop, a hero to unlock) and
 * then has Drive follow one road of button paths to a fight. The steps run one after another, each
 * awaited, with a pause of kLookTime for the screens to settle. Presses go through Press, which
 * refuses a button that is missing, hidden or disabled, so a screen that is not there is simply
 * passed over.
 */
#include "menu/autoplay/menu_autoplay.h"

#include <functional>

#include "data/db.h"
#include "engine/core/log.h"
#include "engine/device/dialog.h"
#include "engine/device/video_panel.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_prize_wheel.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/meta/login/panel_claim_ctrl.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/meta/wheel/btn_claim_spin_reward.h"
#include "menu/meta/wheel/lucky_wheel_ctrl.h"
#include "menu/shell/gm.h"

namespace {

// path with {state} and {level} put as the story's current level.
std::string Resolved(std::string path) {
    // With the story at state 2, level 7, State{state}/Level{level} becomes State2/Level7. Before
    // the database has loaded the path comes back with its tokens still in it, and so finds no
    // button.
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess()) return path;
    const std::pair<std::string, int> tokens[] = {{"{state}", db->GetCurrentStoryState()},
                                                  {"{level}", db->GetCurrentStoryLvl()}};
    for (const auto& [token, value] : tokens)
        if (auto at = path.find(token); at != std::string::npos) path.replace(at, token.size(), std::to_string(value));
    return path;
}

// Every button named name under root, in the order of the hierarchy.
void Collect(ae::GameObject* root, const std::string& name, std::vector<ae::UIButton*>& out) {
    // Goes depth first, a button before those nested under it, and never tests root itself. Hidden
    // buttons are not filtered here; Press refuses them later.
    if (!root) return;
    for (ae::Transform* t : root->transform()->children()) {
        ae::GameObject* go = t->gameObject();
        if (go->name == name)
            if (auto* b = go->GetComponent<ae::UIButton>()) out.push_back(b);
        Collect(go, name, out);
    }
}

}  // namespace

// Paths run from the menu canvas and are pressed in order. A leading ? marks a press that may
// fail, | separates two choices tried left to right, and braces hold tokens that Resolved fills
// in. The table is built once and never changes, so references into it stay valid across waits.
const std::vector<MenuAutoplay::Road>& MenuAutoplay::Roads() {
    static const std::vector<Road> roads = {
        {"versus",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnVersus", "Views/SelectModes/Content/ContentVersus/BtnGo",
          "Views/ModeVersus/BtnPick", "Views/ModeVersus/BtnFight"}},
        // The story's next level on the map, with the stored story hero the chooser opens on.
        {"story",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnStory", "Views/SelectModes/Content/ContentStory/BtnGo",
          "Views/ModeStory/Map/Content/State{state}/Level{level}", "Panels/PanelStoryAttack/Card/BtnFight",
          "Views/ChooseSingleHero/BtnEnter"}},
        // Left through the pause panel once the fight is over (the battle's autoplay does that).
        {"training",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnTraining",
          "Views/SelectModes/Content/ContentTraining/BtnGo", "Views/ChooseSingleHero/BtnEnter"}},
        // A new tournament through the chooser (its preselected hero), or the one in progress
        // straight to its bracket; then the bracket's FIGHT.
        {"tournament",
         {"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnTournament",
          "Views/SelectModes/Content/ContentTournament/BtnContinue|Views/SelectModes/Content/ContentTournament/BtnNewTournament",
          "?Views/ChooseSingleHero/BtnEnter", "Views/ModeTournament/BtnFight/Btn"}},
    };
    return roads;
}

// Play uses the result as an index without testing for -1, so the road named tournament has to
// stay in the table.
int MenuAutoplay::RoadIndex(const std::string& name) {
    for (std::size_t i = 0; i < Roads().size(); ++i)
        if (Roads()[i].name == name) return static_cast<int>(i);
    return -1;
}

void MenuAutoplay::Start() { StartCoroutine(Play()); }

ae::GameObject* MenuAutoplay::Canvas() const { return ae::GameObject::Find("MenuCanvas"); }

bool MenuAutoplay::Shown(const std::string& path) const {
    ae::GameObject* go = ae::ui::Find(Canvas(), path);
    return go && go->activeInHierarchy();
}

// True only if the button could be pressed and its Click accepted it. Null is allowed, so callers
// can pass a lookup's result straight in.
bool MenuAutoplay::Press(ae::UIButton* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    ae::Log::Info("Autoplay presses " + button->gameObject()->name);
    return button->Click();
}

bool MenuAutoplay::Press(const std::string& path) {
    ae::GameObject* go = ae::ui::Find(Canvas(), path);
    return go && Press(go->GetComponent<ae::UIButton>());
}

ae::Routine MenuAutoplay::Play() {
    ++visits;
    co_await ae::Wait(kLookTime);  // the start-up prompts open in the menu's first frames
    // Claimed before the tournament state is read below, so the choice of road sees what the claim
    // has changed.
    co_await StartCoroutine(TournamentReward());
    Db* db = ae::FindObjectOfType<Db>(true);
    const bool inTournament =
        db && db->loadDbSuccess() && db->player() && (db->player()->inTournament || db->HasTournamentPrize());
    const int size = static_cast<int>(Roads().size());
    // A tournament in progress, or one with a prize waiting, takes its own road and leaves
    // nextRoad alone. Otherwise the roads take turns; the double remainder keeps the index in
    // range even for a negative counter: with four roads, 5 gives 1 and -1 gives 3.
    const int index = inTournament ? RoadIndex("tournament") : ((nextRoad++ % size) + size) % size;
    const Road& road = Roads()[static_cast<std::size_t>(index)];
    co_await StartCoroutine(LoginGift());
    co_await StartCoroutine(Wheel());
    // The rate prompt: later.
    if (ae::TwoButtonDialog* rate = ae::TwoButtonDialog::Current()) {
        ae::Log::Info("Autoplay answers the dialog: later");
        // Button 1 is the one that answers later.
        rate->Press(1);
    }
    // Closes one panel per pause until none is left, so that nothing lies over the buttons pressed
    // next.
    if (GM* gm = GM::Instance.get())
        while (gm->CloseTopPanel()) co_await ae::Wait(kLookTime);
    co_await StartCoroutine(Quests());
    co_await StartCoroutine(Shop());
    co_await StartCoroutine(UnlockHero());
    co_await StartCoroutine(Drive(road));
}

ae::Routine MenuAutoplay::LoginGift() {
    GM* gm = GM::Instance.get();
    PanelDailyRewardCtrl* daily = gm ? gm->panelDaily.get() : nullptr;
    if (!daily || !daily->gameObject()->activeInHierarchy()) co_return;
    if (Press(daily->btnClaim.get())) {
        co_await ae::Wait(kLookTime);
        // BtnNo is tried first, and BtnOk only if that press is refused.
        if (PanelClaimCtrl* claim = daily->panelClaim.get())
            if (Press(claim->BtnNo.get()) || Press(claim->BtnOk.get())) co_await ae::Wait(kLookTime);
        co_await StartCoroutine(TakeReceived());
    }
    if (GM* g = GM::Instance.get(); g && daily && daily->gameObject()->activeInHierarchy()) g->HidePanelDaily();
}

ae::Routine MenuAutoplay::Wheel() {
    GM* gm = GM::Instance.get();
    if (!gm || !gm->panelWheelCtrl) co_return;
    LuckyWheelCtrl* wheel = gm->panelWheelCtrl.get();
    // Opened by the start-up prompts, or from the main view when its free spin is ready.
    if (!wheel->gameObject()->activeInHierarchy()) {
        // The panel is asked for without looking at whether a spin is free; if none is, Press
        // finds the spin button unusable and the spin is skipped.
        gm->ShowPanelLuckyWheel();
        co_await ae::Wait(kLookTime);
    }
    if (!gm->panelWheelCtrl) co_return;
    if (Press(wheel->btnSpin.get())) {
        // Waits for the wheel to stop, but no longer than kSpinWait, so a stuck wheel cannot hold
        // up the rest.
        for (float t = 0; wheel->wheel && wheel->wheel->spinning() && t < kSpinWait; t += kLookTime)
            co_await ae::Wait(kLookTime);
        co_await ae::Wait(kLookTime);
        co_await StartCoroutine(TakeReceived());
    }
    for (const ae::Ref<BtnClaimSpinReward>& claim : wheel->btnClaims) {
        // Claims that are not due yet refuse the press and cost no waiting.
        if (claim && Press(claim->GetComponent<ae::UIButton>())) {
            co_await ae::Wait(kLookTime);
            co_await StartCoroutine(TakeReceived());
        }
    }
    if (GM* g = GM::Instance.get()) g->HidePanelLuckyWheel();
}

ae::Routine MenuAutoplay::Quests() {
    GM* gm = GM::Instance.get();
    if (!gm) co_return;
    gm->ShowPanelQA();
    co_await ae::Wait(kLookTime);
    for (const char* tab : {"Panels/PanelQA/Card/BtnQuests", "Panels/PanelQA/Card/BtnAchievements"}) {
        Press(tab);
        co_await ae::Wait(kLookTime);
        // A claim may rebuild the list, so the buttons are collected afresh for each press and no
        // pointer is kept across a wait. The tab is done when no button takes a press, or after
        // kMaxClaims rounds at the latest.
        for (int i = 0; i < kMaxClaims; ++i) {
            std::vector<ae::UIButton*> claims;
            Collect(ae::ui::Find(Canvas(), "Panels/PanelQA"), "BtnClaim", claims);
            bool pressed = false;
            for (ae::UIButton* b : claims)
                if ((pressed = Press(b))) break;
            if (!pressed) break;
            co_await ae::Wait(kLookTime);
            co_await StartCoroutine(TakeReceived());
        }
    }
    if (GM* g = GM::Instance.get()) g->HidePanelQA();
}

// Every shop pack that is due, tab by tab; a video pack's video is watched to its end.
ae::Routine MenuAutoplay::Shop() {
    GM* gm = GM::Instance.get();
    if (!gm || !gm->shopViewCtrl) co_return;
    // The shop button is in the main view and can be pressed only while that view is shown.
    gm->ShowMainView();
    co_await ae::Wait(kLookTime);
    if (!Press("Views/MainView/Buttons/BtnShop")) co_return;
    co_await ae::Wait(kLookTime);
    for (const char* tab : {"Package", "Coin", "Gem", "Free"}) {
        if (!Press(std::string("Views/Store/Body/Tabs/Btn") + tab)) continue;
        co_await ae::Wait(kLookTime);
        std::vector<ae::UIButton*> packs;
        Collect(ae::ui::Find(Canvas(), std::string("Views/Store/Body/Content/") + tab), "Btn", packs);
        // Taking a pack involves several waits, so the list is kept as Refs instead of the raw
        // pointers it was collected as.
        std::vector<ae::Ref<ae::UIButton>> refs(packs.begin(), packs.end());
        for (const ae::Ref<ae::UIButton>& pack : refs) {
            if (!Press(pack.get())) continue;
            // The video comes first, since the receive panel is looked for only after it has
            // closed. For a pack without one this returns after a single pause.
            co_await StartCoroutine(WatchVideo());
            co_await ae::Wait(kLookTime);
            co_await StartCoroutine(TakeReceived());
        }
    }
    if (GM* g = GM::Instance.get()) g->ShowMainView();
}

// A rewarded video that has opened: watched to its end, then closed.
ae::Routine MenuAutoplay::WatchVideo() {
    co_await ae::Wait(kLookTime);  // the video opens a frame or two after it is asked for
    ae::Ref<ae::VideoPanel> video = ae::VideoPanel::Current();
    if (!video) co_return;
    // The Ref is tested on each round because the panel may go away by itself. After kVideoWait
    // the wait is given up, and the close button is pressed either way.
    for (float t = 0; video && !video->watched() && t < kVideoWait; t += kLookTime) co_await ae::Wait(kLookTime);
    if (video) {
        ae::Log::Info(video->watched() ? "Autoplay watched a video" : "Autoplay gives up on a video");
        Press(video->closeButton());
    }
}

// Back from a tournament's won final: the reward panel's CLAIM.
ae::Routine MenuAutoplay::TournamentReward() {
    for (const char* claim : {"Panels/PanelTournamentWin/Card/BtnRewards/BtnClaim",
                              "Panels/PanelTournamentWin/Card/BtnAfterAds/BtnClaim"}) {
        // The claim button is in one of two cards; the first that takes the press ends the search.
        if (Press(claim)) {
            co_await ae::Wait(kLookTime);
            co_await StartCoroutine(TakeReceived());
            co_return;
        }
    }
}

bool MenuAutoplay::Affordable(const Db& db, const EntityUnlock& record) {
    // Refuses records that have their status set, are not ready, or cannot be checked for want of
    // a player.
    if (record.status || !record.ready || !db.player()) return false;
    switch (record.type) {
        // The exact price is enough: 500 coins pay for a hero at 500. Other unlock types fall to
        // the default and are never picked.
        case UnlockType::Coin: return static_cast<float>(db.player()->coins) >= record.price;
        case UnlockType::Gem: return static_cast<float>(db.player()->gems) >= record.price;
        default: return false;
    }
}

// The first hero in the gallery's order that the coins or gems pay for: chosen, then UNLOCK.
ae::Routine MenuAutoplay::UnlockHero() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess()) co_return;
    bool any = false;
    // Checked before a screen is opened, so the gallery is left alone when nothing can be bought.
    for (const auto& record : db->GetLockHeroes()) any = any || (record && Affordable(*db, *record));
    GM* gm = GM::Instance.get();
    if (!any || !gm) co_return;
    gm->ShowMainView();
    co_await ae::Wait(kLookTime);
    if (!Press("Views/MainView/Buttons/BtnHeroes")) co_return;
    co_await ae::Wait(kLookTime);
    HeroesViewCtrl* gallery = HeroesViewCtrl::Instance.get();
    HeroesScroller* grid = gallery ? gallery->heroesScroller.get() : nullptr;
    HeroElementCtrl* chosen = nullptr;
    if (grid)
        for (const ae::Ref<HeroElementCtrl>& e : grid->elements)
            if (e && e->unlockData && Affordable(*db, *e->unlockData)) {
                chosen = e.get();
                break;
            }
    if (chosen && Press(chosen->GetComponent<ae::UIButton>())) {
        // Read before the wait, to compare with the gallery's selection after it.
        const int heroId = chosen->heroId();
        co_await ae::Wait(kLookTime);
        // The unlock buttons act on the selected hero, so they are pressed only if the selection
        // really moved to the chosen one; otherwise the coins or gems could go on another. The
        // coin button is tried before the gem one.
        if (HeroesViewCtrl::Instance && HeroesViewCtrl::Instance->GetSelectHeroId() == heroId &&
            (Press("Views/Heroes/UnlockStatus/Buttons/BtnUnlockCoin") ||
             Press("Views/Heroes/UnlockStatus/Buttons/BtnUnlockGem"))) {
            ae::Log::Info("Autoplay unlocks hero " + std::to_string(heroId));
            co_await ae::Wait(kLookTime);
            co_await StartCoroutine(TakeReceived());
        }
    }
    if (GM* g = GM::Instance.get()) g->ShowMainView();
}

ae::Routine MenuAutoplay::TakeReceived() {
    // Panels can follow one another, so up to four are dismissed, with a pause after each. It
    // returns at the first round in which neither button takes a press, which is at once when
    // nothing was received.
    for (int i = 0; i < 4; ++i) {
        if (!Press("Panels/PanelReceive/Card/BtnReceive") && !Press("Panels/PanelNotify/Card/BtnOK")) co_return;
        co_await ae::Wait(kLookTime);
    }
}

ae::Routine MenuAutoplay::Drive(const Road& road) {
    ae::Log::Info("Autoplay goes to a " + road.name + " fight");
    if (GM* gm = GM::Instance.get()) gm->ShowMainView();
    for (const std::string& press : road.presses) {
        co_await ae::Wait(kLookTime);
        // The ? is taken off first, then the tokens are filled in, and only then is the path split
        // at the bar. So ?Views/ChooseSingleHero/BtnEnter is pressed without its mark, and a
        // refusal there is passed over.
        const bool optional = !press.empty() && press[0] == '?';
        const std::string path = Resolved(optional ? press.substr(1) : press);
        const std::size_t bar = path.find('|');
        // The right-hand choice is tried only when the left one refuses: a tournament that can be
        // continued is continued, and a new one is begun otherwise.
        const bool pressed =
            bar == std::string::npos ? Press(path) : (Press(path.substr(0, bar)) || Press(path.substr(bar + 1)));
        if (!pressed && !optional) {
            // The road is abandoned here, but the wait below still runs before another try.
            ae::Log::Warn("Autoplay: no " + path + " to press on the " + road.name + " road");
            break;
        }
    }
    // Looks every kLookTime for a launch, up to kLaunchWait. A missing GM also counts as having
    // left the menu.
    for (float t = 0; t < kLaunchWait; t += kLookTime) {
        GM* gm = GM::Instance.get();
        if (!gm || gm->launching()) co_return;  // the battle is on its way
        co_await ae::Wait(kLookTime);
    }
    // Nothing launched: back to the main view, and the next road on the next try.
    ae::Log::Warn("Autoplay: the " + road.name + " road launched no fight; trying the next road");
    if (GM* gm = GM::Instance.get()) {
        // No pause between panels here, unlike in Play: they are closed in one go.
        while (gm->CloseTopPanel()) {}
        gm->ShowMainView();
    }
    // Started and not awaited, so this routine can end while the new round runs; that round
    // repeats the claims before it picks a road.
    StartCoroutine(Play());
}
