#include "engine/store/file_lock.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ae {

#ifdef _WIN32

std::unique_ptr<FileLock> FileLock::Take(const std::string& path, bool create, Result& result) {
    // No sharing: a second open of the file fails while this handle lives, and the file can be
    // neither deleted nor replaced meanwhile.
    HANDLE h = CreateFileA(path.c_str(), create ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                           create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        if (err == ERROR_SHARING_VIOLATION) result = Result::Held;
        else if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) result = Result::Missing;
        else if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT) result = Result::Denied;
        else result = Result::Failed;
        if (result == Result::Failed)
            Log::Error("cannot open lock file " + path + " (error " + std::to_string(err) + ")");
        return nullptr;
    }
    std::unique_ptr<FileLock> lock(new FileLock());
    lock->handle_ = h;
    result = Result::Taken;
    return lock;
}

FileLock::~FileLock() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool FileLock::Names(const std::string&) const { return true; }

#else

std::unique_ptr<FileLock> FileLock::Take(const std::string& path, bool create, Result& result) {
    int fd = ::open(path.c_str(), create ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) result = Result::Missing;
        else if (err == EACCES || err == EROFS || err == EPERM) result = Result::Denied;
        else result = Result::Failed;
        if (result == Result::Failed) Log::Error("cannot open " + path + " to lock it: " + std::strerror(err));
        return nullptr;
    }
    // flock belongs to the open file, so a second open in this process is refused too; it is
    // apart from the record locks SQLite takes on the same file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        result = err == EWOULDBLOCK ? Result::Held : Result::Failed;
        if (result == Result::Failed) Log::Error("cannot lock " + path + ": " + std::strerror(err));
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<FileLock> lock(new FileLock());
    lock->fd_ = fd;
    result = Result::Taken;
    return lock;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLock::Names(const std::string& path) const {
    struct stat mine {}, named {};
    if (::fstat(fd_, &mine) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

#endif

}  // namespace ae
