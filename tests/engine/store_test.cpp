#include "engine/store/pref_store.h"

#include "engine/core/log.h"

#include "core_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using ae::PrefStore;
using ae::Prefs;
using Notice = ae::PrefStore::Notice;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(::testing::TempDir()) / "store_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::string path_;
};

// ---- values ----

class StoreValuesTest : public TempDirTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        store_ = GetParam() ? PrefStore::OpenFile(path_) : PrefStore::OpenMemory();
    }
    std::unique_ptr<PrefStore> store_;
};

TEST_P(StoreValuesTest, RoundTripsEachKind) {
    PrefStore& s = *store_;
    const std::string binary("\x01\x00\xff\x7f\x00", 5);
    struct { const char* key; int value; } ints[] = {
        {"zero", 0}, {"neg", -17}, {"min", INT_MIN}, {"max", INT_MAX}};
    for (auto& c : ints) s.SetInt(c.key, c.value);
    s.SetString("empty", "");
    s.SetString("binary", binary);
    s.SetString("utf8", "h\xc3\xa9ros");
    s.SetFloat("half", 0.5f);
    s.SetFloat("odd", -1234.5678f);

    for (auto& c : ints) EXPECT_EQ(s.GetInt(c.key, 99), c.value) << c.key;
    EXPECT_EQ(s.GetString("empty", "def"), "");
    EXPECT_EQ(s.GetString("binary"), binary);
    EXPECT_EQ(s.GetString("utf8"), "h\xc3\xa9ros");
    EXPECT_EQ(s.GetFloat("half"), 0.5f);
    EXPECT_EQ(s.GetFloat("odd"), -1234.5678f);

    // Overwrite keeps one row and takes the new kind.
    s.SetInt("neg", 5);
    EXPECT_EQ(s.GetInt("neg"), 5);
    s.SetString("neg", "five");
    EXPECT_EQ(s.GetString("neg"), "five");
    EXPECT_EQ(s.GetInt("neg", -1), -1);
}

TEST_P(StoreValuesTest, MissingOrOtherKindReadsDefault) {
    PrefStore& s = *store_;
    s.SetInt("i", 7);
    s.SetString("s", "12");
    s.SetFloat("f", 2.5f);

    EXPECT_EQ(s.GetInt("nope", 42), 42);
    EXPECT_EQ(s.GetInt("nope"), 0);
    EXPECT_EQ(s.GetString("nope", "d"), "d");
    EXPECT_EQ(s.GetString("nope"), "");
    EXPECT_EQ(s.GetFloat("nope", 1.5f), 1.5f);

    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(s.GetFloat("i", -1.f), 7.f);  // ints read as floats
}

TEST_P(StoreValuesTest, HasDeleteAndKeys) {
    PrefStore& s = *store_;
    EXPECT_TRUE(s.Keys().empty());
    s.SetInt("b", 1);
    s.SetString("a", "x");
    s.SetFloat("c", 1.f);
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("d"));
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "b", "c"}));

    s.DeleteKey("b");
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("b", 9), 9);
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "c"}));

    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_FALSE(s.HasKey("a"));
    s.SetInt("after", 3);
    EXPECT_EQ(s.GetInt("after"), 3);
}

TEST_P(StoreValuesTest, NestedBatchIsVisibleToItsOwnReads) {
    PrefStore& s = *store_;
    {
        PrefStore::Batch outer(s);
        s.SetInt("a", 1);
        {
            PrefStore::Batch inner(s);
            s.SetInt("b", 2);
            EXPECT_EQ(s.GetInt("a"), 1);
        }
        EXPECT_EQ(s.GetInt("b"), 2);
        s.DeleteKey("a");
        EXPECT_FALSE(s.HasKey("a"));
    }
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b"), 2);
    s.SetInt("c", 3);  // write-through again after the batch
    EXPECT_EQ(s.GetInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreValuesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// ---- file store ----

using StoreFileTest = TempDirTest;

TEST_F(StoreFileTest, ReopenReadsEverythingBack) {
    std::string nested = (dir_ / "a" / "b" / "prefs.db").string();
    {
        auto s = PrefStore::OpenFile(nested);
        EXPECT_EQ(s->path(), nested);
        s->SetInt("coins", 1250);
        s->SetString("name", std::string("p\0q", 3));
        s->SetFloat("volume", 0.75f);
        s->SetInt("gone", 1);
        s->DeleteKey("gone");
    }
    ASSERT_TRUE(fs::exists(nested));
    auto s = PrefStore::OpenFile(nested);
    EXPECT_EQ(s->quarantinedPath(), "");
    EXPECT_EQ(s->GetInt("coins"), 1250);
    EXPECT_EQ(s->GetString("name"), std::string("p\0q", 3));
    EXPECT_EQ(s->GetFloat("volume"), 0.75f);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"coins", "name", "volume"}));
}

