#pragma once
// Where this build found its sources and writes its generated content. The paths live in one
// object file only, so no other compile line carries them and cached objects are shared between
// checkouts. Include this header where the macros below are used.
namespace rv {

class BuildPaths {
public:
    static const char* SourceDir();
    static const char* GeneratedDir();
    // tests/data below the source folder.
    static const char* TestDataDir();
    // Where an installed game keeps its data, relative to the folder of the installed binary
    // ("../share/ravozi" for the usual prefix layout).
    static const char* InstalledDataRelative();
};

}  // namespace rv

#define RAVOZI_SOURCE_DIR (::rv::BuildPaths::SourceDir())
#define RAVOZI_GENERATED_DIR (::rv::BuildPaths::GeneratedDir())
#define RAVOZI_TEST_DATA (::rv::BuildPaths::TestDataDir())
