#include "engine/store/pref_store.h"

#include "engine/core/log.h"
#include "engine/store/file_lock.h"

#include <sqlite3.h>
#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>  // rename
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace ae {

namespace fs = std::filesystem;

// Every message of the store goes through these.
static void StoreWarn(const std::string& msg) { Log::Warn("prefs: " + msg); }
static void StoreError(const std::string& msg) { Log::Error("prefs: " + msg); }

namespace {

enum Kind : int { kInt = 0, kString = 1, kFloat = 2 };

// Why an open gave up on a file.
enum class OpenResult { Ok, Corrupt, Failed };

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// The stored value of a row as a short text for log lines: bytes that are not plain text are
// shown in hex, and a long value by its start and size.
std::string DescribeValue(sqlite3_stmt* row) {
    int type = sqlite3_column_type(row, 1);
    if (type == SQLITE_INTEGER) return std::to_string(sqlite3_column_int64(row, 1));
    if (type == SQLITE_FLOAT) return std::to_string(sqlite3_column_double(row, 1));
    if (type == SQLITE_NULL) return "NULL";
    auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 1));
    std::size_t n = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
    bool plain = true;
    for (std::size_t i = 0; i < n && plain; ++i) plain = bytes[i] >= 0x20 && bytes[i] < 0x7f;
    const std::size_t shown = plain ? 40 : 16;
    std::string out = plain ? "\"" : "bytes ";
    for (std::size_t i = 0; i < n && i < shown; ++i) {
        if (plain) {
            out += static_cast<char>(bytes[i]);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
            out += hex;
        }
    }
    if (n > shown) out += "...";
    if (plain) out += "\"";
    if (n > shown || !plain) out += " (" + std::to_string(n) + " bytes)";
    return out;
}

const char* KindName(int kind) {
    switch (kind) {
    case kInt: return "an integer";
    case kString: return "a text";
    case kFloat: return "a number";
    default: return "an unknown kind";
    }
}

bool IsCorruptCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

class PrefBackend {
public:
    ~PrefBackend() { Close(); }

    // Opens the database at name ("" for memory) and readies it for use. On failure the
    // connection is closed again and reason tells why.
    OpenResult Open(const std::string& name, bool memory, std::string& reason) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (memory) flags |= SQLITE_OPEN_MEMORY;
        int rc = sqlite3_open_v2(memory ? ":memory:" : name.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);

