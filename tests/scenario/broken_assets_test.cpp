// Hero and skeleton files broken the ways a hand edit breaks them, each played headless through a
// short fight: nothing crashes, the log names the file and the key, and the fight runs on with the
// defaults or its set-up stops cleanly.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "battle/scene/gpui_ctrl.h"
#include "data/log_capture.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/app_options.h"
#include "engine/core/assets.h"
#include "engine/fx/particles.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

namespace fs = std::filesystem;
using ae::Json;

// The variants break the player's hero file; the enemy's file stays whole.
constexpr int kPlayerHero = 3, kEnemyHero = 12;
constexpr int kShortFight = 60 * 20;  // twenty seconds of play

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Nested(3) gives "[[[]]]". The brackets balance, so the text is valid JSON and only a depth limit
// can refuse it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A broken copy of one file: an edit of its JSON, or new text made from the old.
struct Variant {
    const char* name;
    std::string file;  // under the assets folder
    // One of edit and text is set and the other is null; Break uses edit when it is there.
    std::function<void(Json&)> edit;
    std::function<std::string(const std::string&)> text;
    // Must stand in the same log line as the file's name. Where a variant breaks several keys, it
    // names just one of them.
    const char* logged;  // a part of the log line that names what is wrong
    bool setUpStops;     // the asset cannot be used at all
};

const std::string kHero = "HeroV3s/Hero_" + std::to_string(kPlayerHero) + ".json";
const std::string kRig = "skeletons/fighter.json";

// An edited file is still valid JSON, so the fight is expected to run on and setUpStops is false.
Variant Edit(const char* name, const std::string& file, std::function<void(Json&)> edit, const char* logged) {
    return {name, file, std::move(edit), nullptr, logged, false};
}
// For breaks that a JSON edit cannot express. The caller says whether the set-up stops: an
// unreadable hero file stops it, an unreadable rig does not.
Variant Text(const char* name, const std::string& file, std::function<std::string(const std::string&)> text,
             const char* logged, bool stops) {
    return {name, file, nullptr, std::move(text), logged, stops};
}

