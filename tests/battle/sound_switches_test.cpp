// Battle sounds and the game state: the switches taken from and stored in Db, the start of the
// sounds from Db's start or the controller's own, and the battle music across scene loads.
#include <memory>
#include <string>
#include <vector>

#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "engine/device/clock.h"
#include "engine/store/pref_store.h"
#include "sound_fixture.h"

namespace {

using soundtest::CountPlaying;
using soundtest::NowPlaying;
using soundtest::PlayingClips;

// Checks how the sound and music switches travel between Db, the preference store and the sound
// controller, and when the battle music starts. The controller takes its switches from Db either
// in its own start, if Db is already there, or through the initBattleSound hook when Db starts
// later. The settings methods go the other way and write to Db and the store. The tests create the
// two in either order and step the world after each, since the start runs on a step. The scene
// tests at the end keep Db alive while the controllers come and go.
class SoundSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        DbHooks::Get() = DbHooks{};
        // Pins the date, so that nothing read from the clock can differ from one day to the next.
        ae::Clock::SetNowOverride([] { return ae::DateTime{2024, 6, 17, 12, 0, 0}; });
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        world = std::make_unique<ae::World>();
        world->time.fixedDeltaTime = soundtest::kFrame;
    }
    void TearDown() override {
        // The world goes first, while the store, the clock and the hooks are still in place for
        // whatever its objects do as they are destroyed.
        world.reset();
        ae::Prefs::Set(nullptr);
        ae::Clock::SetNowOverride(nullptr);
        DbHooks::Get() = DbHooks{};
        HeroesUnlockData::RestoreShippedRows();
    }

    // Adding the component is not enough: the frame is what runs Db's start, and with it the call
    // to the battle hook.
    Db* StartDb() {
        db = ae::GameObject::Create("Db")->AddComponent<Db>();
        Frames(1);
        return db;
    }
    GPSoundCtrl* AddCtrl(bool devMode = false) {
        // The flag is set while the component is being added, ahead of the controller's start on
        // the next frame, which already has to obey it.
        ctrl = ae::GameObject::Create("GPSoundCtrl")->AddComponentInit<GPSoundCtrl>([&](GPSoundCtrl& s) {
            s.devMode = devMode;
        });
        return ctrl;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(soundtest::kFrame);
    }
    // The default of -1 tells a key that was never written from a switch stored as 0.
    static int Stored(const char* key) { return ae::Prefs::Get().GetInt(key, -1); }

    std::unique_ptr<ae::World> world;
    Db* db = nullptr;
    GPSoundCtrl* ctrl = nullptr;
};

TEST_F(SoundSwitches, DbStartReachesTheControllerThroughItsHook) {
    AddCtrl();
    Frames(1);  // the controller starts before any game state exists: nothing yet
    EXPECT_TRUE(NowPlaying().empty());
    // The controller must have registered the hook by itself, with no Db around, or Db's later
    // start would have nothing to call.
    ASSERT_TRUE(DbHooks::Get().initBattleSound);

    ctrl->sound = false;  // taken from the game state on its start
    StartDb();
    EXPECT_TRUE(ctrl->sound);
    EXPECT_TRUE(ctrl->music);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_battle"});
    EXPECT_EQ(Stored("sound"), 1);
}

TEST_F(SoundSwitches, ControllerStartsItsSoundsWhenTheGameStateIsLoaded) {
    StartDb();
    db->SetMusic(false);
    db->SetSound(false);
    ae::SoundManager::Current().PlayMusic("music_menu");  // left playing by the menu
    // Db started before this controller existed, so its hook call could not reach it. The
    // controller's own start has to fetch the switches.
    AddCtrl();
    Frames(1);
    EXPECT_FALSE(ctrl->music);
    EXPECT_FALSE(ctrl->sound);
    EXPECT_TRUE(NowPlaying().empty()) << "music off stops the music a previous scene left";
    EXPECT_EQ(Stored("music"), 0);
    EXPECT_EQ(Stored("sound"), 0);
}

TEST_F(SoundSwitches, InitSoundFollowsEachPairOfSwitches) {
    struct Case {
        bool sound, music;
    };
    StartDb();
    AddCtrl();
    Frames(1);
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
        // Puts on a tune and a sound that the controller did not start. The menu music must go in
        // each case, while the coin may stay as long as sound is on.
        ae::SoundManager::Current().PlayMusic("music_menu");
        ae::SoundManager::Current().PlayOnce("coin");
        // Written straight to the fields, past SetSound and SetMusic, so the stored values checked
        // below must come from InitSound.
        db->sound = c.sound;
        db->music = c.music;
        ctrl->InitSound();
        EXPECT_EQ(ctrl->sound, c.sound);
        EXPECT_EQ(ctrl->music, c.music);
        EXPECT_EQ(CountPlaying("music_battle"), c.music ? 1 : 0);
        EXPECT_EQ(CountPlaying("music_menu"), 0);
        EXPECT_EQ(CountPlaying("coin"), c.sound ? 1 : 0);
        EXPECT_EQ(Stored("sound"), c.sound ? 1 : 0);
        EXPECT_EQ(Stored("music"), c.music ? 1 : 0);
        db->SetMusic(true);
        // A coin left over from this row would make the next row count two.
        ae::SoundManager::Current().StopAllSounds();
    }
}