        if (!memory) {
            // The first read of the file tells a foreign or damaged header apart.
            OpenResult r = QuickCheck(reason);
            if (r == OpenResult::Ok) r = CheckLayout(reason);  // before anything writes
            if (r != OpenResult::Ok) return Abandon(r);
            std::string mode;
            rc = Pragma("PRAGMA journal_mode=WAL", &mode);
            if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
            if (mode != "wal")
                StoreWarn("store " + name + " could not use a WAL journal (mode \"" + mode + "\")");
            rc = Pragma("PRAGMA synchronous=FULL", nullptr);
            if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
            if (sqlite3_db_readonly(db_, "main") == 1)
                StoreWarn("store " + name + " is read-only; changes will not be saved");
        }
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));

        // A database of some other shape under our table name fails here.
        struct { sqlite3_stmt** st; const char* sql; } stmts[] = {
            {&get_, "SELECT kind, value FROM prefs WHERE key=?1"},
            {&set_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
            {&has_, "SELECT 1 FROM prefs WHERE key=?1"},
            {&del_, "DELETE FROM prefs WHERE key=?1"},
            {&delAll_, "DELETE FROM prefs"},
            {&keys_, "SELECT key FROM prefs ORDER BY key"},
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        for (auto& s : stmts) {
            rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
            if (rc != SQLITE_OK) {
                reason = std::string("unexpected layout: ") + sqlite3_errmsg(db_);
                return Abandon(OpenResult::Corrupt);
            }
        }
        return OpenResult::Ok;
    }

    // Closes without folding the write-ahead log into the main file, so a file about to be
    // moved aside keeps the bytes it had.
    void CloseUntouched() {
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
    }

    void Close() {
        if (!db_) return;
        if (batchDepth_ > 0 && !sqlite3_get_autocommit(db_)) {
            StoreWarn("store closed inside a batch; committing it");
            Step(commit_, "commit");
        }
        batchDepth_ = 0;
        for (sqlite3_stmt** st : {&get_, &set_, &has_, &del_, &delAll_, &keys_, &begin_,
                                  &commit_, &rollback_}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    // False only when even a memory database could not be had; every call is then a no-op.
    bool usable() const { return set_ != nullptr; }

    // Steps the looked-up row of key; returns the statement positioned on it or nullptr.
    sqlite3_stmt* Find(const std::string& key) const {
        if (!usable()) return nullptr;
        BindKey(get_, key);
        int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) return get_;
        if (rc != SQLITE_DONE) Report(rc, "read", &key);
        sqlite3_reset(get_);
        return nullptr;
    }
    void Done(sqlite3_stmt* st) const { sqlite3_reset(st); }

    // The write statement with key and kind bound; the caller binds the value (?3) and calls
    // FinishSet.
    sqlite3_stmt* StartSet(const std::string& key, int kind) {
        BindKey(set_, key);
        sqlite3_bind_int(set_, 2, kind);
        return set_;
    }
    void FinishSet(const std::string& key) {
        Step(set_, "write", &key);
        sqlite3_clear_bindings(set_);
    }

    bool Has(const std::string& key) const {
        if (!usable()) return false;
        BindKey(has_, key);
        int rc = sqlite3_step(has_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report(rc, "lookup", &key);
        sqlite3_reset(has_);
        return rc == SQLITE_ROW;
    }

    void Delete(const std::string& key) {
        if (!usable()) return;
        BindKey(del_, key);
        Step(del_, "delete", &key);
    }

    void DeleteAll() {
        if (usable()) Step(delAll_, "delete of every key");
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        if (!usable()) return out;
        int rc;
        while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
            out.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
        }
        if (rc != SQLITE_DONE) Report(rc, "key listing");
        sqlite3_reset(keys_);
        return out;
    }

    // A consistent copy of the whole database in a new file.
    bool CopyTo(const std::string& to) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
            rc = sqlite3_step(st);
        }
        if (rc != SQLITE_DONE) Report(rc, "copy");
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

    void BeginBatch() {
        if (batchDepth_++ > 0 || !usable()) return;
        Step(begin_, "batch start");
    }

    void EndBatch() {
        if (batchDepth_ == 0 || --batchDepth_ > 0 || !usable()) return;
        if (sqlite3_get_autocommit(db_)) {
            // The engine already rolled the transaction back after an error (or it never began).
            StoreError("batch ended without an open transaction; its earlier writes may be lost");
            return;
        }
        if (!Step(commit_, "batch commit") && !sqlite3_get_autocommit(db_)) {
            StoreError("rolling the batch back");
            Step(rollback_, "batch rollback");
        }
    }

private:
    OpenResult Fail(int rc, std::string& reason) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (reason.empty()) reason = sqlite3_errstr(rc);
        return IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }

    OpenResult Abandon(OpenResult r) {
        CloseUntouched();
        return r;
    }

    OpenResult QuickCheck(std::string& reason) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            return Fail(rc, reason);
        }
        std::string first;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (first.empty()) first = text ? text : "?";
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return Fail(rc, reason);
        if (first != "ok") {
            reason = "quick check: " + first;
            return OpenResult::Corrupt;
        }
        return OpenResult::Ok;
    }

    // A table of our name must have our columns; a file without it gets a new table.
    OpenResult CheckLayout(std::string& reason) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid",
                                    -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            return Fail(rc, reason);
        }
        std::string columns;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            columns += std::string(columns.empty() ? "" : ",") + (text ? text : "");
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return Fail(rc, reason);
        if (!columns.empty() && columns != "key,kind,value") {
            reason = "unexpected layout: prefs(" + columns + ")";
            return OpenResult::Corrupt;
        }
        return OpenResult::Ok;
    }

    int Pragma(const char* sql, std::string* result) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                if (result) {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    *result = text ? text : "";
                }
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return rc;
    }

    static void BindKey(sqlite3_stmt* st, const std::string& key) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }

    bool Step(sqlite3_stmt* st, const char* what, const std::string* key = nullptr) {
        int rc = sqlite3_step(st);
        bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) Report(rc, what, key);
        sqlite3_reset(st);
        return ok;
    }

    void Report(int rc, const char* what, const std::string* key = nullptr) const {
        std::string msg = std::string("store ") + what;
        if (key) msg += " of \"" + *key + "\"";
        StoreError(msg + " failed: " + sqlite3_errmsg(db_) + " (" + std::to_string(rc) + ")");
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* delAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int batchDepth_ = 0;
};

