#include "platform/storage/UserDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace rv {

namespace fs = std::filesystem;

namespace {

// An environment value is used only when it is an absolute path, as the XDG rules ask; a relative
// one would make the save folder depend on where the game was started from.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return "";
    return value;
}

}  // namespace

std::string UserDataFolder::Resolve(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    std::string xdg = AbsoluteEnv("XDG_DATA_HOME");
    if (!xdg.empty()) return (fs::path(xdg) / "ravozi").string();
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "ravozi").string();
    // No home at all (a bare service account): keep the files beside the working folder, visibly.
    return (fs::current_path() / "ravozi-data").string();
}

std::string UserDataFolder::Ensure(const std::string& overrideDir) {
    std::string path = Resolve(overrideDir);
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path))
        throw std::runtime_error("cannot create the user data folder " + path + ": " +
                                 (ec ? ec.message() : std::string("not a folder")));
    return path;
}

}  // namespace rv
