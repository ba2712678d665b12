// Battle sounds: the guards of each play, instances kept and reused, the Ki-charge and beam loops,
// pause and resume, and a hero's own sound bank.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/fighter/hero_sound_ctrl.h"
#include "sound_fixture.h"

namespace {

using soundtest::CountPlaying;
using soundtest::NowPlaying;
using soundtest::PlayingClips;

// Drives the battle's sound controller through its play, stop, pause and resume methods and judges
// it by what the sound manager then lists as playing. Each GPSound slot holds an audioId and an
// audio instance, and comparing them across calls tells a reused instance from a new one. The
// charge loops also have a flag for each fighter in isBuffSounds, which outlasts a pause and
// decides what the resume replays. The hero bank tests at the end share the same world, because a
// bank plays only while the controller's sound switch and the battle manager's gameLaunching flag
// are both on.
class BattleSounds : public soundtest::SoundWorld {};

// A row says which clip and volume one play method must give. With needsReady false, the sound
// must start even while isGameReady is false, as the block sound does.
struct PlayCase {
    const char* name;
    std::function<void(GPSoundCtrl&)> play;
    const char* clip;
    float volume;
    bool needsReady;
};

const std::vector<PlayCase>& PlayCases() {
    // Built once and shared, so each lambda takes the controller as an argument instead of
    // capturing one that belongs to a single test. Indexes count from zero while the swing clips
    // count from one, hence PlayAttackSound(2) giving swing_3.
    static const std::vector<PlayCase> cases = {
        {"button", [](GPSoundCtrl& s) { s.PlayBtnSound(); }, "click", 1, true},
        {"swing by id", [](GPSoundCtrl& s) { s.PlayAttackSound(2); }, "swing_3", 1, true},
        {"combo step", [](GPSoundCtrl& s) { s.PlayComboSound(4); }, "hit_finisher", 1, true},
        {"dash", [](GPSoundCtrl& s) { s.PlayFlashSound(); }, "dash", 1, true},
        {"charge start", [](GPSoundCtrl& s) { s.PlayStartBuffSound(); }, "ki_charge_start", 1, true},
        {"skill 1", [](GPSoundCtrl& s) { s.PlaySkill1Sound(0); }, "projectile_fire", 1, true},
        {"skill 1 hit", [](GPSoundCtrl& s) { s.PlayHitSkill1Sound(); }, "hit_skill", 0.8f, true},
        {"block", [](GPSoundCtrl& s) { s.PlayBlockSound(); }, "hit_block", 1, false},
        {"beam clash", [](GPSoundCtrl& s) { s.PlayBeamLoopSound(); }, "beam_clash", 1, false},
        {"ready", [](GPSoundCtrl& s) { s.PlayReadySound(); }, "ready", 1, false},
        {"knock-out", [](GPSoundCtrl& s) { s.PlayKOSound(); }, "knockout", 1, false},
        {"win", [](GPSoundCtrl& s) { s.PlayWinSound(); }, "victory", 1, false},
        {"loss", [](GPSoundCtrl& s) { s.PlayLossSound(); }, "defeat", 1, false},
        {"warning", [](GPSoundCtrl& s) { s.PlayWarningSound(); }, "warning", 0.6f, false},
    };
    return cases;
}

// Each row makes three passes: everything on, sound off, and sound on before the fight is ready.
// Everything is stopped before each pass, or a clip left from the last one would spoil both the
// count of one and the check for silence.
TEST_F(BattleSounds, EachPlayHonoursItsGuardsAndKeepsWhatItStarted) {
    for (const PlayCase& c : PlayCases()) {
        SCOPED_TRACE(c.name);
        StopEverything();
        ctrl->sound = true;
        // The last pass of the row before left this false, which would silence the ready-guarded
        // rows that follow it.
        gp->isGameReady = true;
        c.play(*ctrl);
        auto now = NowPlaying();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0].clip, c.clip);
        EXPECT_FLOAT_EQ(now[0].volume, c.volume);

        StopEverything();
        ctrl->sound = false;
        c.play(*ctrl);
        EXPECT_TRUE(NowPlaying().empty()) << "played with sound off";