// What another connection to the file reads under key: its committed integer, or -1.
int CommittedInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int out = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key=?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// A second connection sees only what is committed.
TEST_F(StoreFileTest, SetsCommitImmediatelyOrAtOutermostBatchEnd) {
    auto writer = PrefStore::OpenFile(path_);

    writer->SetInt("direct", 1);
    EXPECT_EQ(CommittedInt(path_, "direct"), 1);
    {
        PrefStore::Batch outer(*writer);
        writer->SetInt("x", 10);
        {
            PrefStore::Batch inner(*writer);
            writer->SetInt("y", 20);
        }
        EXPECT_EQ(writer->GetInt("y"), 20);
        EXPECT_EQ(CommittedInt(path_, "x"), -1);
        EXPECT_EQ(CommittedInt(path_, "y"), -1);
    }
    EXPECT_EQ(CommittedInt(path_, "x"), 10);
    EXPECT_EQ(CommittedInt(path_, "y"), 20);
}

TEST_F(StoreFileTest, EmptyFileIsAFreshStore) {
    WriteBytes(path_, "");
    {
        auto s = PrefStore::OpenFile(path_);
        EXPECT_EQ(s->quarantinedPath(), "");
        s->SetInt("k", 1);
    }
    EXPECT_EQ(PrefStore::OpenFile(path_)->GetInt("k"), 1);
}

// A folder that cannot be made still gives a working (memory) store and touches nothing.
TEST_F(StoreFileTest, UnusablePathFallsBackToMemory) {
    WriteBytes(dir_ / "blocker", "keep me");
    auto s = PrefStore::OpenFile((dir_ / "blocker" / "prefs.db").string());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->quarantinedPath(), "");
    s->SetInt("k", 4);
    EXPECT_EQ(s->GetInt("k"), 4);
    EXPECT_EQ(ReadBytes(dir_ / "blocker"), "keep me");
}

// ---- damaged files ----

struct CorruptCase {
    const char* name;
    std::string (*make)(const std::string& path);
};

// A sound store of several pages, closed.
void MakeRealStore(const std::string& path) {
    auto s = PrefStore::OpenFile(path);
    PrefStore::Batch b(*s);
    for (int i = 0; i < 300; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

const CorruptCase kCorruptCases[] = {
    {"Garbage", [](const std::string& p) {
         std::mt19937 rng(7);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(p, bytes);
         return ReadBytes(p);
     }},
    {"TextFile", [](const std::string& p) {
         WriteBytes(p, "volume=0.8\nlanguage=en\n");
         return ReadBytes(p);
     }},
    {"Truncated", [](const std::string& p) {
         MakeRealStore(p);
         fs::resize_file(p, fs::file_size(p) / 2);
         return ReadBytes(p);
     }},
    {"DamagedPage", [](const std::string& p) {
         MakeRealStore(p);
         std::string bytes = ReadBytes(p);
         for (size_t i = 4096; i < 4096 + 64 && i < bytes.size(); ++i) bytes[i] = '\x5a';
         WriteBytes(p, bytes);
         return bytes;
     }},
    {"ForeignTable", [](const std::string& p) {
         // A sound database, but its table of that name is not ours.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score INTEGER);"
                          "INSERT INTO prefs VALUES('a', 1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return ReadBytes(p);
     }},
};

class StoreCorruptTest : public TempDirTest, public ::testing::WithParamInterface<CorruptCase> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        sink_ = ae::Log::AddSink([this](const ae::LogEntry& e) {
            if (e.level >= ae::LogLevel::Warn) warnings_.push_back(e.text);
        });
    }
    void TearDown() override {
        ae::Log::RemoveSink(sink_);
        TempDirTest::TearDown();
    }
    int sink_ = 0;
    std::vector<std::string> warnings_;
};

