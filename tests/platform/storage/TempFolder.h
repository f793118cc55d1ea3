#pragma once
// A fresh folder below the test temp folder, removed with everything in it when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace rv {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        static std::atomic<int> next{0};
        path_ = (std::filesystem::path(::testing::TempDir()) /
                 ("ravozi-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(next++)))
                    .string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

}  // namespace rv