namespace {

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// A name next to path that nothing uses yet, companions included.
std::string FreeAsideName(const std::string& path, const char* tag = "corrupt") {
    std::string base = path + "." + tag + "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0;; ++n) {
        std::string cand = n == 0 ? base : base + "-" + std::to_string(n);
        if (!Exists(cand) && !Exists(cand + "-wal") && !Exists(cand + "-shm")) return cand;
    }
}

bool MoveAside(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    StoreError("could not move " + from + " to " + to + ": " + std::strerror(errno));
    return false;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenMemory() {
    std::unique_ptr<PrefStore> s(new PrefStore());
    s->impl_ = std::make_unique<PrefBackend>();
    std::string reason;
    if (s->impl_->Open("", true, reason) != OpenResult::Ok)
        StoreError("in-memory store failed to open: " + reason);
    return s;
}

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::string& path) {
    auto fallback = [&](const std::string& why) {
        StoreError("cannot use store " + path + " (" + why + "); keeping preferences in memory only");
        return OpenMemory();
    };

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return fallback("cannot create folder " + parent.string() + ": " + ec.message());
    }

    // One game per save: a second one on the same file runs on memory and writes nothing.
    bool held = false;
    auto lock = FileLock::Take(path + ".lock", held);
    if (held) {
        StoreError("store " + path + " is in use by another game (its lock " + path +
                   ".lock is held); this game keeps its save in memory and will not write " + path);
        auto mem = OpenMemory();
        mem->inUseElsewhere_ = true;
        return mem;
    }

    std::unique_ptr<PrefStore> s(new PrefStore());
    s->impl_ = std::make_unique<PrefBackend>();
    s->path_ = path;
    s->lock_ = std::move(lock);
    std::string reason;
    OpenResult r = s->impl_->Open(path, false, reason);
    if (r == OpenResult::Ok) {
        s->keysAtOpen_ = s->impl_->Keys().size();
        return s;
    }
    if (r == OpenResult::Failed) return fallback(reason);

    // Not a usable database: keep its bytes next to it and start over.
    std::string aside = FreeAsideName(path);
    if (!MoveAside(path, aside)) return fallback("damaged and could not be moved aside");
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = path + suffix;
        if (Exists(companion)) MoveAside(companion, aside + suffix);
    }
    StoreWarn("store " + path + " is not a usable database (" + reason + "); moved it to " + aside +
              " and started a fresh store");
    s->quarantined_ = aside;
    r = s->impl_->Open(path, false, reason);
    if (r != OpenResult::Ok) {
        auto mem = fallback(reason);
        mem->quarantined_ = aside;
        return mem;
    }
    return s;
}

PrefStore::~PrefStore() {
    impl_.reset();  // the file is closed before its lock is let go
    lock_.reset();
}

std::string PrefStore::CopyAside(const char* tag) {
    if (path_.empty() || !impl_->usable()) return "";
    std::string to = FreeAsideName(path_, tag);
    if (!impl_->CopyTo(to)) {
        StoreError("could not copy store " + path_ + " to " + to);
        return "";
    }
    return to;
}

// A stored value that is not of the kind read is outside input: logged with its key.
static void Mistyped(const std::string& key, sqlite3_stmt* row, const char* wanted, const std::string& def) {
    int kind = sqlite3_column_int(row, 0);
    StoreWarn("\"" + key + "\" holds " + DescribeValue(row) + ", marked as " + KindName(kind) + " (kind " +
              std::to_string(kind) + "), not " + wanted + "; reading " + def);
}