TEST_P(StoreCorruptTest, MovesFileAsideAndStartsFresh) {
    std::string original = GetParam().make(path_);
    ASSERT_FALSE(original.empty());
    warnings_.clear();

    auto s = PrefStore::OpenFile(path_);
    std::string aside = s->quarantinedPath();
    ASSERT_FALSE(aside.empty());
    bool named = false;
    for (auto& w : warnings_)
        named |= w.find(path_ + " ") != std::string::npos && w.find(aside) != std::string::npos;
    EXPECT_TRUE(named) << "no log line names both " << path_ << " and " << aside;
    EXPECT_EQ(fs::path(aside).parent_path(), dir_);
    EXPECT_EQ(fs::path(aside).filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
    EXPECT_TRUE(ReadBytes(aside) == original) << "bytes moved aside differ from the damaged file";

    EXPECT_TRUE(s->Keys().empty());
    s->SetInt("fresh", 1);
    s.reset();
    auto again = PrefStore::OpenFile(path_);
    EXPECT_EQ(again->quarantinedPath(), "");
    EXPECT_EQ(again->GetInt("fresh"), 1);
    EXPECT_TRUE(ReadBytes(aside) == original) << "bytes moved aside differ from the damaged file";
}

INSTANTIATE_TEST_SUITE_P(Files, StoreCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, CompanionsMoveAsideAndNamesNeverCollide) {
    WriteBytes(path_, "not a database, first");
    WriteBytes(path_ + "-wal", "wal bytes");
    WriteBytes(path_ + "-shm", "shm bytes");
    std::string first = PrefStore::OpenFile(path_)->quarantinedPath();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ReadBytes(first + "-wal"), "wal bytes");
    EXPECT_TRUE(fs::exists(first + "-shm"));  // an index the engine rebuilds; its bytes may change

    // Same second, same name base: the second one must pick another name.
    WriteBytes(path_, "not a database, second");
    std::string second = PrefStore::OpenFile(path_)->quarantinedPath();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_EQ(ReadBytes(first), "not a database, first");
    EXPECT_EQ(ReadBytes(second), "not a database, second");
}

// ---- killed writer ----

constexpr int kKeys = 50;
constexpr int kBatchEvery = 7;
constexpr int kBatchKeys = 4;

std::string CounterKey(int v) { return "k" + std::to_string(v % kKeys); }

// Runs in the child: writes a rising counter and reports each value once its set returned.
// Every kBatchEvery-th value also goes to the b* keys in the same batch.
[[noreturn]] void RunWriter(const std::string& path, int start, int fd) {
    auto s = PrefStore::OpenFile(path);
    if (!s->quarantinedPath().empty()) _exit(3);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = start; std::chrono::steady_clock::now() < until; ++i) {
        if (i % kBatchEvery == 0) {
            PrefStore::Batch b(*s);
            s->SetInt(CounterKey(i), i);
            for (int j = 0; j < kBatchKeys; ++j) s->SetInt("b" + std::to_string(j), i);
        } else {
            s->SetInt(CounterKey(i), i);
        }
        if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(5);
}

TEST_F(StoreFileTest, KilledWriterLeavesOnlyCommittedValues) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    std::map<int, int> known;  // key index -> highest value known committed there
    int knownBatch = -1;
    int next = 1;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path_, next, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself, status " << status;

        int last = next - 1;  // last value reported committed
        int v;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            known[v % kKeys] = std::max(known[v % kKeys], v);
            if (v % kBatchEvery == 0) knownBatch = std::max(knownBatch, v);
            last = v;
        }
        close(fds[0]);
        // The set after the last report may have committed before the kill landed.
        const int ceiling = last + 1;

        auto s = PrefStore::OpenFile(path_);
        ASSERT_EQ(s->quarantinedPath(), "");
        int seen = last;
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "k" + std::to_string(k);
            if (known.count(k)) { ASSERT_TRUE(s->HasKey(key)) << key; }
            if (!s->HasKey(key)) continue;
            int got = s->GetInt(key, -1);
            EXPECT_EQ(got % kKeys, k) << key;
            EXPECT_LE(got, ceiling) << key;
            if (known.count(k)) { EXPECT_GE(got, known[k]) << key; }
            known[k] = std::max(known[k], got);
            seen = std::max(seen, got);
        }
        if (knownBatch >= 0) { ASSERT_TRUE(s->HasKey("b0")); }
        if (s->HasKey("b0")) {
            int b = s->GetInt("b0", -1);
            for (int j = 1; j < kBatchKeys; ++j)
                EXPECT_EQ(s->GetInt("b" + std::to_string(j), -1), b) << "batch torn";
            EXPECT_EQ(b % kBatchEvery, 0);
            EXPECT_LE(b, ceiling);
            EXPECT_GE(b, knownBatch);
            EXPECT_GE(s->GetInt(CounterKey(b), -1), b) << "batch and its counter key split";
            knownBatch = std::max(knownBatch, b);
        }
        next = seen + 1;
    }
    EXPECT_GT(next, 1) << "the writer never got to commit anything";
}

// ---- facade ----

TEST(PrefsFacadeTest, GetSetRelease) {
    auto saved = Prefs::Release();
    PrefStore& lazy = Prefs::Get();
    lazy.SetInt("k", 1);
    EXPECT_EQ(&Prefs::Get(), &lazy);

    auto mine = PrefStore::OpenMemory();
    PrefStore* raw = mine.get();
    Prefs::Set(std::move(mine));
    EXPECT_EQ(&Prefs::Get(), raw);
    EXPECT_FALSE(Prefs::Get().HasKey("k"));

    auto back = Prefs::Release();
    EXPECT_EQ(back.get(), raw);
    EXPECT_FALSE(Prefs::Get().HasKey("k"));  // a new empty store
    Prefs::Set(std::move(saved));
}

