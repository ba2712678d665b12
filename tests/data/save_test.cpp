// The first run, the load with its repairs, the upgrade, and Db's start.
#include <set>

#include "data/base64.h"
#include "data/event_collect_ctrl.h"
#include "data/heroes_data.h"
#include "data/pref_arrays.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

// Selects how a stored value is read and compared. Bool values are stored as the integers 0 and 1,
// and Today stands for the current day's text, which the table cannot spell out itself.
enum class Kind { Int, Text, Bool, IntArray, BoolArray, Today };

// Only the field belonging to the kind is compared; the others stay at zero or empty.
struct KeyCase {
    const char* key;
    Kind kind;
    int number = 0;             // Int, Bool
    std::string text;           // Text
    std::vector<int> ints;      // IntArray
    std::vector<bool> bools;    // BoolArray
};

// These short builders fill the one field that matters for a kind, so the table below stays
// readable.
KeyCase I(const char* k, int v) { return {k, Kind::Int, v, {}, {}, {}}; }
KeyCase T(const char* k, std::string v) { return {k, Kind::Text, 0, std::move(v), {}, {}}; }
KeyCase B(const char* k, bool v) { return {k, Kind::Bool, v ? 1 : 0, {}, {}, {}}; }
KeyCase IA(const char* k, std::vector<int> v) { return {k, Kind::IntArray, 0, {}, std::move(v), {}}; }
KeyCase BA(const char* k, std::vector<bool> v) { return {k, Kind::BoolArray, 0, {}, {}, std::move(v)}; }
KeyCase D(const char* k) { return {k, Kind::Today, 0, {}, {}, {}}; }

// The unlocked heroes of a new save out of 81. Hero 6 is not among them, which matters for the
// tournament hero stored as 6.
std::vector<bool> FirstRunUnlocks() {
    std::vector<bool> v(81, false);
    for (int id : {0, 1, 8, 9, 16, 20, 21, 31, 35}) v[static_cast<std::size_t>(id)] = true;
    return v;
}

// The key table's first-run column.
std::vector<KeyCase> FirstRunKeys() {
    return {
        T("dbVersion", "v0220"), T("name", "player"), I("id", 0), I("coins", 0), I("gems", 0),
        BA("unlockState", FirstRunUnlocks()), IA("unlockProgress", std::vector<int>(81, 0)), I("storyHero", 0),
        IA("storyLevels", std::vector<int>(360, 0)), I("currentStoryLvl", 0), I("currentStoryState", 0),
        I("tournamentHero", 6), B("inTournament", false), IA("tournamentHeroIds", std::vector<int>(16, 0)),
        IA("tournamentHeroResults", std::vector<int>(16, 0)), I("tournamentState", 0), I("tournamentDifficult", 1),
        I("nSpin", 0), BA("spinClaimProgress", std::vector<bool>(4, false)), B("sound", true), B("music", true),
        I("rewardDay", -1), T("rewardDateStr", ""), D("trialDateStr"), B("trialStatus", false), B("trialAds", false),
        IA("trialHeroes", {1, 3, 13, 34, 39, 45, 46, 48, 50}), I("nLogin", 0), I("nStory", 0), I("nEasyVersus", 0),
        I("nNormalVersus", 0), I("nHardVersus", 0), I("nExtremeVersus", 0), I("nVersus", 0), I("nTournament", 0),
        I("nWinTournament", 0), D("dailyToday"), I("nDailyCompleteQuest", 0), I("nDailyVersus", 0),
        I("nDailyWinVersus", 0), I("nDailyTournament", 0), I("nDailyWinTournament", 0),
        I("nDailyCompleteTournament", 0), BA("dailyQuestDone", std::vector<bool>(6, false)),
        BA("dailyQuestClaimed", std::vector<bool>(6, false)), I("nWinVersus", 0), I("nCompleteTournament", 0),
        I("nSpendCoin", 0), I("nSpendGem", 0), IA("achievementState", std::vector<int>(6, 0)),
        BA("achievementStatus", std::vector<bool>(6, false)), BA("achievementClaimed", std::vector<bool>(6, false)),
    };
}