// The quoted log parts hold the limits and number formats as the loaders print them, so a changed
// limit or wording there has to be changed here too.
std::vector<Variant> Variants() {
    return {
        Edit("huge stats", kHero, [](Json& j) {
            // 1e30 is still a finite float, so a check for infinity would let it through; it takes
            // a range check to catch it.
            j["stats"]["speed"] = 1e30;
            j["stats"]["maxHp"] = 1e30;
            j["stats"]["flashStep"] = 1e30;
            j["stats"]["flashTime"] = 1e30;
        }, "'stats.speed' is 1e+30, outside"),
        Edit("negative stats", kHero, [](Json& j) { j["stats"]["maxHp"] = -500; j["stats"]["power"] = -1; },
             "'stats.maxHp' is -500, outside"),
        Edit("zero-size collider", kHero, [](Json& j) { j["look"]["collider"] = {0, 0}; }, "'look.collider' is 0"),
        Edit("negative collider", kHero, [](Json& j) { j["look"]["collider"] = {-5, -5}; }, "'look.collider' is -5"),
        Edit("huge collider", kHero, [](Json& j) { j["look"]["collider"] = {1e30, 1e30}; }, "'look.collider' is 1e+30"),
        Edit("rig scale zero", kHero, [](Json& j) { j["look"]["scale"] = 0; }, "'look.scale' is 0, outside"),
        Edit("rig far away", kHero, [](Json& j) { j["look"]["offset"] = {1e30, -1e30}; }, "'look.offset' is 1e+30"),
        Edit("absurd shots", kHero, [](Json& j) {
            j["skills"]["skill1Pbs"]["speed"] = 1e30;
            j["skills"]["skill1Pbs"]["radius"] = -1;
            j["skills"]["skill2Pbs"]["lifeTime"] = 1e30;
            j["skills"]["skill2Pbs"]["hitType"] = 99;
        }, "'skills.skill1Pbs.speed' is 1e+30"),
        Edit("flat skill box", kHero, [](Json& j) { j["skills"]["skill2Pbs"]["box"] = {5, 0}; },
             "'skills.skill2Pbs.box' needs a width and a height above 0"),
        Edit("negative times", kHero, [](Json& j) { j["times"]["skill2BuffTime"] = -3; j["times"]["skill3LaunchTime"] = 1e30; },
             "'times.skill2BuffTime' is -3"),
        Edit("far anchors", kHero, [](Json& j) { j["anchors"]["skill1Trans"] = {1e30, 0}; }, "'anchors.skill1Trans' is 1e+30"),
        Edit("huge particle counts", kHero, [](Json& j) {
            // Written as 1e9 the number is a floating-point value, which is why the expected log
            // shows "1000000000.0" with a decimal.
            j["effects"]["effBuffKi"] = {{"burst", 1e9}, {"maxParticles", 1e9}, {"rate", 1e9}};
            // Given as an integer this time; 2000000000 still fits a signed 32-bit int, so it
            // arrives as a huge count and not as an overflowed one.
            j["skills"]["skill2Pbs"]["look"] = {{"burst", 2000000000}, {"maxParticles", 2000000000}};
            j["effects"]["effHitAttack"] = {{"burst", 100000}, {"maxParticles", 100000}};
        }, "'effects.effBuffKi.burst' is 1000000000.0, outside [0, 2000]"),
        Edit("wrong types", kHero, [](Json& j) {
            j["stats"]["maxHp"] = "lots";
            j["stats"]["hasTransform"] = 3;
            j["look"]["collider"] = "big";
            j["look"]["palette"] = 7;
            j["sounds"]["skill2Sounds"] = 5;
            j["effects"]["effSkill2"] = "shiny";
            // Replaces the whole object with a string, so every key looked up below "skills" meets
            // the wrong type.
            j["skills"] = "many";
            j["animations"]["idle"] = 4;
        }, "'stats.maxHp' is lots, not a number"),
        Edit("too many sounds", kHero, [](Json& j) { j["sounds"]["skill2Sounds"] = Json(std::vector<std::string>(1000, "x")); },
             "'sounds.skill2Sounds' has 1000 members"),
        Text("truncated hero", kHero, [](const std::string& t) { return t.substr(0, t.size() / 2); }, "not valid JSON", true),
        Text("NaN in the hero", kHero, [](const std::string& t) {
            std::string s = t;
            // The 12 characters are the exact text "speed": 1.5 with its quotes. If hero 3's speed
            // or the file's spacing changes, find returns npos and replace throws, so this text
            // must follow the file.
            return s.replace(s.find("\"speed\": 1.5"), 12, "\"speed\": NaN");
        }, "not valid JSON", true),
        Text("infinity in the hero", kHero, [](const std::string& t) {
            std::string s = t;
            // 1e999 has the form of a JSON number but is too large for a double, so the parser is
            // expected to refuse the file.
            return s.replace(s.find("\"speed\": 1.5"), 12, "\"speed\": 1e999");
        }, "not valid JSON", true),
        Text("deep hero", kHero, [](const std::string& t) {
            std::string s = t;
            // Puts an extra key in front of "stats" and leaves the rest intact, so the depth is
            // the only thing wrong. At 100000 levels, a reader that recursed once per level would
            // risk running out of stack.
            return s.replace(s.find("\"stats\""), 7, "\"deep\": " + Nested(100000) + ", \"stats\"");
        }, "nests deeper than 64 levels", true),
        Text("empty hero", kHero, [](const std::string&) { return std::string(); }, "not valid JSON", true),
        Edit("rig bone scale huge", kRig, [](Json& j) { j["bones"][1]["scaleX"] = 1e30; }, "'bones[1].scaleX' is 1e+30"),
        Edit("rig negative shape", kRig, [](Json& j) {
            // The slot's name is part of the logged key, so the expected text starts only at
            // "radius'" and fits whichever slot is reported.
            for (auto& [name, shapes] : j["skins"]["default"]["shapes"].items())
                for (Json& shape : shapes) shape["radius"] = -2;  // each slot holds a list
        }, "radius' is -2, outside"),
        Edit("rig endless animation", kRig, [](Json& j) {
            // Every animation gets the bad length, so the log line may name whichever one is read
            // first; the expected text leaves the name out.
            for (auto& [name, a] : j["animations"].items()) a["duration"] = 1e12;
        }, "duration' is 1000000000000.0, outside [0, 600]"),
        Edit("rig wrong types", kRig, [](Json& j) { j["bones"][2]["rotation"] = "left"; j["slots"][0]["visible"] = 2; },
             "'bones[2].rotation' is left, not a number"),
        Text("truncated rig", kRig, [](const std::string& t) { return t.substr(0, t.size() / 3); }, "not valid JSON", false),
        Text("deep rig", kRig, [](const std::string& t) {
            std::string s = t;
            return s.replace(s.find("\"bones\""), 7, "\"deep\": " + Nested(5000) + ", \"bones\"");
        }, "nests deeper than 64 levels", false),
    };
}