TEST_F(StoreFileTest, DataDirIsCreated) {
    // Override given: used as is, made on demand.
    std::string custom = (dir_ / "custom" / "data").string();
    Prefs::SetDataDir(custom + "/");
    EXPECT_EQ(Prefs::DataDir(), custom);
    EXPECT_TRUE(fs::is_directory(custom));

    // No override: the per-user folder under the XDG data home.
    Prefs::SetDataDir("");
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    std::string dir = Prefs::DataDir();
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(fs::path(dir), dir_ / "xdg" / "AuraDuel" / "AuraDuel");
    EXPECT_TRUE(fs::is_directory(dir));
}


// ---- mistyped values ----

// A row as a hand edit leaves it, read with each getter: the default comes back and one line
// names the key and the stored value.
TEST_F(StoreFileTest, MistypedValuesReadTheDefaultAndAreLoggedWithKeyAndValue) {
    struct Case { const char* kindAndValue; const char* getter; const char* logged; };
    const Case cases[] = {
        {"1, 'abc'", "int", "\"k\" holds \"abc\", marked as a text"},
        {"0, '5000'", "int", "\"k\" holds \"5000\", marked as an integer"},
        {"0, 2.5", "int", "\"k\" holds 2.500000"},
        {"0, x'01ff'", "int", "\"k\" holds bytes 01ff (2 bytes)"},
        {"0, NULL", "int", "\"k\" holds NULL"},
        {"0, 4294967296", "int", "\"k\" holds 4294967296, beyond the integer range"},
        {"9, 5", "int", "\"k\" holds 5, marked as an unknown kind (kind 9)"},
        {"0, 12", "string", "\"k\" holds 12, marked as an integer (kind 0), not a text"},
        {"1, NULL", "string", "\"k\" holds NULL"},
        {"1, 'x'", "float", "\"k\" holds \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindAndValue);
        {
            auto s = PrefStore::OpenFile(path_);
            s->SetInt("k", 0);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        std::string sql = std::string("REPLACE INTO prefs(key, kind, value) VALUES('k', ") + c.kindAndValue + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        auto s = PrefStore::OpenFile(path_);
        coretest::LogCapture log;
        if (std::string(c.getter) == "int") { EXPECT_EQ(s->GetInt("k", 77), 77); }
        if (std::string(c.getter) == "string") { EXPECT_EQ(s->GetString("k", "d"), "d"); }
        if (std::string(c.getter) == "float") { EXPECT_EQ(s->GetFloat("k", 1.5f), 1.5f); }
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines[0]);
    }
    // A long text is shown by its start and size.
    auto s = PrefStore::OpenFile(path_);
    s->SetString("k", std::string(5000, 'a'));
    coretest::LogCapture log;
    s->GetInt("k");
    EXPECT_TRUE(log.Contains("...\" (5000 bytes)"));
    EXPECT_LT(log.lines.at(0).size(), 200u);
}

// ---- one game per save ----

TEST_F(StoreFileTest, ASecondStoreOnALockedFileLivesInMemoryAndWritesNothing) {
    auto first = PrefStore::OpenFile(path_);
    first->SetInt("coins", 5000);
    EXPECT_FALSE(first->inUseElsewhere());
    {
        coretest::LogCapture log;
        auto second = PrefStore::OpenFile(path_);
        EXPECT_TRUE(second->inUseElsewhere());
        EXPECT_TRUE(log.Contains("is in use by another game"));
        EXPECT_TRUE(log.Contains("will not write " + path_));
        EXPECT_EQ(second->path(), "");
        EXPECT_FALSE(second->HasKey("coins"));  // its own empty save
        second->SetInt("coins", 1);
        EXPECT_EQ(second->GetInt("coins"), 1);
    }
    EXPECT_EQ(CommittedInt(path_, "coins"), 5000);
    EXPECT_EQ(first->GetInt("coins"), 5000);
    first->SetInt("coins", 5001);  // the first game goes on saving
    EXPECT_EQ(CommittedInt(path_, "coins"), 5001);

    // Once the first game has closed, the next one has the file.
    first.reset();
    auto next = PrefStore::OpenFile(path_);
    EXPECT_FALSE(next->inUseElsewhere());
    EXPECT_EQ(next->GetInt("coins"), 5001);
}

// A second game in a child process: it opens the save, answers one letter from what `ready` saw
// there (0 when it could not answer), then holds the save until it is killed.
struct ChildGame {
    pid_t pid = -1;
    char answer = 0;
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~ChildGame() { Kill(); }
};

void StartChildGame(ChildGame& child, const fs::path& path, const std::function<char(PrefStore&)>& ready) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(fds[0]);
        auto s = PrefStore::OpenFile(path);
        char answer = ready(*s);
        if (write(fds[1], &answer, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    close(fds[1]);
    ASSERT_EQ(read(fds[0], &child.answer, 1), 1);
    close(fds[0]);
}

// The lock dies with its process, however it ends.
TEST_F(StoreFileTest, ALockHeldByAKilledGameIsFreed) {
    ChildGame child;
    StartChildGame(child, path_, [](PrefStore& s) { return s.inUseElsewhere() ? 'n' : 'y'; });
    ASSERT_FALSE(HasFatalFailure());
    const char held = child.answer;
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(PrefStore::OpenFile(path_)->inUseElsewhere());
    child.Kill();
    EXPECT_FALSE(PrefStore::OpenFile(path_)->inUseElsewhere());
}

TEST_F(StoreFileTest, CopyAsideHoldsEveryValueAndLeavesTheStoreInUse) {
    auto s = PrefStore::OpenFile(path_);
    s->SetInt("coins", 5000);
    s->SetString("name", "p");
    std::string copy = s->CopyAside("kept");
    ASSERT_NE(copy, "");
    EXPECT_EQ(fs::path(copy).parent_path(), dir_);
    EXPECT_EQ(fs::path(copy).filename().string().rfind("prefs.db.kept-", 0), 0u);
    EXPECT_EQ(CommittedInt(copy, "coins"), 5000);
    s->SetInt("coins", 0);
    EXPECT_EQ(CommittedInt(copy, "coins"), 5000);
    EXPECT_NE(s->CopyAside("kept"), copy);  // never over an earlier copy
    EXPECT_EQ(PrefStore::OpenMemory()->CopyAside("kept"), "");
}

// ---- the run's store ----

TEST_F(StoreFileTest, HeadlessRunWithoutAFolderTouchesNoFolder) {
    auto saved = Prefs::Release();
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string oldValue = old ? old : "";
    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);

    Prefs::OpenForRun(/*headless=*/true, "");
    EXPECT_EQ(Prefs::Get().path(), "");
    EXPECT_EQ(Prefs::DataDir(), "");  // what ads and remote settings read from
    EXPECT_FALSE(fs::exists(dir_ / "xdg"));

    // A folder given is used, headless or not.
    Prefs::OpenForRun(/*headless=*/true, (dir_ / "given").string());
    EXPECT_EQ(Prefs::Get().path(), (dir_ / "given" / "prefs.db").string());
    EXPECT_EQ(Prefs::DataDir(), (dir_ / "given").string());
    EXPECT_FALSE(fs::exists(dir_ / "xdg"));

    Prefs::Set(nullptr);
    Prefs::SetDataDir("");
    Prefs::SetNoDataDir(false);
    if (old) setenv("XDG_DATA_HOME", oldValue.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    Prefs::Set(std::move(saved));
}


// ---- a save that cannot be kept ----

// Every file of the folder with its size and a digest of its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string bytes = ReadBytes(e.path());
        out[e.path().filename().string()] =
            std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return out;
}

int CountLines(const coretest::LogCapture& log, const std::string& part) {
    int n = 0;
    for (const auto& l : log.lines) n += l.find(part) != std::string::npos;
    return n;
}

bool WriteProcFile(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

constexpr int kNoNamespace = 77;

// Runs body in a child process with mount rights of its own (a user and mount namespace), where a
// folder can be made read-only or a small file system mounted even for the superuser, whom file
// modes do not stop. The child's failures are printed as it goes; returns its exit status, or
// kNoNamespace when the system gives no such namespace.
int InMountNamespace(const std::function<void()>& body) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(kNoNamespace);
        WriteProcFile("/proc/self/setgroups", "deny");
        if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kNoNamespace);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Inside InMountNamespace: dir becomes a read-only view of itself.
bool MountReadOnly(const fs::path& dir) {
    struct statvfs sv {};
    if (statvfs(dir.c_str(), &sv) != 0) return false;
    unsigned long flags = MS_BIND | MS_REMOUNT | MS_RDONLY;
    // The flags the mount already has must be kept in a namespace of one's own.
    if (sv.f_flag & ST_NOSUID) flags |= MS_NOSUID;
    if (sv.f_flag & ST_NODEV) flags |= MS_NODEV;
    if (sv.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    return mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, dir.c_str(), nullptr, flags, nullptr) == 0;
}

struct ReadOnlyCase {
    const char* name;
    bool writeAhead;  // the save was left in write-ahead mode (saves of earlier versions)
};

class StoreReadOnlyTest : public TempDirTest, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    // A save of 5,000 coins, closed.
    void MakeSave() {
        {
            auto s = PrefStore::OpenFile(path_);
            s->SetInt("coins", 5000);
            s->SetString("name", "p");
        }
        if (GetParam().writeAhead) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE prefs SET value=5001 WHERE key='coins'", nullptr,
                         nullptr, nullptr);
            sqlite3_close(db);
        }
        before_ = FolderBytes(dir_);
    }
    int coins() const { return GetParam().writeAhead ? 5001 : 5000; }

    // What a game does on the folder as it now is: it reads the save, is told, plays on, and
    // leaves every file as it was.
    void PlayOnTheFolder() {
        coretest::LogCapture log;
        auto s = PrefStore::OpenFile(path_);
        EXPECT_EQ(s->notice(), Notice::ReadOnly);
        EXPECT_FALSE(s->savesProgress());
        EXPECT_EQ(s->GetInt("coins"), coins());
        EXPECT_EQ(s->GetString("name"), "p");
        EXPECT_EQ(s->keysAtOpen(), 2u);
        EXPECT_TRUE(log.Contains("cannot be written"));
        s->SetInt("coins", 1);
        {
            PrefStore::Batch b(*s);
            s->SetInt("gems", 2);
        }
        EXPECT_EQ(s->GetInt("coins"), 1);  // the run plays on in memory
        EXPECT_EQ(s->CopyAside("kept"), "");
        s.reset();
        EXPECT_EQ(FolderBytes(dir_), before_);
    }
    std::map<std::string, std::string> before_;
};

