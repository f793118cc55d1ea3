#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace rv {

DataFolderLock::DataFolderLock(const std::string& folder)
    : path_((std::filesystem::path(folder) / kFileName).string()) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // Read-only media, missing permission, no inodes left: nothing can be written here, so
        // there is nothing to protect against either.
        state_ = State::ReadOnly;
        reason_ = std::strerror(errno);
        return;
    }
    // flock, not fcntl: its locks belong to the open file, so a second open in this same process
    // (tests run the game several times in one process) is refused like another process.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        char buffer[64] = {};
        ssize_t n = ::pread(fd_, buffer, sizeof buffer - 1, 0);
        holder_ = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("unknown");
        while (!holder_.empty() && (holder_.back() == '\n' || holder_.back() == ' ')) holder_.pop_back();
        ::close(fd_);
        fd_ = -1;
        state_ = State::HeldByOther;
        return;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
    // The file stays: removing it would race with a game that is opening it right now.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace rv
