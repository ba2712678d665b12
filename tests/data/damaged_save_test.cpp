// Damaged and mistyped saves: each is logged by key, and nothing stored is lost (the file, or a
// copy of it made before anything is overwritten, still holds every row it had).
#include <sqlite3.h>

#include <map>

#include "data/base64.h"
#include "data/pref_arrays.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

namespace fs = std::filesystem;

// Every row of a store file: key -> "kind|quoted value", as SQLite itself reads it.
using Rows = std::map<std::string, std::string>;

Rows ReadRows(const fs::path& file) {
    Rows out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    std::to_string(sqlite3_column_int(st, 1)) + "|" +
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Runs SQL on the file beside the open store, as a hand edit would.
void Edit(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
    sqlite3_close(db);
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

struct DamageCase {
    const char* name;
    std::string sql;          // the hand edit, over a save holding 5,000 coins
    bool firstRun;            // counted as no save: the first run runs over a copy
    std::vector<const char*> logged;  // parts of one log line each
    int coins;                // what the game holds after the start
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string IntArrayText(std::size_t n, int value) {
    return Base64::Encode(PrefArrays::IntArrayBytes(std::vector<int>(n, value)));
}

std::vector<DamageCase> DamageCases() {
    auto setValue = [](const char* key, const std::string& kindAndValue) {
        return std::string("UPDATE prefs SET ") + kindAndValue + " WHERE key='" + key + "'";
    };
    const std::string longArray = IntArrayText(PrefArrays::kMaxCount + 5, 0);
    const std::string manyTrials = IntArrayText(20000, 999);
    return {
        {"VersionEmpty", setValue("dbVersion", "value=''"), true, {"no save version", "before-first-run"}, 0},
        {"VersionNull", setValue("dbVersion", "value=NULL"), true, {"\"dbVersion\" holds NULL"}, 0},
        {"VersionNumber", setValue("dbVersion", "kind=0, value=220"), true, {"\"dbVersion\" holds 220"}, 0},
        {"EveryRowOfUnknownKind", "UPDATE prefs SET kind=7", true, {"\"dbVersion\" holds \"v0220\"", "kind 7"}, 0},
        {"CoinsAsText", setValue("coins", "kind=1, value='5000'"), false, {"\"coins\" holds \"5000\"", "a text"}, 0},
        {"CoinsAsIntegerText", setValue("coins", "value='5000'"), false, {"\"coins\" holds \"5000\""}, 0},
        {"CoinsAsReal", setValue("coins", "value=5000.5"), false, {"\"coins\" holds 5000.5"}, 0},
        {"CoinsAsBlob", setValue("coins", "value=x'00ff'"), false, {"\"coins\" holds bytes 00ff"}, 0},
        {"CoinsNull", setValue("coins", "value=NULL"), false, {"\"coins\" holds NULL"}, 0},
        {"CoinsBeyondInt", setValue("coins", "value=9999999999"), false, {"\"coins\" holds 9999999999"}, 0},
        {"ProgressFarTooLong", setValue("unlockProgress", "value='" + longArray + "'"), false,
         {"unlockProgress holds 65541 entries; reading the first 65536"}, 5000},
        {"TrialHeroesFarTooMany", setValue("trialHeroes", "value='" + manyTrials + "'"), false,
         {"trialHeroes holds 20000 entries; dropped 20000"}, 5000},
    };
}

class DamagedSaveTest : public DbFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveTest, IsLoggedByKeyAndLosesNothingStored) {
    const DamageCase& c = GetParam();
    UseFileStore();
    const fs::path file = dir / "prefs.db";
    Start();
    db->AddCoins(5000);
    Edit(file, c.sql);
    const Rows before = ReadRows(file);
    ASSERT_FALSE(before.empty());

    LogCapture log;
    Restart();
    for (const char* part : c.logged) EXPECT_TRUE(log.HasContaining(part)) << part;
    EXPECT_EQ(P().coins, c.coins);

    // Every row the file had is still there, or in the copy kept beside it.
    auto copies = FilesStartingWith(dir, "prefs.db.before-first-run-");
    const Rows after = ReadRows(file);
    if (c.firstRun) {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadRows(copies[0]), before);
        EXPECT_TRUE(log.HasContaining(file.string())) << "the file's path is logged";
        EXPECT_TRUE(log.HasContaining(copies[0].string())) << "the copy's path is logged";
        EXPECT_EQ(Store().GetString("dbVersion"), "v0220");
    } else {
        EXPECT_TRUE(copies.empty());
        for (const auto& [key, value] : before) {
            if (key == "tournamentHero" || key == "trialDateStr") continue;  // rewritten by every load
            EXPECT_EQ(after.at(key), value) << key;
        }
    }
    // One line per key, however long the array.
    EXPECT_LT(log.Lines(ae::LogLevel::Warn).size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveTest, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedSaveTest, FirstRunOverAnEmptyStoreKeepsNoCopy) {
    UseFileStore();
    LogCapture log;
    Start();
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.db.before-first-run-").empty());
    EXPECT_FALSE(log.HasContaining("no save version"));
}

// A first start stopped in its first moments (the services had written their day record, the
// save not yet): the next start is a plain first run, with no copy of that record kept.
TEST_F(DamagedSaveTest, StoreOfOnlyTheServicesDayRecordKeepsNoCopy) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> rows;
        bool copied;
    } cases[] = {
        {"day of the year", {{"dayofyear", 200}}, false},
        {"and the day's videos", {{"dayofyear", 200}, {"numRewardToday", 0}}, false},
        {"and a coin count", {{"dayofyear", 200}, {"coins", 700}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFileStore();
        for (const auto& [key, value] : c.rows) Store().SetInt(key, value);
        OpenStore();  // the next start
        Store().SetInt("dayofyear", 201);  // the services come first
        LogCapture log;
        Start();
        EXPECT_EQ(FilesStartingWith(dir, "prefs.db.before-first-run-").size(), c.copied ? 1u : 0u);
        EXPECT_EQ(log.HasContaining("no save version"), c.copied);
        EXPECT_EQ(Store().GetString("dbVersion"), "v0220");
        EXPECT_EQ(Store().GetInt("dayofyear"), 201);
        world.reset();
    }
}


// A value the load could not read (a damaged unlock state, coins as text or beyond the integer
// range) is replaced at once or at the next change; before that, the file is copied aside as it
// was, so the copy holds the value's original bytes. A save with nothing damaged gets no copy.
TEST_F(DamagedSaveTest, AnUnreadableValueIsCopiedAsideBeforeItIsReplaced) {
    struct Case {
        const char* name;
        const char* key;
        std::string sql;  // "" for a sound save
    } cases[] = {
        {"UnlockStateDamaged", "unlockState", "UPDATE prefs SET value='!!not an array!!' WHERE key='unlockState'"},
        {"UnlockStateNotBooleans", "unlockState",
         "UPDATE prefs SET value='" + Base64::Encode(PrefArrays::IntArrayBytes({1, 1})) + "' WHERE key='unlockState'"},
        {"CoinsAsText", "coins", "UPDATE prefs SET kind=1, value='12000' WHERE key='coins'"},
        {"CoinsBeyondInt", "coins", "UPDATE prefs SET value=9999999999 WHERE key='coins'"},
        {"Sound", "coins", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFileStore();
        const fs::path file = dir / "prefs.db";
        Start();
        db->AddCoins(12000);
        ASSERT_TRUE(db->UnlockHeroByCoins(7));  // a hero bought
        world.reset();
        if (!c.sql.empty()) Edit(file, c.sql);
        const Rows before = ReadRows(file);

        LogCapture log;
        Restart();
        db->AddCoins(10);  // the next change of the coins
        db->AddCoins(10);
        auto copies = FilesStartingWith(dir, "prefs.db.damaged-value-");
        if (c.sql.empty()) {
            EXPECT_TRUE(copies.empty());
            EXPECT_TRUE(P().unlocks[7]->status);
            continue;
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadRows(copies[0]).at(c.key), before.at(c.key)) << "the copy holds the original value";
        EXPECT_TRUE(log.HasContaining(copies[0].string())) << "the copy's path is logged";
        EXPECT_NE(ReadRows(file).at(c.key), before.at(c.key)) << "the value was replaced in the file";
        Restart();
        db->AddCoins(10);
        EXPECT_EQ(FilesStartingWith(dir, "prefs.db.damaged-value-").size(), 1u) << "a sound value makes no copy";
    }
}

}  // namespace
