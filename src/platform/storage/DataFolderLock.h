#pragma once
// Keeps one game at a time on a user data folder: a lock file in the folder, locked for as long
// as this object lives. Two games on one folder would each save their own copy of the progress
// over the other's. A folder the game cannot write to is reported as read-only instead.
#include <string>

namespace rv {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "ravozi.lock";
    enum class State { Held, HeldByOther, ReadOnly };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // What the other game wrote into the lock file (its process id), when it holds the lock.
    const std::string& holder() const { return holder_; }
    // Why the folder is read-only, when it is.
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string holder_;
    std::string reason_;
    State state_ = State::Held;
    int fd_ = -1;
};

}  // namespace rv
