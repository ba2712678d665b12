#pragma once
// An exclusive lock on a file, held for the object's life and let go by the system when the
// process ends in any way. Two holders in one process exclude each other as well.
#include <memory>
#include <string>

namespace ae {

class FileLock {
public:
    // The lock on path (created when missing), or nullptr when another holder has it (held is
    // then set) or the file cannot be made (logged).
    static std::unique_ptr<FileLock> Take(const std::string& path, bool& held);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock() = default;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace ae
