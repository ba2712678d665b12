// The story map: chapters and levels drawn from the saved progress, the pointer above the next
// level to win, the attack panel's boss and reward, and the story launch of the level chosen
// with the hero chosen for it.
#include "data/story_lvls_data.h"
#include "engine/input/raw_input.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "engine/ui/ui_rect.h"
#include "menu/modes/story/story_controller_v2.h"
#include "menu/modes/story/story_level_ctrl_v2.h"
#include "menu/modes/story/story_maps_ctrl.h"
#include "menu/modes/story/story_panel_attack_ctrl_v2.h"
#include "menu/modes/story/story_states_ctrl_v2.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using Look = StoryLevelCtrlV2::Look;

class StoryMap : public MenuTest {
protected:
    // Wins every level before (state, level), one to three stars each, then a new run over the
    // same save, on the map.
    void SaveFrontier(int state, int level) {
        Start();
        for (int s = 0; s <= state; ++s)
            for (int l = 0; l < (s < state ? 9 : level); ++l) db->SetStoryResult(s, l, 1 + (s * 9 + l) % 3);
        OpenMap();
    }
    void OpenMap() {
        Start();
        gm->ShowStoryModeView();
        Frames(2);
        story = StoryControllerV2::Instance.get();
        ASSERT_NE(story, nullptr);
    }
    StoryLevelCtrlV2* Level(int s, int l) const {
        return story->statesCtrl->stateCtrls[static_cast<std::size_t>(s)]->levelCtrls[static_cast<std::size_t>(l)].get();
    }
    // Looks of a chapter's levels as letters: o on, - off, S special won.
    std::string Looks(int s) const {
        std::string out;
        for (int l = 0; l < 9; ++l) {
            Look k = Level(s, l)->look();
            out += k == Look::On ? 'o' : k == Look::Off ? '-' : 'S';
        }
        return out;
    }
    float PointerRise(int s, int l) const {
        return ae::UIRect::WorldPosition(story->mapsCtrl->mapPointer->gameObject()).y -
               ae::UIRect::WorldPosition(Level(s, l)->gameObject()).y;
    }
    float PointerFromViewCentre() const {
        auto* view = story->mapsCtrl->scrollRect->gameObject();
        return ae::UIRect::WorldToLocal(view, ae::UIRect::WorldPosition(story->mapsCtrl->mapPointer->gameObject())).x -
               ae::UIRect::WorldToLocal(view, ae::UIRect::WorldPosition(view)).x;
    }

    // The pointer stands in the middle of the map's view, or the map is at one of its ends.
    void ExpectSnapped() const {
        ae::UIScrollView* sv = story->mapsCtrl->scrollRect.get();
        const float x = sv->offset().x;
        if (x < 0.5f)
            EXPECT_LE(PointerFromViewCentre(), 0) << "held at the start";
        else if (x > sv->MaxOffset().x - 0.5f)
            EXPECT_GE(PointerFromViewCentre(), 0) << "held at the end";
        else
            EXPECT_NEAR(PointerFromViewCentre(), 0, 1);
    }

    StoryControllerV2* story = nullptr;
};

TEST_F(StoryMap, AFirstRunShowsOnlyTheFirstLevelWithThePointerAboveIt) {
    OpenMap();
    EXPECT_EQ(Looks(0), "o--------");
    for (int s = 1; s < 4; ++s) EXPECT_EQ(Looks(s), "---------") << s;
    EXPECT_EQ(Level(0, 0)->starsCtrl->litStars(), 0);
    EXPECT_TRUE(Level(0, 0)->btnAttack->interactable);
    EXPECT_FALSE(Level(0, 1)->btnAttack->interactable);
    EXPECT_FALSE(Level(0, 1)->starsCtrl->gameObject()->activeSelf());
    EXPECT_NEAR(PointerRise(0, 0), 1.45f * StoryMapsCtrl::kUnit, 0.01f);
    EXPECT_FLOAT_EQ(story->mapsCtrl->scrollRect->offset().x, 0) << "the map's start, as near as it goes";
}

