#pragma once
// Makes an existing folder read-only for the life of this object, the way a read-only medium or a
// locked-down home folder is: with a read-only bind mount of the folder over itself when the tests
// run as root (file permissions do not bind root), else by taking the write permission away.
// `ok()` is false when neither works here; such tests skip.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rv::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        if (::geteuid() == 0) {
            mounted_ = ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0;
            if (mounted_) ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
        } else {
            ::chmod(path_.c_str(), 0555);
        }
        std::string probe = path_ + "/.write-probe";
        ok_ = !std::ofstream(probe).good();
        std::error_code ec;
        std::filesystem::remove(probe, ec);
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        else ::chmod(path_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }

private:
    std::string path_;
    bool mounted_ = false;
    bool ok_ = false;
};

}  // namespace rv::test
