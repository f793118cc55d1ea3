// Which content folders the game reads: a flag beats the environment, which beats the installed
// game's data beside its binary, which beats the source tree; the generated content follows the
// installed data when there is one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/BuildPaths.h"
#include "platform/scene/Resources.h"

namespace rv {
namespace {

TEST(ResourcesRootsTest, ContentAndGeneratedFoldersByWhatIsGiven) {
    const std::string source = (std::filesystem::path(RAVOZI_SOURCE_DIR) / "content").string();
    const std::string generated = RAVOZI_GENERATED_DIR;
    struct Case {
        const char* what;
        std::string flag, environment, installed;
        std::vector<std::string> roots;
    };
    const Case cases[] = {
        {"nothing given: the source tree and the build's generated content", "", "", "", {source, generated}},
        {"the flag wins over everything", "/my/content", "/env/content", "/usr/share/ravozi",
         {"/my/content", "/usr/share/ravozi/generated"}},
        {"the environment wins over the installed data", "", "/env/content", "/usr/share/ravozi",
         {"/env/content", "/usr/share/ravozi/generated"}},
        {"an installed game reads its own data", "", "", "/opt/x/share/ravozi",
         {"/opt/x/share/ravozi/content", "/opt/x/share/ravozi/generated"}},
        {"a build with the environment set keeps the build's generated content", "", "/env/content", "",
         {"/env/content", generated}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::ChooseRoots(c.flag, c.environment, c.installed), c.roots) << c.what;
}

TEST(ResourcesRootsTest, ABuildIsNotMistakenForAnInstalledGame) {
    // The test binary lies in the build folder, which has no share/ravozi beside it.
    EXPECT_EQ(Resources::InstalledDataDir(), "");
    EXPECT_STREQ(BuildPaths::InstalledDataRelative(), "../share/ravozi");
}

}  // namespace
}  // namespace rv
