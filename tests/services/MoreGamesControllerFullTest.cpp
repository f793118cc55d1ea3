// The more-games page and store pages: links go only through the link opener, package ids from
// outside must be package ids, and the system's interface level is read within its bounds.
#include "services/MoreGamesControllerFull.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "ui/HighRecommentInLoading.h"
#include "support/FrameRunner.h"

namespace rv {
namespace {

TEST(MoreGamesControllerFull, TheInterfaceLevelIsTheTwoDigitsAfterApi) {
    struct Case {
        const char* description;
        int level;
        bool warned;
    };
    const Case cases[] = {
        {"Android OS 8.1.0 / API-27 (OPM1)", 27, false},
        {"Android OS 13 / API-33 (TQ3A)", 33, false},
        {"Linux", 0, true},
        {"Android OS / API-", 0, true},    // ends at the marker: nothing read past the text
        {"Android OS / API-2", 0, true},   // one character only
        {"Android OS / API-x7", 0, true},  // not digits
        {"API-27API-30", 27, false},       // the first marker counts
        {"", 0, true},
    };
    for (const Case& c : cases) {
        std::string warning;
        EXPECT_EQ(MoreGamesControllerFull::ParseApiLevel(c.description, &warning), c.level) << c.description;
        EXPECT_EQ(!warning.empty(), c.warned) << c.description;
    }
}

TEST(MoreGamesControllerFull, StorePagesOpenOnlyForPackageIdsAndOnlyThroughTheOpener) {
    Log::SetConsole(false);
    World world{1};
    std::vector<std::string> handed;
    world.AddSystem<LinkOpener>([&handed](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(MoreGamesControllerFull::OpenStorePage(world, "com.ravozi.rally"));
    for (const char* bad : {"com.x\" && rm -rf ~", "com.x&referrer=evil", "../x", "", "javascript:alert(1)"})
        EXPECT_FALSE(MoreGamesControllerFull::OpenStorePage(world, bad)) << bad;
    EXPECT_EQ(handed, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.ravozi.rally"});

    auto* more = world.CreateObject("More")->AddComponent<MoreGamesControllerFull>();
    EXPECT_EQ(MoreGamesControllerFull::Instance.get(), more);
    EXPECT_FALSE(more->isAndroidHighANR());
    more->Show();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1], more->url);
    more->url = "file:///etc/passwd";
    more->Show();
    EXPECT_EQ(handed.size(), 2u) << "only http and https pages are opened";
    // The loading screen's button opens its own game's store page the same way.
    SceneObject* loading = world.CreateObject("HighRecommentButton");
    Button* button = loading->AddComponent<Button>();
    loading->AddComponent<HighRecommentInLoading>()->_highlyGamePackageId = "com.ravozi.siege";
    button->Click();
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[2], "https://play.google.com/store/apps/details?id=com.ravozi.siege");
    more->operatingSystem = "Android OS 8.1.0 / API-27";
    more->androidApiLevel = MoreGamesControllerFull::ParseApiLevel(more->operatingSystem);
    EXPECT_TRUE(more->isAndroidHighANR());
    Log::SetConsole(true);
}

}  // namespace
}  // namespace rv