        StopEverything();
        ctrl->sound = true;
        gp->isGameReady = false;
        c.play(*ctrl);
        // The guard is checked in both directions: dash must give 0 here, while the block sound
        // must still give 1.
        EXPECT_EQ(NowPlaying().size(), c.needsReady ? 0u : 1u) << "the ready guard";
    }
}

TEST_F(BattleSounds, EveryPlayStoresTheIdAndInstanceInItsSlot) {
    ctrl->PlayComboSound(1);
    // A reference into the controller's own list, so the checks see what the play wrote there. An
    // id of 0 would mean that the slot has not played.
    GPSound& slot = ctrl->comboSounds[1];
    ASSERT_NE(slot.audioId, 0);
    ASSERT_TRUE(slot.audio);
    EXPECT_EQ(slot.audio->id(), slot.audioId);
    EXPECT_EQ(slot.audio->clip()->name, "hit_light2");
}

// Without an Instance there is no isGameReady to read, so the guarded plays must give up early,
// and the charge must not raise its flag either. The block sound has no such guard and still
// plays.
TEST_F(BattleSounds, NoBattleManagerSilencesTheReadyGuardedSounds) {
    GPV3::Instance.reset();
    ctrl->PlayAttackSound();
    ctrl->PlayFlashSound();
    ctrl->PlayBuffSound(0);
    EXPECT_TRUE(NowPlaying().empty());
    EXPECT_FALSE(ctrl->isBuffSounds[0]);
    ctrl->PlayBlockSound();
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"hit_block"});
}

TEST_F(BattleSounds, DashAndChargeStartReuseOneInstanceTheOthersStartAnew) {
    ctrl->PlayFlashSound();
    ctrl->PlayStartBuffSound();
    const int dashId = ctrl->flashSound.audioId, startId = ctrl->startBuffSound.audioId;
    // 120 frames of 1/60 s make 2 s, so the next plays restart a finished instance rather than one
    // still running.
    Frames(120);  // both clips have ended
    ctrl->PlayFlashSound();
    ctrl->PlayStartBuffSound();
    EXPECT_EQ(ctrl->flashSound.audioId, dashId);
    EXPECT_EQ(ctrl->startBuffSound.audioId, startId);
    EXPECT_EQ(CountPlaying("dash"), 1);
    EXPECT_EQ(CountPlaying("ki_charge_start"), 1);

    // No frame passes between the two block plays, so the first is still running when the second
    // gets its own instance and id. That is why two are counted here, against one for the dash.
    ctrl->PlayBlockSound();
    const int blockId = ctrl->blockSound.audioId;
    ctrl->PlayBlockSound();
    EXPECT_NE(ctrl->blockSound.audioId, blockId);
    EXPECT_EQ(CountPlaying("hit_block"), 2);
}

// The fixture seeds the generator, so the sixty draws repeat from run to run and the comparison
// cannot fail by chance. The third entry, swing_3, is left to the play by id.
TEST_F(BattleSounds, RandomSwingTakesTheFirstOrSecondEntryOnly) {
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        StopEverything();
        ctrl->PlayAttackSound();
        for (const auto& c : PlayingClips()) heard.insert(c);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"swing_1", "swing_2"}));
}

// The bad indexes sit right at the edges: 2, 4, 0 and 1 are the last that play for the swing,
// combo, skill 1 and charge lists, so 3, 5, 1 and 2 are the first to be refused.
TEST_F(BattleSounds, IndexesOutsideTheListsOrEmptyClipsPlayNothing) {
    ctrl->PlayAttackSound(3);
    ctrl->PlayAttackSound(-1);
    ctrl->PlayComboSound(5);
    ctrl->PlaySkill1Sound(1);
    ctrl->PlayBuffSound(2);
    ctrl->StopBuffSound(-1);
    ctrl->ResumeBuffSound(2);
    // The random swing picks between entries 0 and 1, so with no entries left it has to notice the
    // size before it indexes.
    ctrl->attackSounds.clear();
    ctrl->PlayAttackSound();
    // The slot exists but names no clip. The play is refused and audioId stays at 0, so nothing
    // mistakes the slot for one that has played.
    ctrl->blockSound.audioClip.clear();
    ctrl->PlayBlockSound();
    EXPECT_TRUE(NowPlaying().empty());
    EXPECT_EQ(ctrl->blockSound.audioId, 0);
}

