#pragma once
// The on-device preference store: integers and text by key, write-through.
#include <memory>
#include <string>
#include <vector>

namespace ae {

class PrefBackend;
class FileLock;

class PrefStore {
public:
    // Opens (or creates) the SQLite store at path. A file that is not a database or fails
    // its quick check is renamed aside and a fresh store starts; both paths are logged.
    // Never null: when the file cannot be used at all (no folder, no access) the store
    // lives in memory for this run, with a logged error. The file is locked (path + ".lock")
    // while the store lives; a second store on a locked file lives in memory, logged, and
    // writes nothing to the file.
    static std::unique_ptr<PrefStore> OpenFile(const std::string& path);
    // A store that lives in memory only (tests, headless runs without a data folder).
    static std::unique_ptr<PrefStore> OpenMemory();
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

    const std::string& path() const { return path_; }
    // Where a corrupt file was moved, empty when the open was clean.
    const std::string& quarantinedPath() const { return quarantined_; }
    // How many keys the store held when it was opened (0 for a new or memory store).
    std::size_t keysAtOpen() const { return keysAtOpen_; }
    // True for the memory store of a game that found its file locked by another.
    bool inUseElsewhere() const { return inUseElsewhere_; }
    // Copies the whole file next to itself (path.tag-time) and returns the copy's path; empty
    // for a memory store, or when the copy failed (logged). Not inside a Batch.
    std::string CopyAside(const char* tag);

private:
    PrefStore() = default;
    std::unique_ptr<PrefBackend> impl_;
    std::unique_ptr<FileLock> lock_;
    std::string path_;
    std::string quarantined_;
    bool inUseElsewhere_ = false;
    std::size_t keysAtOpen_ = 0;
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
