#include "engine/store/file_lock.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace ae {

#ifdef _WIN32

std::unique_ptr<FileLock> FileLock::Take(const std::string& path, bool& held) {
    held = false;
    // No sharing: a second open of the file fails while this handle lives.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        held = GetLastError() == ERROR_SHARING_VIOLATION;
        if (!held)
            Log::Error("cannot open lock file " + path + " (error " + std::to_string(GetLastError()) + ")");
        return nullptr;
    }
    std::unique_ptr<FileLock> lock(new FileLock());
    lock->handle_ = h;
    return lock;
}

FileLock::~FileLock() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

#else

std::unique_ptr<FileLock> FileLock::Take(const std::string& path, bool& held) {
    held = false;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot open lock file " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    // flock belongs to the open file, so a second open in this process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held = errno == EWOULDBLOCK;
        if (!held) Log::Error("cannot lock " + path + ": " + std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<FileLock> lock(new FileLock());
    lock->fd_ = fd;
    return lock;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

#endif

}  // namespace ae
