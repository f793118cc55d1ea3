#include "platform/core/BuildPaths.h"

#include <string>

namespace rv {

const char* BuildPaths::SourceDir() { return RAVOZI_BUILD_SOURCE_DIR; }

const char* BuildPaths::GeneratedDir() { return RAVOZI_BUILD_GENERATED_DIR; }

const char* BuildPaths::InstalledDataRelative() { return RAVOZI_BUILD_INSTALLED_DATA; }

const char* BuildPaths::TestDataDir() {
    static const std::string dir = std::string(RAVOZI_BUILD_SOURCE_DIR) + "/tests/data";
    return dir.c_str();
}

}  // namespace rv
