#include "main/data_dir_lock.h"

#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define FOLDWICK_HAS_FLOCK 1
#endif

namespace foldwick {

DataDirLock DataDirLock::claim(const std::filesystem::path& folder) {
    DataDirLock lock;
#ifdef FOLDWICK_HAS_FLOCK
    const std::filesystem::path file = folder / FILE;
    lock._descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file already there can still be locked in a folder that takes no new files.
    if (lock._descriptor < 0) lock._descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock._descriptor < 0) return lock;
    if (::flock(lock._descriptor, LOCK_EX | LOCK_NB) != 0) {
        lock._taken_by_another = errno == EWOULDBLOCK;
        lock.release();
    }
#else
    (void)folder;
#endif
    return lock;
}

std::string DataDirLock::in_use_text(const std::filesystem::path& folder) {
    return std::string(IN_USE) + folder.string() + std::string(SAVES_NOTHING);
}

DataDirLock::~DataDirLock() { release(); }

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _taken_by_another(other._taken_by_another) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        release();
        _descriptor = std::exchange(other._descriptor, -1);
        _taken_by_another = other._taken_by_another;
    }
    return *this;
}

void DataDirLock::release() {
#ifdef FOLDWICK_HAS_FLOCK
    // Closing the only descriptor of the lock file lets the lock go.
    if (_descriptor >= 0) ::close(_descriptor);
#endif
    _descriptor = -1;
}

}  // namespace foldwick
