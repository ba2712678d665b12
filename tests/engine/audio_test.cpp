/*
 * Exercises the sound manager by playing short silent WAV files and stepping a World until they
 * run out. A fixture writes the clips into a temporary directory, points the asset root there and
 * collects log text, so tests can check ids, handles, logged refusals and clip lengths. Tests that
 * care about volume or voice state first swap in a backend that records into a map. Time passes
 * only through fixed World steps, so a check's result depends on how many steps came before it.
 * The asset root and the time scale are process-wide and must be put back after use.
 */
#include "engine/audio/sound_manager.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ae;

namespace {

constexpr float kDt = 1.f / 60;

// Writes a silent PCM file with a valid header. Integers go out in the host's byte order, which
// matches WAV only on a little-endian machine. `bits` is not checked, so a test can produce a file
// with an unsupported sample size.
void WriteWav(const fs::path& p, int rate, int channels, int frames, int bits = 16) {
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
    // header make 36, and the LIST chunk adds 12. Adding or resizing a chunk means changing this
    // sum.
    u32(36 + 12 + bytes);
    out.write("WAVE", 4);
    out.write("LIST", 4);  // a chunk the reader must skip
    u32(4);
    out.write("INFO", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(bytes);
    std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), bytes);
}

// Remembers what reaches the output.
class RecordingBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool on;
    };
    // Not owned. The map must outlive the backend, because the manager can still stop voices while
    // it is being destroyed.
    std::map<int, Voice>* voices;
    explicit RecordingBackend(std::map<int, Voice>* v) : voices(v) {}
    bool device() const override { return true; }
    bool Load(AudioClip&) override { return true; }
    void Unload(AudioClip&) override {}
    // Voices are numbered from 0 in start order, so voices[0] in a test is the first sound started
    // on this backend. A new backend counts from 0 again and overwrites entries if it is given the
    // same map.
    int Start(const AudioClip& c, float v, bool loop) override {
        (*voices)[next] = {c.name, v, loop, true};
        return next++;
    }
    void Stop(int voice) override { (*voices)[voice].on = false; }
    void SetVolume(int voice, float v) override { (*voices)[voice].volume = v; }
    int next = 0;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and `tmpl` holds the
        // real directory name afterwards.
        std::string tmpl = (fs::path(::testing::TempDir()) / "sound_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ / "sounds");
        savedGenerated_ = Assets::GeneratedRoot();
        Assets::SetGeneratedRoot(dir_.string());
        WriteWav(dir_ / "sounds" / "hit.wav", 8000, 1, 4000);    // 0.5 s
        WriteWav(dir_ / "sounds" / "long.wav", 22050, 2, 44100);  // 2 s, stereo
        WriteWav(dir_ / "sounds" / "music_a.wav", 8000, 1, 8000);
        WriteWav(dir_ / "sounds" / "music_b.wav", 8000, 1, 8000);
        std::ofstream(dir_ / "sounds" / "broken.wav") << "not a sound";
        // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed.
        sink_ = Log::AddSink([this](const LogEntry& e) { log_.push_back(e.text); });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Assets::SetGeneratedRoot(savedGenerated_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Adding 0.5 rounds to the nearest step count; plain truncation could lose a step to float
    // error. Run(0.4f) is 24 steps, Run(0.2f) is 12.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
    int LogLinesWith(const std::string& s) const {
        int n = 0;
        for (auto& l : log_)
            if (l.find(s) != std::string::npos) ++n;
        return n;
    }

    fs::path dir_;
    std::string savedGenerated_;
    int sink_ = 0;
    std::vector<std::string> log_;
    // Must stay declared before `sm`, whose initialiser uses it: members are initialised in
    // declaration order.
    World world;
    SoundManager& sm = world.Module<SoundManager>();
};

}  // namespace