TEST_F(StoryMap, StarsAndFrontierComeFromTheSave) {
    struct Case {
        int state, level;
        std::vector<std::string> looks;
        float rise;
    } cases[] = {
        {0, 5, {"oooooo---", "---------", "---------", "---------"}, 1.45f},  // level 5 playable
        {1, 7, {"oooooSooo", "oooooSoo-", "---------", "---------"}, 1.65f},
        {2, 2, {"oooooSooo", "oooooSooo", "ooo------", "---------"}, 1.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "-" << c.level);
        SaveFrontier(c.state, c.level);
        EXPECT_EQ(story->currentState, c.state);
        EXPECT_EQ(story->currentLevel, c.level);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Looks(s), c.looks[static_cast<std::size_t>(s)]) << s;
        // Every won level shows its stars; the special one is not pressable once won.
        for (int s = 0; s <= c.state; ++s)
            for (int l = 0; l < (s < c.state ? 9 : c.level); ++l)
                EXPECT_EQ(Level(s, l)->starsCtrl->litStars(), 1 + (s * 9 + l) % 3) << s << "-" << l;
        if (c.state > 0) { EXPECT_FALSE(Level(0, 5)->btnAttack->interactable); }
        EXPECT_NEAR(PointerRise(c.state, c.level), c.rise * StoryMapsCtrl::kUnit, 0.01f);
        ExpectSnapped();
    }
}

TEST_F(StoryMap, WinningAChaptersLastLevelMovesTheMapToTheNextChapter) {
    SaveFrontier(0, 8);
    EXPECT_EQ(Looks(0), "oooooSooo");
    EXPECT_EQ(Looks(1), "---------");
    db->SetStoryResult(0, 8, 2);
    gm->ShowMainView();
    gm->ShowStoryModeView();
    Frames(1);
    EXPECT_EQ(story->currentState, 1);
    EXPECT_EQ(story->currentLevel, 0);
    EXPECT_EQ(Looks(0), "oooooSooo");
    EXPECT_EQ(Looks(1), "o--------");
    EXPECT_EQ(Level(0, 8)->starsCtrl->litStars(), 2);
    EXPECT_NEAR(PointerRise(1, 0), 1.45f * StoryMapsCtrl::kUnit, 0.01f);
    ExpectSnapped();
}

TEST_F(StoryMap, TheAttackPanelShowsTheBossAndWhatTheNextWinPays) {
    struct Case {
        int r, p, want;
    } pays[] = {{300, 0, 300}, {300, 1, 200}, {300, 2, 100}, {300, 3, 100}, {87, 1, 58}, {87, 2, 29}};
    for (auto c : pays) EXPECT_EQ(StoryPanelAttackCtrlV2::NextReward(c.r, c.p), c.want) << c.r << " " << c.p;

    SaveFrontier(0, 6);
    ASSERT_TRUE(Click("Views/ModeStory/Map/Content/State0/Level2"));
    StoryPanelAttackCtrlV2* panel = story->panelAttackCtrl.get();
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(story->selectedStateId, 0);
    EXPECT_EQ(story->selectedLevel, 2);
    const EntityStoryLvl* lvl = StoryLvlsData::GetLevelData(0, 2);
    EXPECT_EQ(panel->enemyNameTxt->text, lvl->name);
    EXPECT_EQ(panel->powerTxt->text, std::to_string(lvl->atk));
    EXPECT_EQ(panel->hpTxt->text, std::to_string(lvl->hp));
    EXPECT_EQ(panel->rewardCoinTxt->text,
              std::to_string(StoryPanelAttackCtrlV2::NextReward(lvl->rewardCoin, db->GetUnlockLvlStars(2))));
    EXPECT_FALSE(panel->rewardGemObj->activeSelf());
    story->ShowPanelAttack(0, 5);  // a level with a gem reward
    EXPECT_TRUE(panel->rewardGemObj->activeSelf());
    EXPECT_EQ(panel->rewardGemTxt->text, std::to_string(StoryLvlsData::GetLevelData(0, 5)->rewardGem));

    // A closed level cannot be tapped; a level outside the story is refused.
    story->ClosePanelAttack();
    EXPECT_FALSE(Click("Views/ModeStory/Map/Content/State0/Level8") && panel->gameObject()->activeSelf());
    story->ShowPanelAttack(4, 0);
    story->ShowPanelAttack(0, 9);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(story->selectedLevel, 5);
}