// A read-only folder, made so even for the superuser (a read-only mount in a namespace of the
// test's own), or by its mode where the test does not run as the superuser.
TEST_P(StoreReadOnlyTest, AReadOnlyFolderIsReadAndNothingIsWritten) {
    MakeSave();
    int status = InMountNamespace([&] {
        if (!MountReadOnly(dir_)) {
            ADD_FAILURE() << "could not mount " << dir_ << " read-only";
            return;
        }
        PlayOnTheFolder();
    });
    if (status != kNoNamespace) {
        EXPECT_EQ(status, 0);
        return;
    }
    if (::geteuid() == 0) GTEST_SKIP() << "no mount namespace, and the superuser writes through any file mode";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    PlayOnTheFolder();
    fs::permissions(dir_, fs::perms::owner_all);
}

// The read-only open itself, on a folder that could be written: nothing is made or changed.
TEST_P(StoreReadOnlyTest, AStoreOpenedReadOnlyWritesNothing) {
    MakeSave();
    auto s = PrefStore::OpenFileReadOnly(path_);
    EXPECT_EQ(s->notice(), Notice::ReadOnly);
    EXPECT_EQ(s->GetInt("coins"), coins());
    s->SetInt("coins", 1);
    s->DeleteAll();
    EXPECT_FALSE(s->RetryPendingWrites());
    s.reset();
    EXPECT_EQ(FolderBytes(dir_), before_);
}