int PrefStore::GetInt(const std::string& key, int def) const {
    sqlite3_stmt* row = impl_->Find(key);
    if (!row) return def;
    int out = def;
    if (sqlite3_column_int(row, 0) == kInt && sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 1);
        if (v >= INT_MIN && v <= INT_MAX)
            out = static_cast<int>(v);
        else
            StoreWarn("\"" + key + "\" holds " + std::to_string(v) + ", beyond the integer range; reading " +
                      std::to_string(def));
    } else {
        Mistyped(key, row, "an integer", std::to_string(def));
    }
    impl_->Done(row);
    return out;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    sqlite3_stmt* row = impl_->Find(key);
    if (!row) return def;
    std::string out = def;
    int type = sqlite3_column_type(row, 1);
    if (sqlite3_column_int(row, 0) == kString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
        auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
        int n = sqlite3_column_bytes(row, 1);
        out.assign(bytes ? bytes : "", bytes ? static_cast<size_t>(n) : 0);
    } else {
        Mistyped(key, row, "a text", "\"" + def + "\"");
    }
    impl_->Done(row);
    return out;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    sqlite3_stmt* row = impl_->Find(key);
    if (!row) return def;
    float out = def;
    int kind = sqlite3_column_int(row, 0);
    int type = sqlite3_column_type(row, 1);
    if ((kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) ||
        (kind == kInt && type == SQLITE_INTEGER))
        out = static_cast<float>(sqlite3_column_double(row, 1));
    else
        Mistyped(key, row, "a number", std::to_string(def));
    impl_->Done(row);
    return out;
}

void PrefStore::SetInt(const std::string& key, int value) {
    if (!impl_->usable()) return;
    sqlite3_bind_int(impl_->StartSet(key, kInt), 3, value);
    impl_->FinishSet(key);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    if (!impl_->usable()) return;
    // Kept as raw bytes: callers store binary encodings in strings.
    sqlite3_bind_blob(impl_->StartSet(key, kString), 3, value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    impl_->FinishSet(key);
}

void PrefStore::SetFloat(const std::string& key, float value) {
    if (!impl_->usable()) return;
    sqlite3_bind_double(impl_->StartSet(key, kFloat), 3, value);
    impl_->FinishSet(key);
}

bool PrefStore::HasKey(const std::string& key) const { return impl_->Has(key); }
void PrefStore::DeleteKey(const std::string& key) { impl_->Delete(key); }
void PrefStore::DeleteAll() { impl_->DeleteAll(); }
std::vector<std::string> PrefStore::Keys() const { return impl_->Keys(); }

PrefStore::Batch::Batch(PrefStore& s) : store_(s) { store_.impl_->BeginBatch(); }
PrefStore::Batch::~Batch() { store_.impl_->EndBatch(); }

// ---- Prefs ----

namespace {
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
std::string& DataDirOverride() {
    static std::string dir;
    return dir;
}
bool& NoDataDir() {
    static bool none = false;
    return none;
}
}  // namespace

PrefStore& Prefs::Get() {
    auto& s = Installed();
    if (!s) s = PrefStore::OpenMemory();
    return *s;
}

void Prefs::Set(std::unique_ptr<PrefStore> store) { Installed() = std::move(store); }

std::unique_ptr<PrefStore> Prefs::Release() { return std::move(Installed()); }

void Prefs::SetDataDir(const std::string& dir) { DataDirOverride() = dir; }

void Prefs::SetNoDataDir(bool none) { NoDataDir() = none; }

std::string Prefs::DataDir() {
    if (NoDataDir()) return "";
    std::string dir = DataDirOverride();
    if (dir.empty()) {
        char* p = SDL_GetPrefPath("AuraDuel", "AuraDuel");
        if (!p) {
            StoreError(std::string("no per-user data folder: ") + SDL_GetError());
            return "";
        }
        dir = p;
        SDL_free(p);
    }
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        StoreError("cannot create data folder " + dir + ": " + ec.message());
        return "";
    }
    return dir;
}

}  // namespace ae

namespace ae {

void Prefs::OpenForRun(bool headless, const std::string& dataDir) {
    if (!dataDir.empty()) SetDataDir(dataDir);
    SetNoDataDir(headless && dataDir.empty());
    if (headless && dataDir.empty()) {
        Log::Info("Headless run without --data-dir: preferences are kept in memory only");
        Set(PrefStore::OpenMemory());
        return;
    }
    std::string dir = DataDir();
    if (dir.empty()) {
        Log::Warn("No data folder: preferences are kept in memory only");
        Set(PrefStore::OpenMemory());
        return;
    }
    Set(PrefStore::OpenFile(dir + "/prefs.db"));
}

}  // namespace ae