// Breaks files in a private copy of the assets folder, so the real assets are only ever read.
// Break, then UseAssets, then a new world is the order each case needs.
class BrokenAssets : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        oldRoot_ = ae::Assets::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::path(::testing::TempDir()) / ("broken_assets_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left; the copy below does not
        // overwrite and would fail on existing files.
        fs::remove_all(dir_);
        fs::copy(oldRoot_, dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        // The base class destroys the world first, so no scene is running when the root changes,
        // the caches are emptied and the folder is deleted.
        BattleTest::TearDown();
        UseAssets(oldRoot_);
        fs::remove_all(dir_);
    }
    // Clearing the caches matters even when the root stays the same: a hero or skeleton loaded
    // earlier would otherwise be served from memory and the broken file never read.
    void UseAssets(const std::string& root) {
        ae::Assets::SetRoot(root);
        HeroAsset::ClearCache();
        ae::SkeletonData::ClearCache();
    }
    // Starts from the original file and not from the copy, so breaks never add up.
    void Break(const Variant& v) {
        fs::path p = dir_ / v.file;
        std::string original = ReadFile(fs::path(oldRoot_) / v.file);
        std::string broken;
        if (v.edit) {
            Json j = Json::parse(original);
            v.edit(j);
            broken = j.dump(1);
        } else {
            broken = v.text(original);
        }
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << broken;
    }
    void Restore(const Variant& v) { fs::copy_file(fs::path(oldRoot_) / v.file, dir_ / v.file, fs::copy_options::overwrite_existing); }

    fs::path dir_;
    std::string oldRoot_;
};

TEST_F(BrokenAssets, EveryVariantIsSurvivedLoggedAndFoughtOrStoppedCleanly) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        Break(v);
        UseAssets(dir_.string());
        // Starts capturing before the world and the fight are made, because the expected lines are
        // logged while the assets load.
        LogCapture log;
        NewWorld(21);
        Fight(EntityBattleInfo(GameMode::Versus, kPlayerHero, kEnemyHero, LevelOfDifficult::Hard));
        std::string file = v.file;
        // Cuts the five characters of ".json": "HeroV3s/Hero_3.json" becomes "HeroV3s/Hero_3".
        file = file.substr(0, file.size() - 5);  // the logs name it with or without ".json"
        bool named = false;
        for (auto& line : log.Lines(ae::LogLevel::Warn))
            named = named || (line.find(file) != std::string::npos && line.find(v.logged) != std::string::npos);
        EXPECT_TRUE(named) << "no log line names " << file << " with \"" << v.logged << "\"";
        if (v.setUpStops) {
            EXPECT_FALSE(gp->isGameReady);
            EXPECT_TRUE(log.HasContaining("Battle set-up stopped: hero asset"));
            Frames(120);  // the scene stands without fighters
        } else {
            // An assertion here ends the whole test, since the fight below needs both fighters;
            // the remaining variants are then not tried.
            ASSERT_TRUE(gp->isGameReady);
            // Stops after 1200 frames or at a knock-out, whichever comes first. The result does
            // not matter, only the state it leaves.
            PlayOut(5, kShortFight);
            for (const InputControllerV3* c : {static_cast<InputControllerV3*>(player()), static_cast<InputControllerV3*>(enemy())}) {
                ASSERT_NE(c->coreCtrl, nullptr);
                ae::Vec2 at = c->coreCtrl->transform()->position();
                // An extreme value that got past the loader would tend to show here as infinity or
                // NaN in a position or in the HP.
                EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(c->hp()));
            }
            // Bounds the total over all effects, which many systems could exceed together even if
            // each kept its own limit.
            EXPECT_LE(world->Module<ae::ParticleWorld>().particleCount(), ae::ParticleWorld::kMaxParticles);
        }
        Restore(v);
    }
}

// Every key of the save with its value as text.
std::map<std::string, std::string> SavedGame() {
    std::map<std::string, std::string> out;
    ae::PrefStore& store = ae::Prefs::Get();
    for (const auto& k : store.Keys()) {
        // An unlikely default: getting it back is taken to mean that the key holds no int, and the
        // value is then read as text.
        const int probe = -987654321;
        int i = store.GetInt(k, probe);
        out[k] = i != probe ? "i:" + std::to_string(i) : "s:" + store.GetString(k, "");
    }
    return out;
}