// The attack panel's FIGHT leads to the chooser, open on the stored story hero: the level is
// fought with the hero chosen there (a locked one is not taken), the choice is stored and a new
// run opens on it. Back and Escape from the chooser go to the map.
TEST_F(StoryMap, ALevelIsFoughtWithTheHeroChosenForItAndTheChoiceIsKept) {
    SaveFrontier(1, 3);
    int chosen = -1;
    for (auto& u : db->GetUnlockHeroes())
        if (u->id != 0 && u->id != db->GetStoryHero()) chosen = u->id;
    std::shared_ptr<EntityUnlock> locked = db->GetLockHeroes().at(0);
    ASSERT_GT(chosen, 0);
    const int stored = db->GetStoryHero();
    auto chooser = [] { return ChooseSingleHeroCtrl::Instance.get(); };
    auto tap = [&](int id) { ASSERT_TRUE(ae::ui::Click(chooser()->heroScroller->ElementOf(id)->gameObject(), "")); };
    auto attack = [&] {
        ASSERT_TRUE(Click("Views/ModeStory/Map/Content/State0/Level4"));
        ASSERT_TRUE(Click("Panels/PanelStoryAttack/Card/BtnFight"));
        Frames(1);
        ASSERT_EQ(gm->currentView(), "ChooseSingleHero");
        EXPECT_FALSE(Shown("Panels/PanelStoryAttack"));
        EXPECT_FALSE(gm->launching());
    };

    attack();
    EXPECT_EQ(chooser()->selectedHeroId, stored);
    EXPECT_TRUE(Shown("Views/ChooseSingleHero/BtnFights/Story/BtnFightStory"));
    ASSERT_TRUE(Click("TopBar/BtnBack"));
    EXPECT_EQ(gm->currentView(), "ModeStory");
    attack();
    ae::RawInput::BeginFrame();
    ae::RawInput::SetKey(ae::Key::Escape, true);
    Frames(1);
    ae::RawInput::BeginFrame();
    ae::RawInput::SetKey(ae::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(gm->currentView(), "ModeStory");

    attack();
    tap(locked->id);
    EXPECT_FALSE(Shown("Views/ChooseSingleHero/BtnFights/Story/BtnFightStory"));
    Click("Views/ChooseSingleHero/BtnEnter");
    chooser()->Fight();
    EXPECT_FALSE(gm->launching()) << "a locked hero is not taken into a story fight";
    EXPECT_EQ(db->GetStoryHero(), stored);
    db->SetStoryHero(locked->id);  // as a hand-edited save may hold
    gm->LoadStoryGamePlay();
    EXPECT_FALSE(gm->launching());
    db->SetStoryHero(stored);

    tap(chosen);
    EXPECT_EQ(db->GetStoryHero(), stored) << "a tap stores nothing";
    ASSERT_TRUE(Click("Views/ChooseSingleHero/BtnEnter"));
    ASSERT_TRUE(db->battleInfo);
    EXPECT_TRUE(gm->launching());
    EXPECT_EQ(db->battleInfo->mode, GameMode::Story);
    EXPECT_EQ(db->battleInfo->playerId, chosen);
    EXPECT_EQ(db->battleInfo->storyState, 0);
    EXPECT_EQ(db->battleInfo->storyLevel, 4);
    EXPECT_EQ(db->GetStoryHero(), chosen);

    // A new run over the same save: the chooser opens on the hero chosen.
    OpenMap();
    EXPECT_EQ(db->GetStoryHero(), chosen);
    attack();
    EXPECT_EQ(chooser()->selectedHeroId, chosen);
    ASSERT_TRUE(Click("Views/ChooseSingleHero/BtnEnter"));
    ASSERT_TRUE(db->battleInfo);
    EXPECT_EQ(db->battleInfo->playerId, chosen);
}

}  // namespace
}  // namespace menu_test