class SaveTest : public DbFixture {};

TEST_F(SaveTest, FirstRunWritesEveryKeyWithItsFirstValue) {
    // Selects the store before Start, since Start is what writes the first values.
    UseFileStore();
    Start();
    const std::string today = "3/10/2024";
    // Collects the table's keys so that the stored set can be compared as a whole: a key left out
    // fails in the loop, an extra one fails after it.
    std::set<std::string> expectedKeys;
    for (const KeyCase& c : FirstRunKeys()) {
        SCOPED_TRACE(c.key);
        expectedKeys.insert(c.key);
        ASSERT_TRUE(Store().HasKey(c.key));
        switch (c.kind) {
            case Kind::Int:
            // The fallback 12345 occurs nowhere in the table, so a value that is not readable as
            // an integer cannot pass for a 0.
            case Kind::Bool: EXPECT_EQ(Store().GetInt(c.key, 12345), c.number); break;
            // The fallback text differs from the empty string, which is itself the expected value
            // of rewardDateStr.
            case Kind::Text: EXPECT_EQ(Store().GetString(c.key, "<none>"), c.text); break;
            case Kind::Today: EXPECT_EQ(Store().GetString(c.key, "<none>"), today); break;
            case Kind::IntArray:
                // Compares the encoded text instead of reading the array back, so the stored bytes
                // themselves are checked.
                EXPECT_EQ(Store().GetString(c.key), Base64::Encode(PrefArrays::IntArrayBytes(c.ints)));
                break;
            case Kind::BoolArray:
                EXPECT_EQ(Store().GetString(c.key), Base64::Encode(PrefArrays::BoolArrayBytes(c.bools)));
                break;
        }
    }
    auto keys = Store().Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expectedKeys);  // no "showRateCount", "isRated"
    // In memory the tournament hero is 0 although 6 was stored.
    EXPECT_EQ(P().tournamentHero, 0);
    EXPECT_TRUE(db->loadDbSuccess());
}

TEST_F(SaveTest, ReopeningTheFileReadsItAllBack) {
    UseFileStore();
    Start();
    // Taken before the restart, so whatever the load rewrites shows up as a difference between the
    // two snapshots.
    auto first = Snapshot();
    Restart();
    auto second = Snapshot();
    // The load rewrites only the tournament hero: 6 is locked, so it becomes 0.
    first["tournamentHero"] = "i:0";
    EXPECT_EQ(second, first);
    EXPECT_EQ(P().name, "player");
    EXPECT_EQ(P().heroLocks, FirstRunUnlocks());
    EXPECT_EQ(P().storyLevels, std::vector<int>(360, 0));
    EXPECT_EQ(P().tournamentDifficult, 1);
    EXPECT_EQ(db->aiTournamentLvl, LevelOfDifficult::Normal);
    EXPECT_TRUE(db->sound);
    EXPECT_TRUE(db->music);
    EXPECT_EQ(db->rewardDay(), -1);
    EXPECT_EQ(db->trialHeroes, (std::vector<int>{1, 3, 13, 34, 39, 45, 46, 48, 50}));
    EXPECT_EQ(Q().dailyToday, "3/10/2024");
    EXPECT_EQ(Q().achievementState, std::vector<int>(6, 0));
}