TEST(WavInfo, ReadsTheLayoutAndRefusesWhatIsNotAWavFile) {
    auto dir = fs::path(::testing::TempDir());
    WriteWav(dir / "wav_ok.wav", 22050, 2, 11025, 16);
    auto info = ReadWavInfo((dir / "wav_ok.wav").string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frames, 11025u);
    EXPECT_DOUBLE_EQ(info->Seconds(), 0.5);

    // The text has the right RIFF and WAVE tags but ends just after the "fmt " tag, so matching
    // tags alone must not be enough.
    std::ofstream(dir / "wav_text.wav") << "RIFF1234WAVEfmt ";
    EXPECT_FALSE(ReadWavInfo((dir / "wav_text.wav").string()));
    EXPECT_FALSE(ReadWavInfo((dir / "wav_missing.wav").string()));
    WriteWav(dir / "wav_bits.wav", 22050, 1, 100, 12);  // no such sample size
    EXPECT_FALSE(ReadWavInfo((dir / "wav_bits.wav").string()));
}

TEST_F(SoundTest, HeadlessUsesTheNullOutput) { EXPECT_FALSE(sm.usingDevice()); }

// Each PlayMusic call replaces the track before it, yet its id must still be new. Five rounds of
// three calls give 15 ids, and 0 is kept for "nothing played".
TEST_F(SoundTest, IdsAreUniqueAcrossSoundsLoopsAndMusic) {
    std::set<int> ids;
    for (int i = 0; i < 5; ++i) {
        ids.insert(sm.PlayOnce("hit"));
        ids.insert(sm.PlayLoop("long"));
        ids.insert(sm.PlayMusic("music_a"));
    }
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(SoundTest, AnInstanceIsFoundWhilePlayingAndNotAfterItsClipEnds) {
    int once = sm.PlayOnce("hit", 0.8f);
    int loop = sm.PlayLoop("hit");
    SoundHandle h = sm.FindById(once);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->id(), once);
    EXPECT_FLOAT_EQ(h->volume(), 0.8f);
    EXPECT_FALSE(h->loop());
    // 0.4 s is inside the 0.5 s clip; the next 0.2 s brings it to 0.6 s, past the end. The handle
    // held in `h` stays usable although the lookup by id now fails.
    Run(0.4f);
    EXPECT_TRUE(sm.FindById(once));
    Run(0.2f);
    EXPECT_FALSE(sm.FindById(once));
    EXPECT_FALSE(h->isPlaying());
    EXPECT_TRUE(sm.FindById(loop));  // loops go on
    Run(3);
    EXPECT_TRUE(sm.FindById(loop));
    EXPECT_FALSE(sm.FindById(12345));
    EXPECT_FALSE(sm.FindById(0));
}

TEST_F(SoundTest, SoundsRunInRealTimeWhileTheGameIsPaused) {
    int id = sm.PlayOnce("hit");
    Time::SetTimeScale(0);
    Run(0.6f);
    EXPECT_FALSE(sm.FindById(id));
    // The time scale is global, so leaving it at 0 would carry over into later tests. The check
    // above is an EXPECT, so a failure there still reaches this line.
    Time::SetTimeScale(1);
}

TEST_F(SoundTest, StopAndReplayThroughTheHandleKeepTheId) {
    int id = sm.PlayLoop("long");
    SoundHandle h = sm.FindById(id);
    ASSERT_TRUE(h);
    h->Stop();
    EXPECT_FALSE(sm.FindById(id));
    h->Stop();  // harmless twice
    h->Replay();
    EXPECT_EQ(sm.FindById(id), h);
    EXPECT_TRUE(h->loop());

    // A one-shot replayed after it ended plays its full length again.
    int hit = sm.PlayOnce("hit");
    SoundHandle hh = sm.FindById(hit);
    Run(1);
    EXPECT_FALSE(sm.FindById(hit));
    hh->Replay();
    Run(0.4f);
    EXPECT_EQ(sm.FindById(hit), hh);
    // Without a restart, the next 0.4 s would bring the clip to 0.8 s, past its 0.5 s length. With
    // it, the clip is at 0.4 s, then ends during the 0.2 s after that.
    hh->Replay();  // restarts from the start while playing
    Run(0.4f);
    EXPECT_TRUE(sm.FindById(hit));
    Run(0.2f);
    EXPECT_FALSE(sm.FindById(hit));
}