INSTANTIATE_TEST_SUITE_P(Saves, StoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"RollbackJournal", false}, ReadOnlyCase{"WriteAhead", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, AReadOnlyOpenOfNothingOrOfADamagedFileLeavesTheFolderAsItIs) {
    auto none = PrefStore::OpenFileReadOnly(path_);
    EXPECT_EQ(none->notice(), Notice::ReadOnly);
    none->SetInt("coins", 1);
    none.reset();
    EXPECT_TRUE(fs::is_empty(dir_));

    WriteBytes(path_, "not a database");
    coretest::LogCapture log;
    auto damaged = PrefStore::OpenFileReadOnly(path_);
    EXPECT_EQ(damaged->notice(), Notice::ReadOnly);
    EXPECT_EQ(damaged->quarantinedPath(), "");
    EXPECT_TRUE(damaged->Keys().empty());
    EXPECT_TRUE(log.Contains("left as it is"));
    damaged.reset();
    EXPECT_EQ(FolderBytes(dir_).size(), 1u);
    EXPECT_EQ(ReadBytes(path_), "not a database");
}

// A disk that refuses writes: the player is told once (one log line, one notice), the game plays
// on with every change in memory, and what was held back is written at a retry once the disk
// has room again. fill() makes the disk refuse, free() gives room again.
void PlayOnAFailingDisk(const std::string& path, const std::function<void()>& fill,
                        const std::function<void()>& free) {
    auto s = PrefStore::OpenFile(path);
    ASSERT_EQ(s->notice(), Notice::None);
    s->SetInt("coins", 5000);
    s->SetString("name", "p");
    fill();
    coretest::LogCapture log;
    for (int i = 1; i <= 40; ++i) s->SetInt("coins", 5000 + i);
    {
        PrefStore::Batch b(*s);
        s->SetInt("gems", 7);
        s->DeleteKey("name");
    }
    EXPECT_EQ(s->notice(), Notice::WriteFailing);
    EXPECT_TRUE(s->savesProgress());
    EXPECT_EQ(s->GetInt("coins"), 5040);
    EXPECT_EQ(s->GetInt("gems"), 7);
    EXPECT_FALSE(s->HasKey("name"));
    EXPECT_EQ(CommittedInt(path, "coins"), 5000);  // the file as last committed, intact
    EXPECT_FALSE(s->RetryPendingWrites());          // still no room
    EXPECT_EQ(CountLines(log, "cannot write " + path), 1) << "told once";
    EXPECT_LE(log.lines.size(), 3u) << "no flood of lines";

    free();
    EXPECT_TRUE(s->RetryPendingWrites());
    EXPECT_EQ(s->notice(), Notice::None);
    EXPECT_EQ(CommittedInt(path, "coins"), 5040);
    EXPECT_EQ(CommittedInt(path, "gems"), 7);
    s->SetInt("coins", 6000);  // write-through again
    EXPECT_EQ(CommittedInt(path, "coins"), 6000);
    s.reset();
    auto again = PrefStore::OpenFile(path);
    EXPECT_EQ(again->GetInt("coins"), 6000);
    EXPECT_EQ(again->GetInt("gems"), 7);
    EXPECT_FALSE(again->HasKey("name"));
}

