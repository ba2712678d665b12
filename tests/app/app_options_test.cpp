// The program's command line.
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "battle/scene/gp_v3.h"
#include "engine/core/app_options.h"

namespace {

using ae::AppOptions;

// Covers both ways of giving a value, as a separate argument and after an equals sign. The seed is
// the largest unsigned 64-bit number, which a signed or narrower parse would lose.
TEST(AppOptions, ParsesEveryOption) {
    AppOptions o;
    std::string err;
    ASSERT_TRUE(ae::ParseAppOptions({"--headless", "--frames", "120", "--seed", "18446744073709551615", "--data-dir",
                                     "/tmp/x", "--scene=2", "--fixed-dt", "0.0166667", "--screenshot", "a.png",
                                     "--opened-from", "C3", "--autoplay"},
                                    o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.seedSet);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, 2);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.0166667f);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.openedFrom, "C3");
    EXPECT_TRUE(o.autoplay);
    EXPECT_FALSE(o.help);

    // An empty command line must succeed and leave the defaults. Frames of -1 and a step of 0 are
    // refused when typed, as the next test checks, so they can only mean that the option was not
    // given.
    AppOptions d;
    ASSERT_TRUE(ae::ParseAppOptions({}, d, err));
    EXPECT_FALSE(d.headless);
    EXPECT_EQ(d.frames, -1);
    EXPECT_FALSE(d.seedSet);
    EXPECT_EQ(d.scene, 0);
    EXPECT_EQ(d.fixedDt, 0.f);
    EXPECT_FALSE(d.autoplay);
}

TEST(AppOptions, RejectsBadValues) {
    // The rows cover a missing value, trailing letters, a number too big for 32 bits, values out
    // of range, empty strings, flags given a value, an unknown option and a stray word.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12abc"},
        {"--frames", "99999999999"},
        {"--seed", "-5"},
        {"--seed", "x"},
        {"--scene", "-1"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "-0.1"},
        {"--fixed-dt", "2"},
        {"--fixed-dt", "nan"},
        {"--data-dir", ""},
        {"--screenshot", ""},
        {"--opened-from", ""},
        {"--headless=yes"},
        {"--autoplay=1"},
        {"--bogus"},
        {"play"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        // Fresh for every row, so a non-empty text proves that this very call wrote the message.
        std::string err;
        EXPECT_FALSE(ae::ParseAppOptions(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(AppOptions, HelpIsAFlag) {
    AppOptions o;
    std::string err;
    // Asking for help still counts as a successful parse; acting on the flag is up to the caller.
    ASSERT_TRUE(ae::ParseAppOptions({"--help"}, o, err));
    EXPECT_TRUE(o.help);
    EXPECT_NE(ae::AppOptionsUsage("auraduel").find("--screenshot FILE"), std::string::npos);
}

// Two stages are checked: the parser refuses malformed values, while FightOptionsError judges
// well-formed ones. Hero 81 therefore parses and is refused only afterwards, whereas 0 and 80, the
// ends of the range, are accepted.
TEST(AppOptions, HeroAndEnemyChooseTheHeroesOfASceneTwoFightOnly) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        std::string refusal;  // empty: accepted
    };
    const Case cases[] = {
        {{"--scene", "2", "--hero", "30", "--enemy=0"}, true, ""},
        {{"--scene", "2", "--enemy", "80"}, true, ""},
        {{"--scene", "2", "--hero", "81"}, true, "--hero 81: no hero has that id (0 to 80)"},
        {{"--scene", "2", "--enemy", "500"}, true, "--enemy 500: no hero has that id (0 to 80)"},
        {{"--hero", "3"}, true, "--hero and --enemy choose the heroes of a fight started with --scene 2"},
        {{"--scene", "2", "--hero", "-1"}, false, ""},
        {{"--scene", "2", "--hero", "x"}, false, ""},
        {{"--scene", "2", "--enemy"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        AppOptions o;
        std::string err;
        ASSERT_EQ(ae::ParseAppOptions(c.args, o, err), c.parses) << err;
        if (!c.parses) {
            // Index 2 is the option at fault because the rows that fail to parse all begin with
            // --scene 2; a new failing row must keep that shape.
            EXPECT_NE(err.find(c.args[2]), std::string::npos) << err;  // the message names the option
            continue;
        }
        EXPECT_EQ(FightOptionsError(o), c.refusal);
    }
    AppOptions o;
    std::string err;
    ASSERT_TRUE(ae::ParseAppOptions({"--scene", "2", "--hero", "30", "--enemy", "5"}, o, err));
    EXPECT_EQ(o.hero, 30);
    EXPECT_EQ(o.enemy, 5);
    // The battle started alone fights them.
    ae::AppOptions::Get() = o;
    auto info = GPV3::StandaloneBattle();
    EXPECT_EQ(info->playerId, 30);
    EXPECT_EQ(info->enemyId, 5);
    // The options are shared by the whole process, so they are put back for later tests. The
    // checks above use EXPECT, which carries on after a mismatch and still reaches this line.
    ae::AppOptions::Get() = AppOptions{};
}

}  // namespace