// ---- Ki-charge loops

TEST_F(BattleSounds, ChargeLoopStartsOnceIsStoppedAndIsReusedNextTime) {
    // The slot remembers one instance. A second loop beside it would leave the first with no
    // handle to stop it by, so a repeated start must change nothing.
    ctrl->PlayBuffSound(0);
    ctrl->PlayBuffSound(0);  // the charge starting again while it runs
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 1);
    EXPECT_TRUE(ctrl->isBuffSounds[0]);
    EXPECT_FALSE(ctrl->isBuffSounds[1]);
    const int id = ctrl->buffSounds[0].audioId;
    // 600 frames are 10 s of game time.
    Frames(600);  // loops never end by themselves
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 1);

    ctrl->StopBuffSound(0);
    EXPECT_FALSE(ctrl->isBuffSounds[0]);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 0);
    EXPECT_TRUE(ctrl->buffSounds[0].audio) << "the instance stays for the next charge";

    // The stopped instance is started again, so the id is the one from the first charge. After
    // ClearBuffSound it would be a new one.
    ctrl->PlayBuffSound(0);
    EXPECT_EQ(ctrl->buffSounds[0].audioId, id);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 1);
}

TEST_F(BattleSounds, EachFighterHasItsOwnChargeLoop) {
    ctrl->PlayBuffSound(0);
    ctrl->PlayBuffSound(1);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 2);
    ctrl->StopBuffSound(1);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 1);
    // Both fighters use the same clip, so the count of one cannot tell whose loop is left. Slot 0
    // still playing shows that the stop touched slot 1 alone.
    ASSERT_TRUE(ctrl->buffSounds[0].audio);
    EXPECT_TRUE(ctrl->buffSounds[0].audio->isPlaying());
}

// The flag records that a charge is going on, apart from whether it can be heard, so it has to
// rise and fall with the sound switched off too.
TEST_F(BattleSounds, WithSoundOffTheChargeFlagsStillFollowTheCharges) {
    ctrl->sound = false;
    ctrl->PlayBuffSound(0);
    ctrl->PlayBuffSound(1);
    EXPECT_TRUE(ctrl->isBuffSounds[0]);
    EXPECT_TRUE(ctrl->isBuffSounds[1]);
    EXPECT_TRUE(NowPlaying().empty());
    ctrl->StopBuffSound(0);
    EXPECT_FALSE(ctrl->isBuffSounds[0]);
    EXPECT_TRUE(ctrl->isBuffSounds[1]);

    // Not being ready differs from sound being off, since here the flag must stay down. The stop
    // above already lowered flag 0, so only this play could raise it.
    gp->isGameReady = false;
    ctrl->PlayBuffSound(0);
    EXPECT_FALSE(ctrl->isBuffSounds[0]) << "no charge is wanted before the fight is ready";
}

TEST_F(BattleSounds, ClearingTheChargesStopsBothLoopsAndForgetsThem) {
    ctrl->PlayBuffSound(0);
    ctrl->PlayBuffSound(1);
    const int id0 = ctrl->buffSounds[0].audioId;
    ctrl->ClearBuffSound();
    EXPECT_FALSE(ctrl->isBuffSounds[0]);
    EXPECT_FALSE(ctrl->isBuffSounds[1]);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 0);
    // A plain stop keeps the instance for reuse, while clearing also empties the slot's handle.
    // The next charge therefore has to make a new instance.
    EXPECT_FALSE(ctrl->buffSounds[0].audio);
    EXPECT_FALSE(ctrl->buffSounds[1].audio);
    // Both flags are down by now, so the resume finds nothing to replay.
    ctrl->ResumePauseSound();
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 0);
    ctrl->PlayBuffSound(0);
    EXPECT_NE(ctrl->buffSounds[0].audioId, id0) << "a new instance after clearing";
}

// ---- pause and resume

struct PauseCase {
    const char* name;
    bool playerCharging, enemyCharging;
    // Runs between StopAllSound and ResumePauseSound, to change the charges or the switch while
    // nothing is heard.
    std::function<void(GPSoundCtrl&)> duringPause;
    // Counts the loops of both fighters together, as they share a clip. The two fields after it
    // say which slot must be the one playing.
    int loopsAfterResume;
    bool playerLoop, enemyLoop;
};