// A small file system filled up, in a namespace of the test's own.
TEST_F(StoreFileTest, AFullDiskIsToldOnceAndItsProgressIsWrittenWhenThereIsRoom) {
    const fs::path mnt = dir_ / "small";
    fs::create_directories(mnt);
    int status = InMountNamespace([&] {
        if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0) {
            ADD_FAILURE() << "could not mount a small file system";
            return;
        }
        const fs::path filler = mnt / "filler";
        PlayOnAFailingDisk(
            (mnt / "prefs.db").string(),
            [&] {
                std::ofstream out(filler, std::ios::binary);
                std::string block(4096, 'x');
                while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {}
            },
            [&] { fs::remove(filler); });
    });
    if (status != kNoNamespace) {
        EXPECT_EQ(status, 0);
        return;
    }
    // No namespace: the disk refuses the store's journal instead (a folder where it must go).
    const std::string path = (dir_ / "prefs.db").string();
    PlayOnAFailingDisk(
        path, [&] { fs::create_directory(path + "-journal"); }, [&] { fs::remove(path + "-journal"); });
}

TEST_F(StoreFileTest, AFailingDiskGetsOneLastTryWhenTheStoreCloses) {
    auto s = PrefStore::OpenFile(path_);
    s->SetInt("coins", 5000);
    fs::create_directory(path_ + "-journal");
    s->SetInt("coins", 5001);
    ASSERT_EQ(s->notice(), Notice::WriteFailing);
    fs::remove(path_ + "-journal");
    s.reset();
    EXPECT_EQ(CommittedInt(path_, "coins"), 5001);
}

struct SwapCase {
    const char* name;
    bool deleted;  // the file is deleted; else another save is put in its place
};

class StoreSwapTest : public TempDirTest, public ::testing::WithParamInterface<SwapCase> {};

// A backup restored or a sync tool: the running game notices that its file is not the one it
// opened, tells the player, plays on in memory, and never writes into or over the new file.
TEST_P(StoreSwapTest, AFileReplacedWhileTheGameRunsIsNeitherWrittenIntoNorOver) {
    auto s = PrefStore::OpenFile(path_);
    s->SetInt("coins", 5000);
    s->SetString("name", "p");
    const std::string other = (dir_ / "restored.db").string();
    {
        auto r = PrefStore::OpenFile(other);
        r->SetInt("coins", 777);
    }
    if (GetParam().deleted)
        fs::remove(path_);
    else
        fs::rename(other, path_);
    const auto swapped = FolderBytes(dir_);

    coretest::LogCapture log;
    s->SetInt("coins", 6000);
    {
        PrefStore::Batch b(*s);
        s->SetInt("gems", 3);
    }
    s->SetInt("coins", 6001);
    EXPECT_EQ(s->notice(), Notice::Replaced);
    EXPECT_FALSE(s->savesProgress());
    EXPECT_EQ(CountLines(log, "replaced"), 1);
    EXPECT_EQ(s->GetInt("coins"), 6001);  // the game goes on
    EXPECT_EQ(s->GetString("name"), "p");
    EXPECT_FALSE(s->RetryPendingWrites());

    // A game started now has the new file to itself.
    if (!GetParam().deleted) {
        auto next = PrefStore::OpenFile(path_);
        EXPECT_EQ(next->notice(), Notice::None);
        EXPECT_EQ(next->GetInt("coins"), 777);
        next->SetInt("coins", 888);
        s->SetInt("coins", 6002);
        next.reset();
    }
    s.reset();
    if (GetParam().deleted) {
        EXPECT_EQ(FolderBytes(dir_), swapped) << "the deleted save is not made again";
        return;
    }
    EXPECT_FALSE(fs::exists(path_ + "-journal"));
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
    auto after = PrefStore::OpenFile(path_);
    EXPECT_EQ(after->quarantinedPath(), "");
    EXPECT_EQ(after->GetInt("coins"), 888);
    EXPECT_FALSE(after->HasKey("gems"));
}