TEST_F(SaveTest, ChangedStateSurvivesARestart) {
    UseFileStore();
    Start();
    db->AddCoins(12345);
    db->AddGems(77);
    db->UnlockHero(44);
    db->SetStoryResult(0, 0, 3);
    db->SetSound(false);
    db->UpdateNSpin();
    db->SetTournamentHero(8);
    Q().AddVersusAchievement();
    Restart();
    // With 9 as the fallback, a result of 0 proves that the key was written and not merely absent.
    EXPECT_EQ(Store().GetInt("sound", 9), 0);
    EXPECT_FALSE(db->sound);
    EXPECT_EQ(P().coins, 12345);
    EXPECT_EQ(P().gems, 77);
    EXPECT_TRUE(P().unlocks[44]->status);
    // The load also puts the unlock into the shared unlock table, not only into the player's own
    // list.
    EXPECT_TRUE(HeroesUnlockData::defaultUnlock()[44]->status);
    EXPECT_EQ(P().storyLevels[0], 3);
    EXPECT_EQ(db->storyLevels[0], 3);
    // Winning level 0 of chapter 0 moves the current level on to 1.
    EXPECT_EQ(P().currentStoryLvl, 1);
    EXPECT_EQ(P().nSpin, 1);
    EXPECT_EQ(Q().nSpin, 1);  // the same key
    EXPECT_EQ(P().tournamentHero, 8);
    EXPECT_EQ(Q().nVersus, 1);
    // The gains above also fed the quest counters, which are saved under keys of their own.
    EXPECT_EQ(Q().nSpendCoin, 12345);
    EXPECT_EQ(Q().nSpendGem, 77);
}

TEST_F(SaveTest, ShortUnlockArraysArePaddedFromTheTableAndWrittenBack) {
    Start();
    // 60 flags stand for a save with fewer heroes. The load has to add the 21 flags for ids 60 to
    // 80 and leave the first 60 as they are.
    std::vector<bool> sixty(60, false);
    sixty[3] = true;  // bought
    sixty[0] = true;
    PrefArrays::SetBoolArray("unlockState", sixty);
    // Only the first three heroes have a stored progress. The other 78 are filled with 0, and the
    // 4 stays with hero 2.
    PrefArrays::SetIntArray("unlockProgress", {0, 0, 4});
    Restart();
    std::vector<bool> expected = sixty;
    for (int id = 60; id < 81; ++id) expected.push_back(false);
    EXPECT_EQ(P().heroLocks, expected);
    // Read from the store again, because the padded array has to be saved and not only used in
    // memory.
    EXPECT_EQ(PrefArrays::GetBoolArray("unlockState"), expected);
    EXPECT_TRUE(P().unlocks[3]->status);
    EXPECT_FALSE(P().unlocks[1]->status);  // stored false wins over the table
    std::vector<int> progress(81, 0);
    progress[2] = 4;
    EXPECT_EQ(P().heroProgress, progress);
    EXPECT_EQ(PrefArrays::GetIntArray("unlockProgress"), progress);
    EXPECT_EQ(P().unlocks[2]->progress, 4);
    // The order is not among the saved keys, so it is compared with the hero data for each id.
    for (int id = 0; id < 81; ++id) EXPECT_EQ(P().unlocks[id]->order, HeroesData::GetHeroOrder(id));
}

TEST_F(SaveTest, CorruptUnlockStateFallsBackToTheTable) {
    Start();
    // The percent sign is not a Base64 character, so the array reads as empty and all 81 flags
    // come from the table.
    Store().SetString("unlockState", "%%%");
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Has("Corrupt preference file for unlockState"));
    EXPECT_EQ(P().heroLocks, FirstRunUnlocks());
    EXPECT_EQ(PrefArrays::GetBoolArray("unlockState"), FirstRunUnlocks());
}

TEST_F(SaveTest, CorruptStoryLevelsLogAndReadAsZeroStars) {
    // The two texts fail in different ways. The empty boolean array has a length that fits
    // integers and is refused for its mark, while the one of 360 flags already fails on its
    // length.
    for (const auto& c : {std::pair<std::vector<std::uint8_t>, const char*>{{2, 0, 0, 0, 0}, "storyLevels is not a Int32 array"},
                          {PrefArrays::BoolArrayBytes(std::vector<bool>(360, false)),
                           "Corrupt preference file for storyLevels"}}) {
        Start();
        Store().SetString("storyLevels", Base64::Encode(c.first));
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.Has(c.second)) << c.second;
        EXPECT_EQ(P().storyLevels, std::vector<int>(360, 0));
        db->SetStoryResult(1, 2, 2);  // usable afterwards
        // Chapter 1, level 2 is index 1 * 9 + 2 = 11. Writing there needs the array back at its
        // full length.
        EXPECT_EQ(P().storyLevels[11], 2);
        // Empties the store so that the next round's Start is a first run again, without the
        // levels of this one.
        Store().DeleteAll();
    }
}

