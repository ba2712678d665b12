#include "engine/store/pref_store.h"

#include "engine/core/log.h"
#include "engine/store/file_lock.h"

#include <sqlite3.h>
#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>  // rename
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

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

struct PrefStore::Write {
    enum What { Int, Text, Float, Delete, DeleteAll } what;
    const std::string* key = nullptr;  // nullptr for DeleteAll
    int i = 0;
    double f = 0;
    const std::string* text = nullptr;
};

class PrefBackend {
public:
    enum class Mode { Memory, ReadWrite, ReadOnly };

    ~PrefBackend() { Close(); }

    // Opens the database at name (ignored for memory) and readies it for use. On failure the
    // connection is closed again and reason tells why. A read-only connection is only read
    // whole (CopyRowsTo).
    OpenResult Open(const std::string& name, Mode mode, std::string& reason) {
        int flags = SQLITE_OPEN_NOMUTEX;
        flags |= mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (mode == Mode::Memory) flags |= SQLITE_OPEN_MEMORY;
        // Read-only, a file with no log or journal beside it is read as it stands, which makes no
        // file (an index for a write-ahead log) and takes no lock.
        const bool asItStands = mode == Mode::ReadOnly && !HasContent(name + "-wal") && !HasContent(name + "-journal");
        int rc = asItStands ? sqlite3_open_v2(("file:" + UriPath(name) + "?immutable=1").c_str(), &db_,
                                              flags | SQLITE_OPEN_URI, nullptr)
                            : sqlite3_open_v2(mode == Mode::Memory ? ":memory:" : name.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);

        if (mode != Mode::Memory) {
            // The first read of the file tells a foreign or damaged header apart.
            OpenResult r = QuickCheck(reason);
            if (r == OpenResult::Failed && mode == Mode::ReadOnly && !asItStands &&
                ((lastRc_ & 0xff) == SQLITE_CANTOPEN || (lastRc_ & 0xff) == SQLITE_READONLY)) {
                // A save left in write-ahead mode cannot be read where its index cannot be made
                // (a read-only folder); read as it stands, it still can.
                sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                Close();
                rc = sqlite3_open_v2(("file:" + UriPath(name) + "?immutable=1").c_str(), &db_,
                                     flags | SQLITE_OPEN_URI, nullptr);
                if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
                sqlite3_extended_result_codes(db_, 1);
                r = QuickCheck(reason);
            }
            if (r == OpenResult::Ok) r = CheckLayout(reason);  // before anything writes
            if (r != OpenResult::Ok) return Abandon(r);
            if (mode == Mode::ReadOnly) return OpenResult::Ok;
            if (sqlite3_db_readonly(db_, "main") == 1) {
                reason = "the file cannot be written";
                lastRc_ = SQLITE_READONLY;
                return Abandon(OpenResult::Failed);
            }
            // A rollback journal lives only while a change is being committed, so no leftover
            // log of this file can ever be applied to another one put in its place; and a file
            // moved or replaced while open refuses every change (SQLITE_READONLY_DBMOVED).
            std::string journal;
            rc = Pragma("PRAGMA journal_mode=DELETE", &journal);
            if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
            if (journal != "delete")
                StoreWarn("store " + name + " kept its journal mode \"" + journal + "\"");
            rc = Pragma("PRAGMA synchronous=FULL", nullptr);
            if (rc != SQLITE_OK) return Abandon(Fail(rc, reason));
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
        if (mode == Mode::Memory) {
            // The memory copy lives for the run and is never committed: it is one transaction
            // from open to close, and its changes never count as commits.
            rc = sqlite3_step(begin_);
            sqlite3_reset(begin_);
            if (rc != SQLITE_DONE) return Abandon(Fail(rc, reason));
            memory_ = true;
        }
        return OpenResult::Ok;
    }

    void Close() {
        if (!db_) return;
        RollbackIfOpen();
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
    // The code of the last failure, and its message.
    int lastRc() const { return lastRc_; }
    std::string Message(int rc) const {
        return std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
    }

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

    // One change; SQLITE_OK or the failure's code (not logged).
    int Apply(const PrefStore::Write& w) {
        if (!usable()) return SQLITE_MISUSE;
        sqlite3_stmt* st = nullptr;
        switch (w.what) {
        case PrefStore::Write::DeleteAll:
            return Step(delAll_);
        case PrefStore::Write::Delete:
            BindKey(del_, *w.key);
            return Step(del_);
        case PrefStore::Write::Int:
            st = Bound(*w.key, kInt);
            sqlite3_bind_int(st, 3, w.i);
            break;
        case PrefStore::Write::Float:
            st = Bound(*w.key, kFloat);
            sqlite3_bind_double(st, 3, w.f);
            break;
        case PrefStore::Write::Text:
            st = Bound(*w.key, kString);
            // Kept as raw bytes: callers store binary encodings in strings.
            sqlite3_bind_blob(st, 3, w.text->data(), static_cast<int>(w.text->size()), SQLITE_STATIC);
            break;
        }
        int rc = Step(st);
        sqlite3_clear_bindings(st);
        return rc;
    }

    bool Has(const std::string& key) const {
        if (!usable()) return false;
        BindKey(has_, key);
        int rc = sqlite3_step(has_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report(rc, "lookup", &key);
        sqlite3_reset(has_);
        return rc == SQLITE_ROW;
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

    // Every row, kinds and values exactly as stored, into to, in one transaction of to; with
    // replace, to's rows are dropped first. SQLITE_OK or the failure's code (to is then as it
    // was). A file without our table has no rows.
    int CopyRowsTo(PrefBackend& to, bool replace, std::size_t* rows = nullptr) {
        if (!db_ || !to.usable()) return SQLITE_MISUSE;
        sqlite3_stmt* all = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(all);
            if (!HasTable()) return SQLITE_OK;
            return lastRc_ = rc;
        }
        std::size_t n = 0;
        rc = to.Begin();
        if (rc == SQLITE_OK && replace) rc = to.Step(to.delAll_);
        while (rc == SQLITE_OK) {
            int step = sqlite3_step(all);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) {
                rc = lastRc_ = step;
                break;
            }
            sqlite3_bind_value(to.set_, 1, sqlite3_column_value(all, 0));
            sqlite3_bind_value(to.set_, 2, sqlite3_column_value(all, 1));
            sqlite3_bind_value(to.set_, 3, sqlite3_column_value(all, 2));
            rc = to.Step(to.set_);
            sqlite3_clear_bindings(to.set_);
            ++n;
        }
        sqlite3_finalize(all);
        if (rc == SQLITE_OK) rc = to.Commit();
        if (rc != SQLITE_OK) to.RollbackIfOpen();
        if (rows) *rows = n;
        return rc;
    }

    // Transactions of a file; a memory copy is always inside its own.
    int Begin() { return memory_ ? SQLITE_OK : Step(begin_); }
    int Commit() { return memory_ ? SQLITE_OK : Step(commit_); }
    void RollbackIfOpen() {
        if (db_ && rollback_ && !memory_ && !sqlite3_get_autocommit(db_)) Step(rollback_);
    }

private:
    OpenResult Fail(int rc, std::string& reason) {
        lastRc_ = db_ ? sqlite3_extended_errcode(db_) : rc;
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (reason.empty()) reason = sqlite3_errstr(rc);
        return IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }

    // Closes without folding a write-ahead log into the main file, so a file about to be moved
    // aside keeps the bytes it had.
    OpenResult Abandon(OpenResult r) {
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        return r;
    }

    static bool HasContent(const std::string& path) {
        std::error_code ec;
        return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
    }

    // A path as the file part of an SQLite URI.
    static std::string UriPath(const std::string& path) {
        std::string out;
        for (unsigned char c : path) {
            if (std::isalnum(c) || std::strchr("/-._~", c)) {
                out += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        return out;
    }

    bool HasTable() {
        sqlite3_stmt* st = nullptr;
        bool found = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE name='prefs'", -1, &st, nullptr) ==
                         SQLITE_OK &&
                     sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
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

    sqlite3_stmt* Bound(const std::string& key, int kind) {
        BindKey(set_, key);
        sqlite3_bind_int(set_, 2, kind);
        return set_;
    }

    // SQLITE_OK, or the extended code of the failure (kept as lastRc).
    int Step(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return SQLITE_OK;
        return lastRc_ = sqlite3_extended_errcode(db_);
    }

    void Report(int rc, const char* what, const std::string* key = nullptr) const {
        std::string msg = std::string("store ") + what;
        if (key) msg += " of \"" + *key + "\"";
        StoreError(msg + " failed: " + Message(rc));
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
    int lastRc_ = SQLITE_OK;
    bool memory_ = false;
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
        if (!Exists(cand) && !Exists(cand + "-wal") && !Exists(cand + "-shm") && !Exists(cand + "-journal"))
            return cand;
    }
}

bool MoveAside(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    StoreError("could not move " + from + " to " + to + ": " + std::strerror(errno));
    return false;
}

// The file the lock is taken on: the database itself, so that no second game can lose it. On
// Windows a file open without sharing cannot be opened again (nor deleted) at all, so the lock
// there is a file of its own.
std::string LockPath(const std::string& path) {
#ifdef _WIN32
    return path + ".lock";
#else
    return path;
#endif
}

// A folder this process may make files in (a read-only mount refuses even the superuser).
bool FolderWritable(const fs::path& dir) {
    std::string d = dir.empty() ? "." : dir.string();
#ifdef _WIN32
    std::error_code ec;
    return fs::is_directory(d, ec);
#else
    return ::access(d.c_str(), W_OK | X_OK) == 0;
#endif
}

// The file as last committed, into a new database file at to, through a connection of its own
// (this also works while the store's own connection is inside a transaction).
bool CopyCommitted(const std::string& from, const std::string& to, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(from.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &st, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
        rc = sqlite3_step(st);
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ok) {
        std::error_code ec;
        fs::remove(to, ec);  // a partial copy holds nothing worth keeping
    }
    return ok;
}

std::unique_ptr<PrefBackend> NewMemory() {
    auto mem = std::make_unique<PrefBackend>();
    std::string reason;
    if (mem->Open("", PrefBackend::Mode::Memory, reason) != OpenResult::Ok)
        StoreError("in-memory store failed to open: " + reason);
    return mem;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenMemory() {
    std::unique_ptr<PrefStore> s(new PrefStore());
    s->mem_ = NewMemory();
    return s;
}

std::unique_ptr<PrefStore> PrefStore::OpenUnsaved(Notice why) {
    auto s = OpenMemory();
    s->notice_ = why;
    return s;
}

std::unique_ptr<PrefStore> PrefStore::OpenFileReadOnly(const std::string& path) {
    std::unique_ptr<PrefStore> s(new PrefStore());
    s->mem_ = NewMemory();
    s->path_ = path;
    s->notice_ = Notice::ReadOnly;
    if (!Exists(path)) {
        StoreError("no save at " + path + ", and none can be made there; this run's progress is kept in memory only");
        return s;
    }
    PrefBackend file;
    std::string reason;
    OpenResult r = file.Open(path, PrefBackend::Mode::ReadOnly, reason);
    if (r == OpenResult::Ok) {
        int rc = file.CopyRowsTo(*s->mem_, false, &s->keysAtOpen_);
        if (rc == SQLITE_OK) {
            StoreWarn("store " + path + " cannot be written; its " + std::to_string(s->keysAtOpen_) +
                      " values are read into memory, and this run's progress will not be saved");
            return s;
        }
        reason = file.Message(rc);
        r = OpenResult::Failed;
    }
    StoreError("store " + path + " cannot be written, and it cannot be read either (" + reason + (r == OpenResult::Corrupt ? "; it is left as it is" : "") +
               "); this run's progress is kept in memory only");
    s->keysAtOpen_ = 0;
    return s;
}

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::string& path) {
    auto fallback = [&](const std::string& why) {
        StoreError("cannot use store " + path + " (" + why + "); keeping preferences in memory only");
        return OpenUnsaved(Notice::Unavailable);
    };
    auto inUse = [&]() {
        StoreError("store " + path + " is in use by another game (it is locked); this game keeps its save in memory and will not write " + path);
        return OpenUnsaved(Notice::InUseElsewhere);
    };

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) return fallback("cannot create folder " + parent.string() + ": " + ec.message());
    }
    if (!FolderWritable(parent)) return OpenFileReadOnly(path);

    // One game per save: a second one on the same file runs on memory and writes nothing.
    FileLock::Result taken;
    auto lock = FileLock::Take(LockPath(path), true, taken);
    if (taken == FileLock::Result::Held) return inUse();
    if (taken == FileLock::Result::Denied) return OpenFileReadOnly(path);
    if (!lock) return fallback("it cannot be locked");

    std::unique_ptr<PrefStore> s(new PrefStore());
    s->mem_ = NewMemory();
    s->file_ = std::make_unique<PrefBackend>();
    s->path_ = path;
    s->lock_ = std::move(lock);
    std::string reason;
    OpenResult r = s->file_->Open(path, PrefBackend::Mode::ReadWrite, reason);
    if (r == OpenResult::Corrupt) {
        // Not a usable database: keep its bytes next to it and start over.
        std::string aside = FreeAsideName(path);
        if (!MoveAside(path, aside)) return fallback("damaged and could not be moved aside");
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::string companion = path + suffix;
            if (Exists(companion)) MoveAside(companion, aside + suffix);
        }
        StoreWarn("store " + path + " is not a usable database (" + reason + "); moved it to " + aside +
                  " and started a fresh store");
        if (LockPath(path) == path) {
            // The lock went aside with the file: the new one is locked before it is used.
            s->lock_ = FileLock::Take(path, true, taken);
            if (!s->lock_) {
                auto mem = taken == FileLock::Result::Held ? inUse() : fallback("its new file cannot be locked");
                mem->quarantined_ = aside;
                return mem;
            }
        }
        s->quarantined_ = aside;
        r = s->file_->Open(path, PrefBackend::Mode::ReadWrite, reason);
    }
    if (r == OpenResult::Ok) {
        int rc = s->file_->CopyRowsTo(*s->mem_, false, &s->keysAtOpen_);
        if (rc == SQLITE_OK) return s;
        reason = s->file_->Message(rc);
    } else if ((s->file_->lastRc() & 0xff) == SQLITE_READONLY || (s->file_->lastRc() & 0xff) == SQLITE_CANTOPEN) {
        std::string quarantined = s->quarantined_;
        s.reset();  // the lock is let go before the file is read
        auto ro = OpenFileReadOnly(path);
        ro->quarantined_ = quarantined;
        return ro;
    }
    std::string quarantined = s->quarantined_;
    s.reset();
    auto mem = fallback(reason);
    mem->quarantined_ = quarantined;
    return mem;
}

PrefStore::~PrefStore() {
    if (batchDepth_ > 0) {
        StoreWarn("store closed inside a batch; committing it");
        batchDepth_ = 1;
        EndBatch();
    }
    if (behind_ && !RetryPendingWrites())
        StoreError("could not write " + path_ + " before closing; the changes held in memory since the failed write are lost");
    file_.reset();  // the file is closed before its lock is let go
    lock_.reset();
    mem_.reset();
}

std::string PrefStore::CopyAside(const char* tag) {
    if (!file_) return "";
    std::string to = FreeAsideName(path_, tag);
    std::string why;
    if (!CopyCommitted(path_, to, why)) {
        StoreError("could not copy store " + path_ + " to " + to + ": " + why);
        return "";
    }
    // The copy holds every value this run has not changed, the unreadable ones included.
    unreadable_.clear();
    copyOwed_ = false;
    if (damagedCopy_.empty()) damagedCopy_ = to;
    return to;
}

void PrefStore::MarkUnreadable(const std::string& key) const {
    if (!written_.count(key)) unreadable_.insert(key);
}

bool PrefStore::ReplacesUnreadable(const Write& w) const {
    return w.key ? unreadable_.count(*w.key) > 0 : !unreadable_.empty();
}

bool PrefStore::KeepDamagedCopy() {
    std::string keys;
    for (const auto& k : unreadable_) keys += (keys.empty() ? "\"" : ", \"") + k + "\"";
    std::string copy = CopyAside("damaged-value");
    if (copy.empty()) return false;
    damagedCopy_ = copy;
    StoreWarn("copied " + path_ + " to " + copy + " before replacing what could not be read" +
              (keys.empty() ? "" : " (" + keys + ")"));
    return true;
}

bool PrefStore::StillOurs() {
    if (!lock_ || lock_->Names(path_)) return true;
    Detach("the file was replaced or deleted while the game ran");
    return false;
}

void PrefStore::Failed(int rc, const std::string& what) {
    if (rc == SQLITE_READONLY_DBMOVED) {
        Detach("the file was moved or replaced while the game ran");
        return;
    }
    FallBehind(what + " failed: " + file_->Message(rc));
}

void PrefStore::FallBehind(const std::string& why) {
    file_->RollbackIfOpen();
    fileBatch_ = false;
    behind_ = true;
    notice_ = Notice::WriteFailing;
    StoreError("cannot write " + path_ + " (" + why +
               "); the game goes on with its progress in memory and writes it again later");
}

void PrefStore::Detach(const std::string& why) {
    StoreError("store " + path_ + ": " + why + "; this game goes on in memory and writes nothing more, so as not to write into or over the file now there");
    file_.reset();  // rolls back an open transaction on the old file; nothing is left by the path
    lock_.reset();
    fileBatch_ = false;
    behind_ = false;
    copyOwed_ = false;
    notice_ = Notice::Replaced;
}

bool PrefStore::RetryPendingWrites() {
    if (!file_) return false;
    if (batchDepth_ > 0) return !behind_;
    if (!StillOurs()) return false;  // a file replaced while nothing was written is noticed here too
    if (!behind_) return true;
    if (copyOwed_ && damagedCopy_.empty()) {
        std::string copy = FreeAsideName(path_, "damaged-value");
        std::string why;
        if (!CopyCommitted(path_, copy, why)) return false;
        damagedCopy_ = copy;
        StoreWarn("copied " + path_ + " to " + copy + " before replacing what could not be read");
    }
    std::size_t rows = 0;
    int rc = mem_->CopyRowsTo(*file_, true, &rows);
    if (rc == SQLITE_READONLY_DBMOVED) {
        Detach("the file was moved or replaced while the game ran");
        return false;
    }
    if (rc != SQLITE_OK) {
        Log::Debug("prefs: writing " + path_ + " again failed: " + file_->Message(rc));
        return false;
    }
    behind_ = false;
    copyOwed_ = false;
    notice_ = Notice::None;
    StoreWarn("wrote the " + std::to_string(rows) + " values held in memory to " + path_ + "; saving as usual again");
    return true;
}

void PrefStore::Persist(const Write& w) {
    if (w.key) written_.insert(*w.key);
    if (!file_) return;
    const bool replaces = ReplacesUnreadable(w) && damagedCopy_.empty();
    if (behind_) {
        copyOwed_ |= replaces;
        return;
    }
    if (replaces && !KeepDamagedCopy()) {
        copyOwed_ = true;
        FallBehind("no copy of it could be kept before replacing a value it held that could not be read");
        return;
    }
    if (w.key) unreadable_.erase(*w.key); else unreadable_.clear();
    if (batchDepth_ == 0 && !StillOurs()) return;
    int rc = file_->Apply(w);
    if (rc != SQLITE_OK) Failed(rc, w.key ? "the write of \"" + *w.key + "\"" : std::string("the delete of every key"));
}

// A stored value that is not of the kind read is outside input: logged with its key.
static void Mistyped(const std::string& key, sqlite3_stmt* row, const char* wanted, const std::string& def) {
    int kind = sqlite3_column_int(row, 0);
    StoreWarn("\"" + key + "\" holds " + DescribeValue(row) + ", marked as " + KindName(kind) + " (kind " +
              std::to_string(kind) + "), not " + wanted + "; reading " + def);
}

int PrefStore::GetInt(const std::string& key, int def) const {
    sqlite3_stmt* row = mem_->Find(key);
    if (!row) return def;
    int out = def;
    if (sqlite3_column_int(row, 0) == kInt && sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 1);
        if (v >= INT_MIN && v <= INT_MAX) {
            out = static_cast<int>(v);
        } else {
            StoreWarn("\"" + key + "\" holds " + std::to_string(v) + ", beyond the integer range; reading " +
                      std::to_string(def));
            MarkUnreadable(key);
        }
    } else {
        Mistyped(key, row, "an integer", std::to_string(def));
        MarkUnreadable(key);
    }
    mem_->Done(row);
    return out;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    sqlite3_stmt* row = mem_->Find(key);
    if (!row) return def;
    std::string out = def;
    int type = sqlite3_column_type(row, 1);
    if (sqlite3_column_int(row, 0) == kString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
        auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
        int n = sqlite3_column_bytes(row, 1);
        out.assign(bytes ? bytes : "", bytes ? static_cast<size_t>(n) : 0);
    } else {
        Mistyped(key, row, "a text", "\"" + def + "\"");
        MarkUnreadable(key);
    }
    mem_->Done(row);
    return out;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    sqlite3_stmt* row = mem_->Find(key);
    if (!row) return def;
    float out = def;
    int kind = sqlite3_column_int(row, 0);
    int type = sqlite3_column_type(row, 1);
    if ((kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) ||
        (kind == kInt && type == SQLITE_INTEGER)) {
        out = static_cast<float>(sqlite3_column_double(row, 1));
    } else {
        Mistyped(key, row, "a number", std::to_string(def));
        MarkUnreadable(key);
    }
    mem_->Done(row);
    return out;
}

namespace {
void Kept(PrefBackend& mem, int rc, const std::string* key) {
    if (rc != SQLITE_OK)
        StoreError((key ? "store write of \"" + *key + "\"" : std::string("store delete of every key")) +
                   " failed in memory: " + mem.Message(rc));
}
}  // namespace

void PrefStore::SetInt(const std::string& key, int value) {
    Write w{Write::Int, &key, value};
    Kept(*mem_, mem_->Apply(w), &key);
    Persist(w);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write w{Write::Text, &key};
    w.text = &value;
    Kept(*mem_, mem_->Apply(w), &key);
    Persist(w);
}

void PrefStore::SetFloat(const std::string& key, float value) {
    Write w{Write::Float, &key};
    w.f = value;
    Kept(*mem_, mem_->Apply(w), &key);
    Persist(w);
}

bool PrefStore::HasKey(const std::string& key) const { return mem_->Has(key); }

void PrefStore::DeleteKey(const std::string& key) {
    Write w{Write::Delete, &key};
    Kept(*mem_, mem_->Apply(w), &key);
    Persist(w);
}

void PrefStore::DeleteAll() {
    Write w{Write::DeleteAll};
    Kept(*mem_, mem_->Apply(w), nullptr);
    Persist(w);
}

std::vector<std::string> PrefStore::Keys() const { return mem_->Keys(); }

void PrefStore::BeginBatch() {
    if (batchDepth_++ > 0 || !file_ || behind_ || !StillOurs()) return;
    int rc = file_->Begin();
    if (rc != SQLITE_OK) {
        Failed(rc, "the start of a batch");
        return;
    }
    fileBatch_ = true;
}

void PrefStore::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !fileBatch_) return;
    fileBatch_ = false;
    int rc = file_->Commit();
    if (rc != SQLITE_OK) Failed(rc, "the commit of a batch");
}

PrefStore::Batch::Batch(PrefStore& s) : store_(s) { store_.BeginBatch(); }
PrefStore::Batch::~Batch() { store_.EndBatch(); }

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
        Set(PrefStore::OpenUnsaved(PrefStore::Notice::Unavailable));
        return;
    }
    Set(PrefStore::OpenFile(dir + "/prefs.db"));
}

}  // namespace ae