TEST_F(SoundTest, StopAllSoundsLeavesMusicAndStopAllMusicLeavesSounds) {
    int a = sm.PlayOnce("long");
    int b = sm.PlayLoop("hit");
    int m = sm.PlayMusic("music_a");
    sm.StopAllSounds();
    EXPECT_FALSE(sm.FindById(a));
    EXPECT_FALSE(sm.FindById(b));
    EXPECT_TRUE(sm.FindById(m));
    int c = sm.PlayLoop("hit");
    sm.StopAllMusic();
    EXPECT_FALSE(sm.FindById(m));
    EXPECT_TRUE(sm.FindById(c));
    EXPECT_EQ(sm.PlayingIds(), std::vector<int>{c});
}

TEST_F(SoundTest, ASoundApartOutlivesStopAllSoundsAndKeepsItsOwnVolume) {
    static std::map<int, RecordingBackend::Voice> voices;
    // A static map keeps its entries if the test is repeated in the same process.
    voices.clear();
    sm.SetBackend(std::make_unique<RecordingBackend>(&voices));
    sm.SetSoundVolume(0.5f);
    int apart = sm.PlayApart("long", 0.8f);
    int other = sm.PlayOnce("long", 0.8f);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
    // The ordinary sound is scaled by the sound volume, 0.8 * 0.5 = 0.4, while the one played
    // apart stays at 0.8, even when sounds are muted below.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
    sm.SetSoundMuted(true);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
    sm.StopAllSounds();
    EXPECT_FALSE(sm.FindById(other));
    ASSERT_TRUE(sm.FindById(apart));
    EXPECT_TRUE(sm.FindById(apart)->apart());
    Run(2.1f);  // it still ends with its clip
    EXPECT_FALSE(sm.FindById(apart));
    EXPECT_FALSE(voices[0].on);
    // Putting another output in place stops it with the rest.
    apart = sm.PlayApart("long");
    sm.SetBackend(std::make_unique<RecordingBackend>(&voices));
    EXPECT_FALSE(sm.FindById(apart));
}

TEST_F(SoundTest, NewMusicReplacesTheOldAndMusicSurvivesASceneLoad) {
    world.RegisterScene(0, "menu", [] { return true; });
    world.RegisterScene(1, "battle", [] { return true; });
    world.LoadScene(0);
    int first = sm.PlayMusic("music_a", 1, true);
    int second = sm.PlayMusic("music_b", 0.5f, true);
    EXPECT_FALSE(sm.FindById(first));
    ASSERT_TRUE(sm.FindById(second));
    EXPECT_TRUE(sm.FindById(second)->music());

    world.LoadScene(1);
    // Six steps follow the load, so the music has to survive the updates after the scene change as
    // well as the call itself.
    Run(0.1f);
    EXPECT_EQ(world.activeScene().buildIndex, 1);
    EXPECT_TRUE(sm.FindById(second));

    int once = sm.PlayMusic("music_a", 1, false);  // not looping: ends with its clip
    Run(1.1f);
    EXPECT_FALSE(sm.FindById(once));
}

TEST_F(SoundTest, AMissingClipIsLoggedOnceWithItsPathAndPlaysNothing) {
    EXPECT_EQ(sm.PlayOnce("nope"), 0);
    EXPECT_EQ(sm.PlayLoop("nope"), 0);
    EXPECT_EQ(sm.PlayMusic("nope"), 0);
    EXPECT_FALSE(sm.Clip("nope"));
    // Four requests for the same missing clip, through different calls, share one log line.
    EXPECT_EQ(LogLinesWith((dir_ / "sounds" / "nope.wav").string()), 1);
    EXPECT_EQ(sm.PlayOnce(AudioClipRef{}), 0);  // a slot without a clip
    EXPECT_TRUE(sm.PlayingIds().empty());
}

TEST_F(SoundTest, BrokenAndUnsafeClipNamesAreRefused) {
    EXPECT_FALSE(sm.Clip("broken"));
    EXPECT_EQ(LogLinesWith("broken.wav"), 1);
    // "../sounds/hit" would lead back to the real hit.wav, so it has to be refused for its form
    // and not because no file is there.
    for (const char* bad : {"../sounds/hit", "/etc/passwd", "a/../../b", "hit;rm", ""}) {
        EXPECT_FALSE(sm.Clip(bad)) << bad;
    }
    EXPECT_TRUE(sm.Clip("hit"));
    EXPECT_TRUE(sm.Clip("hit.wav"));
}