// Saved values out of range are brought into range, logged by key, never used as indexes.
struct RangeCase {
    const char* name;
    // Runs after a complete first save, so it spoils only the keys it names.
    std::function<void()> store;
    std::function<void(Db&, EntityPlayer&, DbQuest&)> check;
    // Text that must occur somewhere in a line logged by the load.
    const char* loggedKey;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class SavedRangeTest : public DbFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SavedRangeTest, IsRepairedAndLogged) {
    const RangeCase& c = GetParam();
    Start();
    c.store();
    // Begins after the damage is stored, so only lines from the reload can satisfy the check.
    LogCapture log;
    Restart();
    c.check(*db, P(), Q());
    EXPECT_TRUE(log.HasContaining(c.loggedKey)) << c.loggedKey;
}

std::vector<RangeCase> RangeCases() {
    // Refers to the function and not to a store, so s() fetches the current store when a case
    // runs. The list is built before the tests start, when no test has set one up yet.
    auto& s = ae::Prefs::Get;
    // Numbers move to the nearest end of their range: currentStoryLvl 12 becomes 8, rewardDay 50
    // becomes 7 and -9 becomes -1. An unknown hero id becomes 0, except in trialHeroes, where it
    // is dropped: {5, 999, -2, 7} becomes {5, 7}. Short arrays are filled up to their full length.
    return {
        {"NegativeCoins", [&] { s().SetInt("coins", -50); }, [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.coins, 0); },
         "coins"},
        {"NegativeGems", [&] { s().SetInt("gems", -1); }, [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.gems, 0); },
         "gems"},
        {"StoryLevelPastChapter", [&] { s().SetInt("currentStoryLvl", 12); },
         [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.currentStoryLvl, 8); }, "currentStoryLvl"},
        {"StoryChapterPastTheEnd", [&] { s().SetInt("currentStoryState", 7); },
         [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.currentStoryState, 3); }, "currentStoryState"},
        {"StoryHeroUnknown", [&] { s().SetInt("storyHero", 99); },
         [](Db& d, EntityPlayer&, DbQuest&) { EXPECT_EQ(d.GetStoryHero(), 0); }, "storyHero"},
        {"StarsOutOfRange", [&] { PrefArrays::SetIntArray("storyLevels", {3, 9, -2}); },
         [](Db& d, EntityPlayer& p, DbQuest&) {
             // Three stored values grow to 360, and the stars are held between 0 and 3: 9 becomes
             // 3 and -2 becomes 0.
             ASSERT_EQ(p.storyLevels.size(), 360u);
             EXPECT_EQ((std::vector<int>{p.storyLevels[0], p.storyLevels[1], p.storyLevels[2]}), (std::vector<int>{3, 3, 0}));
             EXPECT_EQ(d.GetStoryLvlsState(3).size(), 9u);
         },
         "storyLevels"},
        {"TournamentHeroUnknown", [&] { s().SetInt("tournamentHero", 200); },
         [&](Db&, EntityPlayer& p, DbQuest&) {
             EXPECT_EQ(p.tournamentHero, 0);
             // The replacement is also written back. The fallback 9 tells a stored 0 from an
             // absent key.
             EXPECT_EQ(s().GetInt("tournamentHero", 9), 0);
         },
         "tournamentHero"},
        {"TournamentStatePastEnd", [&] { s().SetInt("tournamentState", 9); },
         [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.tournamentState, 4); }, "tournamentState"},
        {"TournamentDifficultyUnknown", [&] { s().SetInt("tournamentDifficult", 7); },
         [](Db& d, EntityPlayer& p, DbQuest&) {
             // 3 is the highest difficulty, and the level used for the opponents is derived from
             // the repaired number, not from the stored 7.
             EXPECT_EQ(p.tournamentDifficult, 3);
             EXPECT_EQ(d.aiTournamentLvl, LevelOfDifficult::Extreme);
         },
         "tournamentDifficult"},
        {"ShortBracket",
         [&] {
             // Both faults in one array: it is too short for the 16 places, and 500 is no hero.
             // The valid 5 in front has to survive the repair.
             PrefArrays::SetIntArray("tournamentHeroIds", {5, 500, 7});
             PrefArrays::SetIntArray("tournamentHeroResults", {1});
         },
         [](Db&, EntityPlayer& p, DbQuest&) {
             ASSERT_EQ(p.tournamentHeroIds.size(), 16u);
             EXPECT_EQ(p.tournamentHeroIds[0], 5);
             EXPECT_EQ(p.tournamentHeroIds[1], 0);
             EXPECT_EQ(p.tournamentHeroResults.size(), 16u);
         },
         "tournamentHeroIds"},
        {"MissingSpinClaims", [&] { s().DeleteKey("spinClaimProgress"); s().SetString("spinClaimProgress", "AgAAAAA="); },
         [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.spinClaimProgress, std::vector<bool>(4, false)); },
         "spinClaimProgress"},
        {"RewardDayTooHigh", [&] { s().SetInt("rewardDay", 50); },
         [](Db& d, EntityPlayer&, DbQuest&) { EXPECT_EQ(d.rewardDay(), 7); }, "rewardDay"},
        {"RewardDayTooLow", [&] { s().SetInt("rewardDay", -9); },
         [](Db& d, EntityPlayer&, DbQuest&) { EXPECT_EQ(d.rewardDay(), -1); }, "rewardDay"},
        {"TrialHeroUnknown", [&] { PrefArrays::SetIntArray("trialHeroes", {5, 999, -2, 7}); },
         [](Db& d, EntityPlayer&, DbQuest&) { EXPECT_EQ(d.trialHeroes, (std::vector<int>{5, 7})); }, "trialHeroes"},
        {"NegativeProgress", [&] { PrefArrays::SetIntArray("unlockProgress", std::vector<int>(81, -3)); },
         [](Db&, EntityPlayer& p, DbQuest&) { EXPECT_EQ(p.unlocks[2]->progress, 0); }, "unlockProgress"},
        {"AchievementLevelsOutOfRange", [&] { PrefArrays::SetIntArray("achievementState", {20, -1}); },
         [](Db&, EntityPlayer&, DbQuest& q) { EXPECT_EQ(q.achievementState, (std::vector<int>{10, 0, 0, 0, 0, 0})); },
         "achievementState"},
        {"ShortQuestFlags", [&] { PrefArrays::SetBoolArray("dailyQuestDone", {true}); },
         [](Db&, EntityPlayer&, DbQuest& q) {
             // The stored flag keeps its place at the front and the five added ones are false.
             EXPECT_EQ(q.dailyQuestDone, (std::vector<bool>{true, false, false, false, false, false}));
         },
         "dailyQuestDone"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedRangeTest, ::testing::ValuesIn(RangeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, LockedTournamentHeroIsResetAtLoad) {
    Start();
    // The first run stores hero 6 although that hero is still locked, so the very next load has to
    // reset it.
    EXPECT_EQ(Store().GetInt("tournamentHero"), 6);
    Restart();
    EXPECT_EQ(P().tournamentHero, 0);
    EXPECT_EQ(Store().GetInt("tournamentHero", 9), 0);
    db->UnlockHero(6);
    // The hero is unlocked first, so that the choice saved here passes the check at the next load.
    db->SetTournamentHero(6);
    Restart();
    EXPECT_EQ(P().tournamentHero, 6);  // unlocked now: kept
}

TEST_F(SaveTest, OlderVersionIsUpgradedOnceWhenTheCompanionIsPresent) {
    Start();
    // Makes the complete save look like one of an earlier version; the rest of its data stays
    // current.
    Store().SetString("dbVersion", "v0210");
    {
        LogCapture log;
        Restart(/*withUpdate=*/false);  // no companion: loaded as it is
        EXPECT_FALSE(log.Has("Update Db"));
        EXPECT_EQ(Store().GetString("dbVersion"), "v0210");
        // Waits longer than the 2 s delay of the gift, to show that no gift was scheduled.
        StepSeconds(3);
        EXPECT_FALSE(P().unlocks[32]->status);
    }
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Has("Update Db"));
    EXPECT_EQ(Store().GetString("dbVersion"), "v0220");
    EXPECT_TRUE(db->loadDbSuccess());
    EXPECT_FALSE(P().unlocks[32]->status);  // the gift comes 2 s later
    // 1.5 s is still short of the 2 s delay; the 1 s step after it brings the total to 2.5 s and
    // passes it.
    StepSeconds(1.5f);
    EXPECT_FALSE(P().unlocks[32]->status);
    StepSeconds(1.0f);
    EXPECT_TRUE(P().unlocks[32]->status);
    EXPECT_TRUE(db->unlockedNewHero);
    // The gift has to reach the store too, or the restart below would lose it.
    EXPECT_TRUE(PrefArrays::GetBoolArray("unlockState")[32]);
    log.Clear();
    // The version is now the current one, so this load neither upgrades nor schedules another
    // gift.
    Restart();
    EXPECT_FALSE(log.Has("Update Db"));
    EXPECT_TRUE(P().unlocks[32]->status);
}

