#include "platform/core/BuildPaths.h"

#include <string>

namespace rv {

const char* BuildPaths::SourceDir() { return RAVOZI_BUILD_SOURCE_DIR; }

const char* BuildPaths::GeneratedDir() { return RAVOZI_BUILD_GENERATED_DIR; }

const char* BuildPaths::InstalledDataRelative() { return RAVOZI_BUILD_INSTALLED_DATA; }

const char* BuildPaths::TestDataDir() {
    // Appended rather than concatenated: GCC 12 warns falsely (array-bounds) on the temporary.
    static const std::string dir = [] {
        std::string path = RAVOZI_BUILD_SOURCE_DIR;
        path.append("/tests/data");
        return path;
    }();
    return dir.c_str();
}

}  // namespace rv