// In the second row both flags are up at the pause, StopBuffSound(0) lowers the player's, and the
// resume replays slot 1 alone, which gives one loop.
TEST_F(BattleSounds, PauseKeepsTheChargeFlagsAndResumeReplaysOnlyTheFlaggedLoops) {
    const std::vector<PauseCase> cases = {
        {"both charging", true, true, [](GPSoundCtrl&) {}, 2, true, true},
        {"the player's charge ended in the pause", true, true, [](GPSoundCtrl& s) { s.StopBuffSound(0); }, 1, false,
         true},
        {"only the computer charging", false, true, [](GPSoundCtrl&) {}, 1, false, true},
        {"sound switched off in the pause", true, true, [](GPSoundCtrl& s) { s.StopSound(); }, 0, false, false},
        {"nobody charging", false, false, [](GPSoundCtrl&) {}, 0, false, false},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lowers the flags left by the row before. StopEverything only silences the sound manager,
        // so with stale flags the row with nobody charging would get loops back on resume.
        ctrl->ClearBuffSound();
        StopEverything();
        // The row that calls StopSound leaves the switch off, which would silence the row after
        // it.
        ctrl->sound = true;
        if (c.playerCharging) ctrl->PlayBuffSound(0);
        if (c.enemyCharging) ctrl->PlayBuffSound(1);
        // A sound with no flag behind it, to show that the resume does not bring back whatever the
        // pause cut off.
        ctrl->PlayBlockSound();

        ctrl->StopAllSound();
        EXPECT_TRUE(NowPlaying().empty());
        EXPECT_EQ(ctrl->isBuffSounds[0], c.playerCharging);
        EXPECT_EQ(ctrl->isBuffSounds[1], c.enemyCharging);
        c.duringPause(*ctrl);

        ctrl->ResumePauseSound();
        EXPECT_EQ(CountPlaying("ki_charge_loop"), c.loopsAfterResume);
        EXPECT_EQ(CountPlaying("hit_block"), 0) << "only the charge loops come back";
        for (int id = 0; id < 2; ++id) {
            const GPSound& s = ctrl->buffSounds[static_cast<std::size_t>(id)];
            // The handle is empty for a fighter that has not charged since the clearing, so it is
            // tested before isPlaying is asked.
            EXPECT_EQ(s.audio && s.audio->isPlaying(), id == 0 ? c.playerLoop : c.enemyLoop) << "slot " << id;
        }
    }
}

TEST_F(BattleSounds, TheBattleManagersPauseSilencesAndItsResumeBringsBackTheCharges) {
    ctrl->PlayBuffSound(0);
    ctrl->PlayBuffSound(1);
    // Goes through the battle manager instead of the controller's own pause methods, which checks
    // that the two are joined: the clock stops and the loops fall silent in one call.
    gp->PauseGame();
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.f);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 0);
    Frames(30);
    ctrl->StopBuffSound(1);  // the computer's charge ends while paused
    gp->ResumeGame();
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.f);
    EXPECT_EQ(CountPlaying("ki_charge_loop"), 1);
    ASSERT_TRUE(ctrl->buffSounds[0].audio);
    EXPECT_TRUE(ctrl->buffSounds[0].audio->isPlaying());
}

TEST_F(BattleSounds, PauseLeavesTheMusicPlaying) {
    ctrl->PlayGameplayMusic();
    ctrl->PlayBuffSound(0);
    ctrl->StopAllSound();
    // The list covers sounds and music alike, so this one comparison shows both that the loop
    // stopped and that the music did not.
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_battle"});
}

// ---- beam clash loop

TEST_F(BattleSounds, BeamLoopRunsUntilStoppedAndASecondStartIsOnlyTheLastStopped) {
    // Unlike a charge loop, this one is not held back from a second start. The new instance takes
    // over the slot, and the stop then ends only that one, so the count goes from 2 to 1. Each
    // play needs its own stop before the next.
    ctrl->PlayBeamLoopSound();
    Frames(300);
    EXPECT_EQ(CountPlaying("beam_clash"), 1);
    ctrl->StopBeamLoopSound();
    EXPECT_EQ(CountPlaying("beam_clash"), 0);

    ctrl->PlayBeamLoopSound();
    ctrl->PlayBeamLoopSound();
    EXPECT_EQ(CountPlaying("beam_clash"), 2);
    ctrl->StopBeamLoopSound();
    EXPECT_EQ(CountPlaying("beam_clash"), 1);
}