TEST_F(SaveTest, StartSetsThePlaceholderAndCallsTheHooksOnceAfterLoading) {
    std::vector<std::string> calls;
    auto& h = DbHooks::Get();
    // The hooks must be set before Start, which is what calls them. Each one adds its name to the
    // list, so the comparison checks their order as well as their number.
    h.startMenu = [&] {
        calls.push_back("menu");
        EXPECT_TRUE(db->loadDbSuccess());
    };
    h.initBattleSound = [&] { calls.push_back("battle sound"); };
    h.initMenuSound = [&] { calls.push_back("menu sound"); };
    Start();
    EXPECT_EQ(calls, (std::vector<std::string>{"menu", "battle sound", "menu sound"}));
    auto& b = *db->battleInfo;
    EXPECT_EQ(b.mode, GameMode::Versus);
    EXPECT_EQ(b.playerId, 6);
    EXPECT_EQ(b.enemyId, 0);
    EXPECT_EQ(b.storyState, 0);
    EXPECT_EQ(b.storyLevel, 4);
    EXPECT_EQ(b.difficult, LevelOfDifficult::Easy);
    EXPECT_EQ(b.result, BattleResult::Win);
    EXPECT_EQ(b.battleStars, 0);
    EXPECT_FALSE(db->battleBoosts.boostPower || db->battleBoosts.boostHp || db->battleBoosts.boostKi);
    // One more frame must add no calls.
    world->Step(1.f / 60);
    EXPECT_EQ(calls.size(), 3u);  // once per run
}