INSTANTIATE_TEST_SUITE_P(Files, StoreSwapTest,
                         ::testing::Values(SwapCase{"Replaced", false}, SwapCase{"Deleted", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock is held on the save itself: there is no other file whose loss lets a second game in.
TEST_F(StoreFileTest, NoFileCanBeDeletedToLetASecondGameWriteTheSave) {
    ChildGame child;
    StartChildGame(child, path_, [](PrefStore& s) {
        s.SetInt("coins", 5000);
        return s.notice() == Notice::None ? 'y' : 'n';
    });
    ASSERT_FALSE(HasFatalFailure());
    const char ok = child.answer;
    ASSERT_EQ(ok, 'y');

    // Everything beside the save goes, as a cleaner or a player might remove it.
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename() != "prefs.db") fs::remove_all(e.path());
    EXPECT_EQ(FolderBytes(dir_).size(), 1u);
    {
        coretest::LogCapture log;
        auto second = PrefStore::OpenFile(path_);
        EXPECT_EQ(second->notice(), Notice::InUseElsewhere);
        EXPECT_TRUE(log.Contains("in use by another game"));
        second->SetInt("coins", 1);
    }
    EXPECT_EQ(CommittedInt(path_, "coins"), 5000);
    EXPECT_EQ(FolderBytes(dir_).size(), 1u);
    child.Kill();
    auto next = PrefStore::OpenFile(path_);
    EXPECT_EQ(next->notice(), Notice::None);
    EXPECT_EQ(next->GetInt("coins"), 5000);
}

// ---- values the load could not read ----

// Before the first change that replaces a value that could not be read, the file is copied
// aside as last committed: the copy holds the value's original bytes. Later changes make no
// more copies; a change of a readable value makes none.
TEST_F(StoreFileTest, AnUnreadableValueIsCopiedAsideBeforeItIsFirstReplaced) {
    struct Case {
        const char* name;
        const char* row;  // kind, value
        bool inBatch;
    } cases[] = {
        {"TextForAnInteger", "1, 'abc'", false},
        {"BeyondTheIntegerRange", "0, 9999999999", true},
        {"BytesForAnInteger", "0, X'00FF'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        {
            auto s = PrefStore::OpenFile(path_);
            s->SetInt("coins", 0);
            s->SetInt("gems", 5);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        std::string sql = std::string("REPLACE INTO prefs(key, kind, value) VALUES('coins', ") + c.row + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        auto s = PrefStore::OpenFile(path_);
        EXPECT_EQ(s->GetInt("coins", 0), 0);
        s->SetInt("gems", 6);  // a readable value: no copy
        EXPECT_EQ(s->damagedCopyPath(), "");
        coretest::LogCapture log;
        {
            std::unique_ptr<PrefStore::Batch> b;
            if (c.inBatch) {
                b = std::make_unique<PrefStore::Batch>(*s);
                s->SetInt("gems", 7);  // not committed when the copy is made
            }
            s->SetInt("coins", 10);
            s->SetInt("coins", 11);
        }
        std::string copy = s->damagedCopyPath();
        ASSERT_NE(copy, "");
        EXPECT_EQ(fs::path(copy).filename().string().rfind("prefs.db.damaged-value-", 0), 0u) << copy;
        EXPECT_TRUE(log.Contains(copy));
        EXPECT_TRUE(log.Contains("\"coins\""));
        EXPECT_EQ(CommittedInt(path_, "coins"), 11);
        sqlite3* kept = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &kept, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(kept, "SELECT kind || ', ' || quote(value) FROM prefs WHERE key='coins'", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        std::string row = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(kept);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(CommittedInt(copy, "gems"), 6);  // as last committed
        s->SetInt("coins", 12);
        s.reset();
        int copies = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            copies += e.path().filename().string().rfind("prefs.db.damaged-value-", 0) == 0;
        EXPECT_EQ(copies, 1);
    }
}

}  // namespace
