// The single-hero chooser in each mode: the hero it opens on, what each fight button hands on,
// the unlocks made from it (coins, a refused payment, videos, a video answered after the
// selection moved on).
#include "data/db.h"
#include "data/heroes_data.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/hero_screens/chooser/unlock_status_btn_ctrl.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "tests/menu/hero_widgets_fixture.h"

namespace ui = ae::ui;
using Play = ae::ScriptedVideoSource::PlayOutcome;

namespace {

class Chooser : public HeroWidgetsTest {
protected:
    // The chooser opened in a mode, as the menu manager opens it.
    ChooseSingleHeroCtrl* Open(GameMode mode) {
        gm->gameModeSelected = mode;
        gm->ShowView("ChooseSingleHero");
        Step(1);
        return ChooseSingleHeroCtrl::Instance.get();
    }
    ae::GameObject* View() const { return ChooseSingleHeroCtrl::Instance->gameObject(); }
    ae::GameObject* Buttons() const { return ui::Find(View(), "UnlockStatus/Buttons"); }
    bool ShownAt(const std::string& path) const { return Shown(ui::Find(View(), path)); }
    SelectHeroElementCtrl* ElementOf(int id) const {
        return ChooseSingleHeroCtrl::Instance->heroScroller->ElementOf(id);
    }
    int IndexOf(int id) const {
        const auto& els = ChooseSingleHeroCtrl::Instance->heroScroller->elements;
        for (std::size_t i = 0; i < els.size(); ++i)
            if (els[i]->heroId() == id) return static_cast<int>(i);
        return -1;
    }
    void Tap(int id) { ASSERT_TRUE(ui::Click(ElementOf(id)->gameObject(), "")); }
    std::vector<int> Framed() const {
        std::vector<int> ids;
        for (const auto& e : ChooseSingleHeroCtrl::Instance->heroScroller->elements)
            if (e->selectedFrameObj->activeSelf()) ids.push_back(e->heroId());
        return ids;
    }
    int UnlockedOtherThan(int a, int b = -1) const {
        for (auto& u : db->GetUnlockHeroes())
            if (u->id != a && u->id != b) return u->id;
        return -1;
    }
    float ContentY() const { return ChooseSingleHeroCtrl::Instance->heroScroller->scrollView->offset().y; }
};

TEST_F(Chooser, EachModeOpensOnItsHeroAndHandsTheChoiceOn) {
    int story = UnlockedOtherThan(0), tournament = UnlockedOtherThan(0, story);
    ASSERT_GE(story, 0);
    ASSERT_GE(tournament, 0);
    db->SetStoryHero(story);
    db->SetTournamentHero(tournament);

    struct Case {
        GameMode mode;
        int opensOn;
        const char* button;
    };
    for (const Case& c : {Case{GameMode::Story, story, "BtnFights/Story/BtnFightStory"},
                          Case{GameMode::Tournament, tournament, "BtnFights/Tournament/BtnFight"},
                          Case{GameMode::Training, 0, "BtnFights/Training/BtnFightTraining"}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ChooseSingleHeroCtrl* chooser = Open(c.mode);
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->selectedHeroId, c.opensOn);
        EXPECT_EQ(Framed(), std::vector<int>{c.opensOn});
        EXPECT_EQ(chooser->previewCtrl->heroNameTxt->text, HeroesData::GetHeroName(c.opensOn));
        for (const char* b : {"BtnFights/Story/BtnFightStory", "BtnFights/Tournament/BtnFight", "BtnFights/Training/BtnFightTraining"})
            EXPECT_EQ(ShownAt(b), std::string(b) == c.button) << b;
        EXPECT_FALSE(ShownAt("BtnInactive"));
        gm->ShowMainView();
        Step(1);
    }

    // Story: a tap stores nothing; Fight stores the story hero (the story fight button then
    // launches the level, as the story map's tests follow).
    int pick = UnlockedOtherThan(story);
    Open(GameMode::Story);
    Tap(pick);
    EXPECT_EQ(db->GetStoryHero(), story);
    ChooseSingleHeroCtrl::Instance->Fight();
    EXPECT_EQ(db->GetStoryHero(), pick);
    EXPECT_EQ(gm->selectHeroId, pick);
    gm->ShowMainView();
    Step(1);

    // Tournament: a tap on an unlocked hero stores it at once; the fight button opens the bracket.
    Open(GameMode::Tournament);
    Tap(pick);
    EXPECT_EQ(db->GetTournamentHero(), pick);
    ASSERT_TRUE(ui::Click(View(), "BtnFights/Tournament/BtnFight"));
    Seconds(0.2f);
    EXPECT_EQ(gm->currentView(), "ModeTournament");
    EXPECT_EQ(db->GetTournamentHero(), pick);

    // Training: the fight button launches training with the chosen hero.
    Open(GameMode::Training);
    EXPECT_EQ(ChooseSingleHeroCtrl::Instance->selectedHeroId, 0) << "training always opens on hero 0";
    Tap(pick);
    EXPECT_EQ(db->trainingHero, pick);
    ASSERT_TRUE(ui::Click(View(), "BtnEnter"));  // Enter presses the shown fight button
    ASSERT_TRUE(db->battleInfo);
    EXPECT_EQ(db->battleInfo->mode, GameMode::Training);
    EXPECT_EQ(db->battleInfo->playerId, pick);
}

TEST_F(Chooser, ALockedSelectionStoresNothingAndHidesTheFightButtons) {
    int stored = db->GetTournamentHero();
    auto locked = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(locked);
    Open(GameMode::Tournament);
    Tap(locked->id);
    EXPECT_EQ(db->GetTournamentHero(), stored);
    EXPECT_FALSE(ShownAt("BtnFights/Tournament/BtnFight"));
    EXPECT_TRUE(ShownAt("BtnInactive"));
    EXPECT_EQ(Framed(), std::vector<int>{locked->id});
    EXPECT_TRUE(ChooseSingleHeroCtrl::Instance->previewCtrl->iconLockObj->activeSelf());

    // Reopened, the chooser is back on the stored hero, scrolled to its row.
    gm->ShowMainView();
    Step(1);
    Open(GameMode::Tournament);
    EXPECT_EQ(ChooseSingleHeroCtrl::Instance->selectedHeroId, stored);
    EXPECT_TRUE(ShownAt("BtnFights/Tournament/BtnFight"));
}

TEST_F(Chooser, ACoinUnlockMovesTheHeroAmongTheUnlockedAndKeepsItChosen) {
    auto locked = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(locked);
    Open(GameMode::Tournament);
    Tap(locked->id);

    // Too few coins: the notice, nothing changes.
    db->AddCoins(-db->player()->coins);
    ASSERT_TRUE(PressUnlock(Buttons()));
    EXPECT_TRUE(Shown(gm->panelNotify->gameObject()));
    EXPECT_FALSE(locked->status);
    EXPECT_EQ(ChooseSingleHeroCtrl::Instance->selectedHeroId, locked->id);
    gm->HidePanelNotify();

    std::size_t unlockedBefore = db->GetUnlockHeroes().size();
    db->AddCoins(static_cast<int>(locked->price));
    ASSERT_TRUE(PressUnlock(Buttons()));
    EXPECT_TRUE(locked->status);
    EXPECT_EQ(db->player()->coins, 0);
    EXPECT_TRUE(Shown(gm->panelReceive->gameObject()));
    // Now among the unlocked part, in its record order, still framed, the grid at its row.
    int index = IndexOf(locked->id);
    auto unlocked = db->GetUnlockHeroes();
    ASSERT_EQ(unlocked.size(), unlockedBefore + 1);
    ASSERT_LT(index, static_cast<int>(unlocked.size()));
    EXPECT_EQ(unlocked[static_cast<std::size_t>(index)]->id, locked->id);
    EXPECT_EQ(Framed(), std::vector<int>{locked->id});
    EXPECT_FLOAT_EQ(ContentY(), index < 4 ? 0.f : static_cast<float>(index / 4) * 90.f);
    EXPECT_TRUE(ShownAt("BtnFights/Tournament/BtnFight"));
    EXPECT_FALSE(ShownAt("BtnInactive"));
    EXPECT_EQ(db->GetTournamentHero(), locked->id);
    EXPECT_FALSE(ChooseSingleHeroCtrl::Instance->previewCtrl->iconLockObj->activeSelf());
    EXPECT_NE(ui::Find<ae::UILabel>(View(), "Header")->text.find(std::to_string(unlockedBefore + 1)), std::string::npos);
}

TEST_F(Chooser, VideosCountForTheHeroAskedFor) {
    auto video = FirstLocked(UnlockType::Video);
    ASSERT_TRUE(video);
    video->price = 5;
    video->progress = 3;
    Open(GameMode::Training);
    Tap(video->id);

    // An unfinished video changes nothing; a watched one shows 4/5; the next one unlocks.
    primary_->plays = {Play::Skip};
    ASSERT_TRUE(PressUnlock(Buttons()));
    Seconds(1);
    EXPECT_EQ(video->progress, 3);
    EXPECT_FALSE(VideoButton(Buttons())->waiting());
    hub->Reward_Reload();
    Step(3);
    primary_->plays = {Play::Watch};
    ASSERT_TRUE(PressUnlock(Buttons()));
    Seconds(1);
    EXPECT_EQ(video->progress, 4);
    EXPECT_FALSE(video->status);
    EXPECT_EQ(ChooseSingleHeroCtrl::Instance->unlockStatusCtrl->label->text, "watch 4/5");
    EXPECT_FALSE(Shown(gm->panelReceive->gameObject()));
    hub->Reward_Reload();
    Step(3);

    // A video held while the player chooses another hero: it counts for the one asked for, and
    // the screen stays on the hero chosen since.
    primary_->plays = {Play::Hold};
    ASSERT_TRUE(PressUnlock(Buttons()));
    Step(3);
    ASSERT_TRUE(primary_->holding());
    auto coin = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(coin);
    int training = db->trainingHero;
    Tap(coin->id);
    primary_->EndHeld(true);
    Seconds(1);
    EXPECT_TRUE(video->status);
    EXPECT_FALSE(coin->status);
    EXPECT_EQ(ChooseSingleHeroCtrl::Instance->selectedHeroId, coin->id);
    EXPECT_EQ(Framed(), std::vector<int>{coin->id});
    EXPECT_TRUE(ShownAt("BtnInactive"));
    EXPECT_EQ(db->trainingHero, training);
    EXPECT_FALSE(Shown(gm->panelReceive->gameObject()));
    EXPECT_LT(IndexOf(video->id), static_cast<int>(db->GetUnlockHeroes().size())) << "shown among the unlocked";
    EXPECT_TRUE(StoreCtrl::unlockResult.Empty());
}

}  // namespace