TEST_F(SaveTest, CurrencyEventsAtLoadOnlyWhenAHubExists) {
    Start();
    db->AddCoins(1500);
    db->AddGems(30);
    Restart();  // no hub: nothing raised, nothing fails
    EXPECT_EQ(P().coins, 1500);

    // The old world goes first, because assigning the new one directly would build it while the
    // old one and its Db still exist.
    world.reset();
    // The unlock rows outlive the world, so the previous run's changes have to be taken out before
    // another load.
    HeroesUnlockData::RestoreShippedRows();
    world = std::make_unique<ae::World>();
    std::vector<std::pair<char, int>> seen;
    // The hub exists and has its subscribers before the Db is added; otherwise the events raised
    // by the load would go unheard.
    auto* hub = ae::GameObject::Create("GM")->AddComponent<EventCollectCtrl>();
    hub->OnChangeCoins.Subscribe([&](int c) { seen.push_back({'c', c}); });
    hub->OnChangeGems.Subscribe([&](int g) { seen.push_back({'g', g}); });
    ae::GameObject::Create("Db")->AddComponent<Db>();
    world->Step(1.f / 60);
    // One event for each currency, coins first, carrying the loaded total and not a difference.
    EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'c', 1500}, {'g', 30}}));
}

TEST_F(SaveTest, RateCountIsReadOnlyWhileTheHubIsNotRated) {
    bool hubRated = false;
    int setRated = 0;
    // Answers from the flag that the second hook sets, so storing the rating changes what later
    // loads are told.
    DbHooks::Get().hubNotRated = [&] { return !hubRated; };
    DbHooks::Get().setHubRated = [&] {
        hubRated = true;
        ++setRated;
    };
    Start();
    // Each load finds the count left by the run before, and the update stores it plus one: 0 to 1,
    // 1 to 2, 2 to 3. The third also stores isRated and tells the hub.
    for (int run = 1; run <= 3; ++run) {
        Restart();
        EXPECT_EQ(db->showRateCount, run - 1);
        // Set by hand so that the update's step from 1 to 2 can be seen.
        db->showRated = 1;
        db->UpdateShowRateCount();
        EXPECT_EQ(db->showRated, 2);
        EXPECT_EQ(Store().GetInt("showRateCount"), run);
        EXPECT_EQ(Store().HasKey("isRated"), run == 3);
    }
    EXPECT_EQ(setRated, 1);
    EXPECT_EQ(Store().GetInt("isRated"), 1);
    Restart();  // rated: the count is not read
    // The store still holds 3, so a 0 here shows that the key was skipped and not that it was
    // reset.
    EXPECT_EQ(db->showRateCount, 0);
    EXPECT_EQ(db->showRated, 0);
}