// A fight that cannot be set up says so on a notice whose one button leaves for the menu, once;
// the save is as it was, and the menu's boosts and the day's trial are still there.
TEST_F(BrokenAssets, AFightThatCannotBeSetUpSaysSoAndGoesBackToTheMenu) {
    constexpr int kMenu = 1;
    struct Case {
        const char* name;
        EntityBattleInfo record;
        bool breakHero;      // kHero truncated
        bool autoplay;       // the bot's side answers the notice
        const char* logged;  // in the set-up's stop line
        GMView view;         // the menu view opened
    };
    // The second case swaps the heroes, so the same broken file is now the enemy's. The third
    // breaks no file: its story level 99 does not exist. Each mode expects its own menu view.
    const Case cases[] = {
        {"unreadable player asset", {GameMode::Versus, kPlayerHero, kEnemyHero, LevelOfDifficult::Hard}, true, false,
         "HeroV3s/Hero_3", GMView::VersusView},
        {"unreadable enemy asset", {GameMode::Tournament, kEnemyHero, kPlayerHero, LevelOfDifficult::Easy}, true, true,
         "HeroV3s/Hero_3", GMView::TournamentView},
        {"no such story level", {GameMode::Story, kPlayerHero, 0, 99, LevelOfDifficult::Easy}, false, false,
         "no story level 0-99", GMView::StoryView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant truncated = Text("truncated", kHero, [](const std::string& t) { return t.substr(0, t.size() / 2); },
                                 "", true);
        if (c.breakHero) Break(truncated);
        UseAssets(dir_.string());
        // Set before the world is made, so the whole battle scene is built and run with it.
        ae::AppOptions::Get().autoplay = c.autoplay;
        LogCapture log;
        NewWorld(41);
        world->RegisterScene(kMenu, "Menu", [] { return ae::GameObject::Create("MenuMarker") != nullptr; });
        db->trialAds = true;
        db->trialStatus = false;
        // Differs from the view each case expects, so the check at the end proves that leaving the
        // notice set it.
        db->gmView = GMView::MainView;
        // Taken after NewWorld has written the first-run save, so any difference later comes from
        // the stopped fight.
        const auto saved = SavedGame();
        Fight(c.record, EntityBattleBoosts(true, true, true));
        // Kept as a plain pointer to tell later whether the game state still holds this very
        // record and not an equal copy.
        auto* record = db->battleInfo.get();

        EXPECT_TRUE(log.HasContaining(std::string("Battle set-up stopped: ")));
        EXPECT_NE(gp->setupStopReason().find(c.logged), std::string::npos) << gp->setupStopReason();
        GPUICtrl* ui = GPUICtrl::Instance.get();
        ae::GameObject* notice = ui->panelSetUpStopped.get();
        ASSERT_NE(notice, nullptr);
        // One second in, the notice must still be up and the battle scene still active, with
        // autoplay too, so the bot's side may not answer it sooner.
        Frames(60);
        EXPECT_TRUE(notice->activeInHierarchy());
        EXPECT_FALSE(ui->readyPanelObj->activeInHierarchy());
        EXPECT_FALSE(ui->topBarObj->activeInHierarchy());
        EXPECT_FALSE(ui->btnPause->activeInHierarchy());
        EXPECT_EQ(world->activeScene().buildIndex, 2);

        if (!c.autoplay) {
            auto* back = ae::ui::Find<ae::UIButton>(notice, "Card/BtnBack");
            ASSERT_NE(back, nullptr);
            back->Click();
            // Half a second on, the load is still pending; the second press goes to the same
            // button, so the battle scene must not have been left yet.
            Frames(30);
            back->Click();  // a second press does not restart the load
        }
        // Both ways of answering meet here: the button pressed above, or autoplay leaving by
        // itself within ten seconds.
        EXPECT_LT(FramesUntil([&] { return world->activeScene().buildIndex == kMenu; }, 600), 600);
        // The option is process-wide, so it is put back before the next case or test.
        ae::AppOptions::Get().autoplay = false;

        // Nothing fought, nothing written: the record stays as handed over.
        EXPECT_EQ(SavedGame(), saved);
        EXPECT_EQ(db->battleInfo.get(), record);
        EXPECT_EQ(record->result, c.record.result);
        EXPECT_EQ(record->battleStars, c.record.battleStars);
        EXPECT_EQ(db->gmView, c.view);
        // The boosts were handed over but no fight used them up, so all three are still there for
        // the next one.
        EXPECT_TRUE(db->battleBoosts.boostPower && db->battleBoosts.boostHp && db->battleBoosts.boostKi);
        EXPECT_FALSE(db->trialStatus);
        if (c.breakHero) Restore(truncated);
    }
}

}  // namespace
}  // namespace battle_test