TEST_F(SoundSwitches, DevModeLeavesEverythingAsItIs) {
    StartDb();
    db->SetSound(false);
    AddCtrl(true);
    Frames(1);
    // Called by hand so that both ways in, the controller's start and Db's hook, are seen to do
    // nothing in devMode. The controller keeps sound on although Db has it off.
    DbHooks::Call(DbHooks::Get().initBattleSound);
    EXPECT_TRUE(ctrl->sound);
    EXPECT_TRUE(NowPlaying().empty());
    EXPECT_EQ(Stored("sound"), 0);
}

TEST_F(SoundSwitches, SettingsButtonsSwitchAndStoreAtOnce) {
    StartDb();
    AddCtrl();
    Frames(1);
    ctrl->PlayBlockSound();
    ctrl->StopSound();
    EXPECT_FALSE(ctrl->sound);
    EXPECT_FALSE(db->sound);
    EXPECT_EQ(Stored("sound"), 0);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_battle"}) << "sounds stop, the music plays on";

    ctrl->StopMusic();
    EXPECT_FALSE(ctrl->music);
    EXPECT_EQ(Stored("music"), 0);
    EXPECT_TRUE(NowPlaying().empty());
    // This play obeys the switch and stays silent, whereas PlayMusic below turns the switch on and
    // starts the tune itself.
    ctrl->PlayGameplayMusic();
    EXPECT_TRUE(NowPlaying().empty()) << "music off";

    ctrl->PlaySound();
    ctrl->PlayMusic();
    EXPECT_TRUE(ctrl->sound);
    EXPECT_TRUE(db->music);
    EXPECT_EQ(Stored("sound"), 1);
    EXPECT_EQ(Stored("music"), 1);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_battle"});
}

// The settings methods must cope with finding no Db: the controller's own switches change, while
// the store still answers -1 for a key nobody wrote.
TEST_F(SoundSwitches, WithoutAGameStateTheSwitchesWorkButNothingIsStored) {
    AddCtrl();
    Frames(1);
    ctrl->StopSound();
    ctrl->PlayMusic();
    EXPECT_FALSE(ctrl->sound);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_battle"});
    EXPECT_FALSE(ae::FindObjectOfType<Db>()) << "the controller never makes a game state";
    EXPECT_EQ(Stored("sound"), -1);
}

// ---- music across scene loads

class BattleMusic : public SoundSwitches {
protected:
    void SetUp() override {
        SoundSwitches::SetUp();
        world->RegisterScene(1, "Menu", [] { return true; });
        // Each load of this scene makes a new controller and points ctrl at it, so ctrl is of use
        // only after a load, until the next one.
        world->RegisterScene(2, "Battle", [this] {
            AddCtrl();
            return true;
        });
        StartDb();
        // The new controller reads its switches from Db, so Db has to survive the loads that
        // replace everything else.
        ae::DontDestroyOnLoad(db->gameObject());
    }
};

TEST_F(BattleMusic, KeepsPlayingAcrossASceneLoadUntilStoppedOnPurpose) {
    world->LoadScene(2);
    Frames(1);
    ASSERT_TRUE(GPSoundCtrl::Instance);
    // Copied now, because ctrl goes away with the battle scene. Finding the same id later shows
    // that the tune went on instead of being restarted.
    const int id = ctrl->gpMusic.audioId;
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_battle"});

    world->LoadScene(1);
    Frames(1);
    EXPECT_FALSE(GPSoundCtrl::Instance) << "the battle scene is gone";
    auto now = NowPlaying();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].id, id);
    EXPECT_TRUE(now[0].music);
}

TEST_F(BattleMusic, StoppingBeforeTheMenuLoadsKeepsTheSwitches) {
    world->LoadScene(2);
    Frames(1);
    // Silences the tune but leaves the player's choice alone, unlike StopMusic, which also
    // switches music off and stores 0.
    ctrl->StopCurrentMusic();
    EXPECT_TRUE(NowPlaying().empty());
    EXPECT_TRUE(ctrl->music);
    EXPECT_EQ(Stored("music"), 1);
}

TEST_F(BattleMusic, AReplayRestartsTheMusicOnceInTheReloadedScene) {
    world->LoadScene(2);
    Frames(1);
    ctrl->StopGameplayMusic();
    EXPECT_TRUE(NowPlaying().empty());
    ctrl->PlayGameplayMusic();
    world->LoadScene(2);
    Frames(1);
    // The tune has now been asked for before the load, by the new controller's start and here. One
    // playing instance shows that a request does not add a second tune on top.
    ctrl->PlayGameplayMusic();  // the battle manager's set-up
    EXPECT_EQ(CountPlaying("music_battle"), 1);
    EXPECT_EQ(NowPlaying().size(), 1u);
}

}  // namespace