// A clip that is a FIFO or a link to an endless device is refused before anything reads it.
TEST_F(SoundTest, AClipThatIsNotARegularFileIsRefusedUnread) {
    // Opening a FIFO that has no writer blocks, so a reader that tried it would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((dir_ / "sounds" / "pipe.wav").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir_ / "sounds" / "endless.wav");
    EXPECT_FALSE(sm.Clip("pipe"));
    EXPECT_FALSE(sm.Clip("endless"));
    EXPECT_EQ(LogLinesWith((dir_ / "sounds" / "pipe.wav").string() + " (a FIFO, not a regular file)"), 1);
    // The link is judged by what it points to, so the log names a character device.
    EXPECT_EQ(LogLinesWith((dir_ / "sounds" / "endless.wav").string() + " (a character device"), 1);
    EXPECT_EQ(sm.PlayOnce("pipe"), 0);
    EXPECT_EQ(LogLinesWith("pipe.wav"), 1);  // once
}

TEST_F(SoundTest, ClipsAreCachedWithTheirLength) {
    AudioClipRef a = sm.Clip("long");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, sm.Clip("long"));
    // 44100 frames at 22050 per second. Counting the samples of both channels separately would
    // give 4 s.
    EXPECT_DOUBLE_EQ(a->length, 2.0);
    EXPECT_EQ(a->info.channels, 2);
}

TEST_F(SoundTest, VolumesAndMutesReachTheOutput) {
    // Lives as long as the fixture's manager, which stops its voices at teardown.
    static std::map<int, RecordingBackend::Voice> voices;
    voices.clear();
    sm.SetBackend(std::make_unique<RecordingBackend>(&voices));
    int s = sm.PlayLoop("hit", 0.5f);
    sm.PlayMusic("music_a", 0.8f);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);

    sm.SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);
    sm.SetMusicMuted(true);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.f);
    sm.SetSoundMuted(true);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.f);
    int muted = sm.PlayOnce("hit", 1);
    EXPECT_TRUE(sm.FindById(muted));  // muted sounds still play, silently
    EXPECT_FLOAT_EQ(voices[2].volume, 0.f);
    sm.SetSoundMuted(false);
    // Unmuting brings back 0.5 * 0.5 = 0.25, so muting must not overwrite the sound's own volume
    // or the overall one.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);

    sm.FindById(s)->Stop();
    EXPECT_FALSE(voices[0].on);
    Run(1);  // the one-shot ran out: its voice is let go
    EXPECT_FALSE(voices[2].on);
}

// The handle is taken inside a scope that destroys the World and its manager. Afterwards Replay
// and Stop must do nothing harmful, and Replay must not mark the sound as playing.
TEST_F(SoundTest, HandlesOutliveTheManager) {
    SoundHandle h;
    {
        World w;
        auto& m = w.Module<SoundManager>();
        h = m.FindById(m.PlayLoop("hit"));
        ASSERT_TRUE(h);
    }
    EXPECT_FALSE(h->isPlaying());
    h->Replay();
    h->Stop();
    EXPECT_FALSE(h->isPlaying());
}

// Uses no fixture, so clips come from the regular generated root. That relies on the fixture's
// TearDown having restored it when SoundTest cases run first in the same process.
TEST(GeneratedSounds, TheBuildsClipsLoad) {
    // The synthesiser writes these during the build.
    World w;
    auto& sm = w.Module<SoundManager>();
    for (const char* name : {"hit_light", "hit_heavy", "hit_block", "swing_1", "dash", "ki_charge_loop",
                             "beam_loop", "beam_clash", "explosion", "ready", "victory", "defeat", "click",
                             "coin", "music_menu", "music_battle"}) {
        AudioClipRef c = sm.Clip(name);
        ASSERT_TRUE(c) << name;
        // Loose bounds that catch an empty or runaway clip without fixing exact lengths.
        EXPECT_GT(c->length, 0.03) << name;
        EXPECT_LT(c->length, 30) << name;
    }
}
