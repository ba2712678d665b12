#pragma once
// An exclusive lock on a file, held for the object's life and let go by the system when the
// process ends in any way. Two holders in one process exclude each other as well.
#include <memory>
#include <string>

namespace ae {

class FileLock {
public:
    enum class Result {
        Taken,
        Held,     // another holder has it
        Missing,  // no file, and it was not to be made
        Denied,   // the file (or its folder) cannot be written, so it was not opened for writing
        Failed,   // any other reason (logged)
    };
    // The lock on path, or nullptr with why in result. With create, the file is opened for
    // writing and made when missing; without, it is opened for reading only and never made.
    static std::unique_ptr<FileLock> Take(const std::string& path, bool create, Result& result);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True while path still names the locked file: false once the file was deleted, or moved
    // and something else put in its place.
    bool Names(const std::string& path) const;

private:
    FileLock() = default;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace ae
