#pragma once
// A folder on the temp disk (not tmpfs: the figures should include the real full syncs), removed
// with everything in it when the benchmark ends.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace rv {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& tag) {
        path_ = (std::filesystem::temp_directory_path() / ("ravozi-bench-" + tag + "-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace rv
