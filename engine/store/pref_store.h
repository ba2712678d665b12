#pragma once
// The on-device preference store: integers and text by key, write-through.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ae {

class PrefBackend;
class FileLock;

class PrefStore {
public:
    // Why this run's progress is not being kept in the file, for the player to be told.
    enum class Notice {
        None,
        InUseElsewhere,  // another game holds the save: this one plays on an empty save in memory
        ReadOnly,        // the save can be read but not written: played in memory, nothing written
        Unavailable,     // no save could be opened at all: played in memory
        WriteFailing,    // writes fail (a full disk): kept in memory and written again later
        Replaced,        // the file was replaced or deleted while the game ran: no more writes
    };

    // Opens (or creates) the SQLite store at path; every value is then read from memory, and
    // every change is also committed to the file at once. A file that is not a database or
    // fails its quick check is renamed aside and a fresh store starts; both paths are logged.
    // Never null: when the file cannot be written (a read-only folder or file) its values are
    // read into memory and nothing is written; when it cannot be used at all the store lives
    // in memory. While the store lives the file itself is locked; a second store on a locked
    // file lives in memory, logged, and writes nothing to the file.
    static std::unique_ptr<PrefStore> OpenFile(const std::string& path);
    // The same save read into memory only: the file is never written (what a read-only folder
    // gets).
    static std::unique_ptr<PrefStore> OpenFileReadOnly(const std::string& path);
    // A store that lives in memory only (tests, headless runs without a data folder).
    static std::unique_ptr<PrefStore> OpenMemory();
    // The same for a run whose save cannot be kept, with why, for the player to be told.
    static std::unique_ptr<PrefStore> OpenUnsaved(Notice why);
    // Writes what a failing disk held back one last time, then closes.
    ~PrefStore();

    // A stored value of another kind, or an integer beyond int, reads as def and is logged
    // with its key and the stored value.
    int GetInt(const std::string& key, int def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Commits every set made while it lives in one transaction (nested scopes join the outer one).
    class Batch {
    public:
        explicit Batch(PrefStore& s);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    private:
        PrefStore& store_;
    };

    // The file of the save; empty for a memory store and for a game whose save is in use.
    const std::string& path() const { return path_; }
    // Where a corrupt file was moved, empty when the open was clean.
    const std::string& quarantinedPath() const { return quarantined_; }
    // How many keys the store held when it was opened (0 for a new or memory store).
    std::size_t keysAtOpen() const { return keysAtOpen_; }
    // True for the memory store of a game that found its file locked by another.
    bool inUseElsewhere() const { return notice_ == Notice::InUseElsewhere; }
    Notice notice() const { return notice_; }
    // True while changes reach the file, at once or (after a failed write) at a retry.
    bool savesProgress() const { return file_ != nullptr; }
    // After a failed write: writes everything held in memory to the file in one transaction.
    // True when the file is up to date (also when nothing was held back). Also notices a file
    // replaced since the last write. Does nothing inside a Batch.
    bool RetryPendingWrites();
    // A caller that could not decode the stored value of key says so: before the first change
    // of such a key reaches the file, the file is copied aside (path.damaged-value-time).
    void MarkUnreadable(const std::string& key) const;
    // That copy, once made this run.
    const std::string& damagedCopyPath() const { return damagedCopy_; }
    // Copies the whole file as last committed next to itself (path.tag-time) and returns the
    // copy's path; empty when the store does not save to a file, or when the copy failed (logged).
    std::string CopyAside(const char* tag);

private:
    struct Write;
    PrefStore() = default;
    void Persist(const Write& w);
    bool ReplacesUnreadable(const Write& w) const;
    bool KeepDamagedCopy();
    bool StillOurs();
    void Failed(int rc, const std::string& what);
    void FallBehind(const std::string& why);
    void Detach(const std::string& why);
    void BeginBatch();
    void EndBatch();

    std::unique_ptr<PrefBackend> mem_;   // every value of the run; all reads come from here
    std::unique_ptr<PrefBackend> file_;  // the save, while this run may write it
    std::unique_ptr<FileLock> lock_;
    std::string path_;
    std::string quarantined_;
    std::string damagedCopy_;
    Notice notice_ = Notice::None;
    std::size_t keysAtOpen_ = 0;
    int batchDepth_ = 0;
    bool fileBatch_ = false;  // the file's transaction of the open batch
    bool behind_ = false;     // the file lacks changes that are held in memory
    bool copyOwed_ = false;   // an unreadable value was changed while behind, with no copy yet
    mutable std::set<std::string> unreadable_;
    std::set<std::string> written_;
    friend class PrefBackend;
};

// The store the game uses; set by the app (or a test) before any scene runs.
class Prefs {
public:
    static PrefStore& Get();                 // an in-memory store when none was set
    static void Set(std::unique_ptr<PrefStore> store);
    static std::unique_ptr<PrefStore> Release();
    // The per-user data folder (SDL_GetPrefPath) unless overridden by --data-dir, created on
    // demand, without a trailing separator; empty (and logged) when there is none to be had.
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
    // While set, there is no data folder: DataDir() is empty and nothing of the user's is made.
    static void SetNoDataDir(bool none);
    // The store of a run: DIR/prefs.db of the data folder; a headless run without a folder
    // given keeps everything in memory and touches no folder at all.
    static void OpenForRun(bool headless, const std::string& dataDir);
};

}  // namespace ae