// ---- a hero's own bank

class HeroSounds : public soundtest::SoundWorld {
protected:
    // The base set-up comes first because it creates the battle manager and the controller that
    // the bank's plays depend on. The lists differ in length, so index 2 plays in hitSkill3Sounds
    // but is refused in skill2Sounds.
    void SetUp() override {
        SoundWorld::SetUp();
        bank = ae::GameObject::Create("Hero")->AddComponent<HeroSoundCtrl>();
        bank->skill2Sounds = {GPSound("skill_charge"), GPSound("beam_fire")};
        bank->hitSkill2Sounds = {GPSound("hit_skill"), GPSound("explosion")};
        bank->skill3Sounds = {GPSound("transform"), GPSound("beam_loop")};
        bank->hitSkill3Sounds = {GPSound("hit_heavy"), GPSound("hit_finisher"), GPSound("explosion")};
    }
    HeroSoundCtrl* bank = nullptr;
};

TEST_F(HeroSounds, PlaysByIndexOnlyWhileTheClockRunsAndTheBattleSoundIsOn) {
    struct Op {
        const char* name;
        std::function<void(HeroSoundCtrl&)> play;
        const char* clip;
    };
    const std::vector<Op> ops = {
        {"skill 2", [](HeroSoundCtrl& h) { h.PlaySkill2Sound(1); }, "beam_fire"},
        {"skill 2 hit", [](HeroSoundCtrl& h) { h.PlayHitSkill2Sound(0); }, "hit_skill"},
        {"ultimate", [](HeroSoundCtrl& h) { h.PlaySkill3Sound(0); }, "transform"},
        {"ultimate hit", [](HeroSoundCtrl& h) { h.PlayHitSkill3Sound(2); }, "explosion"},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        StopEverything();
        gp->gameLaunching = true;
        ctrl->sound = true;
        op.play(*bank);
        EXPECT_EQ(PlayingClips(), std::vector<std::string>{op.clip});

        StopEverything();
        // The bank depends on gameLaunching, while isGameReady stays true throughout, so the
        // silence comes from the clock flag alone.
        gp->gameLaunching = false;  // the clock ran out; the fight goes on
        op.play(*bank);
        EXPECT_TRUE(NowPlaying().empty()) << "clock stopped";

        gp->gameLaunching = true;
        ctrl->sound = false;
        op.play(*bank);
        EXPECT_TRUE(NowPlaying().empty()) << "sound off";
    }
    // With this, both switches are on again, so only the bad indexes can explain the silence
    // below.
    ctrl->sound = true;
    bank->PlaySkill2Sound(2);
    bank->PlayHitSkill3Sound(3);
    bank->PlaySkill3Sound(-1);
    EXPECT_TRUE(NowPlaying().empty()) << "outside the lists";
}

TEST_F(HeroSounds, SilentWithoutTheBattleSoundController) {
    // The raw ctrl pointer must not be used after this. The step that follows lets the destruction
    // take effect before Instance is checked.
    ae::Destroy(ctrl->gameObject());
    Frames(1);
    ASSERT_FALSE(GPSoundCtrl::Instance);
    bank->PlaySkill2Sound(0);
    bank->PlayHitSkill2Sound(0);
    EXPECT_TRUE(NowPlaying().empty());
}

TEST_F(HeroSounds, StoresEachPlayInItsEntryAndStopsTheChargedSkillsSound) {
    bank->PlaySkill2Sound(1);
    GPSound& beam = bank->skill2Sounds[1];
    ASSERT_TRUE(beam.audio);
    EXPECT_EQ(beam.audio->id(), beam.audioId);
    bank->PlaySkill2Sound(0);
    // Stopping works entry by entry: the beam ends while the charge sound of entry 0 plays on.
    // Index 5 further down is past the list and must be ignored.
    bank->StopSkill2Sound(1);  // the clash hook of a beam hero
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"skill_charge"});
    bank->StopSkill2Sound(0);
    bank->StopSkill2Sound(5);
    EXPECT_TRUE(NowPlaying().empty());
}

}  // namespace