TEST_F(SaveTest, ThirdRateCountWithoutAHubStillStoresRated) {
    Start();
    Store().SetInt("showRateCount", 2);
    // The update counts from the value in memory, and nothing is reloaded after the store is
    // changed, so both are set to 2.
    db->showRateCount = 2;
    db->UpdateShowRateCount();
    EXPECT_EQ(Store().GetInt("isRated"), 1);
}

TEST_F(SaveTest, OperationsBeforeTheLoadLogAndChangeNothing) {
    world = std::make_unique<ae::World>();
    // Start is not called and no frame is stepped, so this instance has not loaded a save when the
    // operations below arrive.
    Db* early = Db::Instance();
    LogCapture log;
    early->AddCoins(100);
    early->UnlockHero(3);
    EXPECT_FALSE(early->UnlockHeroByCoins(3));
    early->SetStoryResult(0, 0, 3);
    EXPECT_TRUE(early->GetUnlockHeroes().empty());
    EXPECT_FALSE(log.Errors().empty());
    // Not one key may be written, because a store with only some of its keys would no longer look
    // like a first run.
    EXPECT_TRUE(Store().Keys().empty());
}

TEST(RecordsTest, SmallRecordsAndTexts) {
    // Giving two values leaves heroId at 0, while the default constructor sets it to -1, so the
    // two are not interchangeable.
    EXPECT_EQ(EntityReward(300, 0).heroId, 0);
    EXPECT_EQ(EntityReward().heroId, -1);
    EXPECT_EQ(EntityReward(1, 2, 5).heroId, 5);
    EXPECT_EQ(Db::ArrayToString({}), "[]");
    // The separator follows each element, the last one included, which leaves the ", " before the
    // bracket.
    EXPECT_EQ(Db::ArrayToString({1, 2}), "[1, 2, ]");
    // The 1 and the 7 do not set the enemy, which stays 0 with this constructor.
    EXPECT_EQ(EntityBattleInfo(GameMode::Story, 3, 1, 7, LevelOfDifficult::Hard).ToString(), "player: 3 - enemy: 0");
    EntityBattleInfo empty;
    EXPECT_EQ(empty.mode, GameMode::Versus);
    EXPECT_EQ(empty.result, BattleResult::Win);
    EXPECT_EQ(empty.difficult, LevelOfDifficult::Easy);
    EntityBattleBoosts boosts(true, true, true);
    // Starts with all three boosts on, so one that is not reset would show.
    boosts.SetDefaulBoosts();
    EXPECT_FALSE(boosts.boostPower || boosts.boostHp || boosts.boostKi);
}

}  // namespace
