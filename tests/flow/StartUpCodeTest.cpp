/*
 * Boots whole worlds and checks where they end up. A typical test builds a BootWorld, loads a
 * scene by name, runs frames, then reads the active scene, the captured log and the static Scripts
 * and Data members that boot fills in. Scene changes need frames to happen, so the checks come
 * after a run of them. The last two tests load no scene: one calls the link filter directly, the
 * other works the pause key on a hand-built InputManager.
 */
#include <gtest/gtest.h>

#include "core/Dictionary.h"
#include "core/InputManager.h"
#include "flow/LoaderScript.h"
#include "flow/StartUpCode.h"
#include "core/BootFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "ui/XLocalization.h"

namespace rv {
namespace {

TEST(StartUpCodeTest, BootsThroughStartUpIntoGame) {
    test::BootWorld boot;
    // The capture has to exist before the scene loads, because the counts below cover the whole
    // boot.
    LogCapture log;
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 30);
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
    // A null pointer passes through static_cast unchanged, so the next line still catches a
    // missing start manager.
    auto* start = static_cast<StartUpCode*>(Scripts::startManager.get());
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->pInitialized);
    EXPECT_EQ(start->gameObject()->name(), "StartUp");
    // Being persistent is what lets this object outlive its own scene and still be read while Game
    // is active.
    EXPECT_TRUE(start->gameObject()->persistent());
    EXPECT_EQ(Data::versionNumber, "1.0.0");
    EXPECT_TRUE(Scripts::inputManager);
    EXPECT_TRUE(GameData::medalProgression);
    EXPECT_EQ(log.Count("[StartUpCode] Initialize() called."), 1);
    EXPECT_EQ(log.Count("[Scripts] Initialize()"), 1);
    EXPECT_TRUE(Scripts::levelScript) << "the level of Game is running";
    EXPECT_EQ(boot.world.time().targetFrameRate(), Data::targetFrameRate);
    EXPECT_EQ(log.Count("[Options] SetVisuals quality: Simple"), 1);
    EXPECT_FALSE(log.Contains("No quality settings"));

    // A second call changes nothing: no second set of managers.
    Ref<InputManager> input = Scripts::inputManager;
    // The reference taken above would expose a replaced manager; the object count below would
    // expose a second one built beside it.
    start->Initialize();
    EXPECT_EQ(Scripts::inputManager, input);
    EXPECT_EQ(log.Count("[Scripts] Initialize()"), 1);
    EXPECT_EQ(boot.world.FindObjectsOfType<InputManager>().size(), 1u);
}

TEST(StartUpCodeTest, OpeningGameDirectlyBootsFirst) {
    test::BootWorld boot;
    LogCapture log;
    boot.scenes->LoadSceneNow("Game");
    test::RunFrames(boot.world, 40);
    EXPECT_TRUE(log.Contains("[LevelScript] Switching to StartUp scene!"));
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
    ASSERT_TRUE(Scripts::startManager);
    EXPECT_TRUE(static_cast<StartUpCode*>(Scripts::startManager.get())->pInitialized);
    // The run begins and ends in Game, so the scene name alone would not show the detour. A count
    // of exactly one also shows that the second entry into Game does not bounce back to StartUp
    // again.
    EXPECT_EQ(log.Count("Switching to StartUp scene!"), 1);
}

TEST(StartUpCodeTest, BadDataTextStopsOnceWithVisibleMessage) {
    // This world's settings text cannot be parsed, so boot has to stop at the data step.
    test::BootWorld boot("BadGlobals");
    LogCapture log;
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 20);
    ASSERT_TRUE(Scripts::startManager);
    EXPECT_TRUE(static_cast<StartUpCode*>(Scripts::startManager.get())->failed());
    EXPECT_EQ(boot.scenes->activeScene(), "StartUp");
    EXPECT_TRUE(log.Contains("[StartUpCode] Start-up stopped: Failed to read value at character 35 (Data/Globals.txt, line 3)"));
    // Twenty frames have run by now, so one message means that the failure is not retried each
    // frame.
    EXPECT_EQ(log.Count("Start-up stopped"), 1);
    // No manager set is built once reading the data has failed.
    EXPECT_EQ(log.Count("[Scripts] Initialize()"), 0);
    EXPECT_TRUE(boot.world.runReport().quitRequested);
    EXPECT_EQ(boot.world.runReport().outcome, "boot failed");
}

TEST(StartUpCodeTest, LoadingPassesStraightToGameWithoutPreloader) {
    test::BootWorld boot;
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 30);
    // Opened after boot, so the capture holds only what the trip through Loading writes.
    LogCapture log;
    boot.scenes->LoadScene("Loading");
    test::RunFrames(boot.world, 5);
    // Game was already active before this load; only this line proves that the loader scene really
    // ran.
    EXPECT_TRUE(log.Contains("[LoaderScript] Start called"));
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
}

TEST(StartUpCodeTest, PreloaderFollowsTheLoadAndButtonsOpenOnlySafeLinks) {
    test::BootWorld boot("");
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 30);
    Data::preloader = true;
    boot.scenes->LoadScene("Loading");
    // Two frames are enough to enter Loading but leave the load unfinished, so the panel can be
    // inspected. The longer run at the end of the test lets it finish.
    test::RunFrames(boot.world, 2);
    ASSERT_EQ(boot.scenes->activeScene(), "Loading");
    LoaderScript* loader = boot.world.FindObjectOfType<LoaderScript>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->preloaderPanel);
    EXPECT_TRUE(loader->preloaderPanel->activeSelf());
    // The bar says its text in the player's language, not the key.
    ASSERT_TRUE(loader->loadingBarText);
    EXPECT_EQ(loader->loadingBarText->text, "Loading the city...");

    LogCapture log;
    loader->OnButton("BrandingButton");
    EXPECT_TRUE(log.Contains("[LoaderScript] OnButton received: BrandingButton"));
    // This world has no sound output; the audio manager says which sound it was asked for.
    EXPECT_TRUE(log.Contains("Interface/Select"));
    // "BrandingURL" has no localized link yet: it is no http(s) link and is refused.
    EXPECT_TRUE(log.Contains("[LoaderScript] OpenURL called,  evaluate: window.open(\"BrandingURL\",\"_blank\")"));
    EXPECT_TRUE(log.Contains("[LinkOpener] Refused to open"));
    // Of these three links only the first may reach the opener: the second has a script scheme,
    // the third carries quotes.
    loader->OpenURL("https://example.org/ravozi?a=1");
    loader->OpenURL("javascript:alert(1)");
    loader->OpenURL("https://x.org/\"+alert(1)+\"");
    // The logged script keeps a hostile link inside its string literal.
    EXPECT_TRUE(log.Contains("evaluate: window.open(\"https://x.org/\\\"+alert(1)+\\\"\",\"_blank\")"));
    // The backslash is doubled, while the angle brackets and the line break become \x3c, \x3e and
    // \x0a. The text therefore can neither end the string literal nor close a surrounding script
    // element.
    EXPECT_EQ(LoaderScript::BrowserScript("a\\b</script>\n"), "window.open(\"a\\\\b\\x3c/script\\x3e\\x0a\",\"_blank\")");
    // A link without "." is a key of the language file.
    XLocalization::LoadFromText("ShopLink = https://example.org/shop\n", "test");
    loader->OpenURL("ShopLink");
    // The whole list is compared, so a refused link that slipped through would fail here, and the
    // key must have been replaced by its address.
    EXPECT_EQ(boot.links->opened(), (std::vector<std::string>{"https://example.org/ravozi?a=1", "https://example.org/shop"}));
    Data::clickLinks = false;
    loader->OpenURL("https://example.org/");
    EXPECT_TRUE(log.Contains("[LoaderScript] OpenURL called. Globals ClickLinks was false!"));
    // The link is well formed, so only the switched-off setting can have kept the count at two.
    EXPECT_EQ(boot.links->opened().size(), 2u);

    test::RunFrames(boot.world, 30);
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
    // The language table is static and would otherwise carry ShopLink into later tests.
    XLocalization::Reset();
}

TEST(StartUpCodeTest, LoaderWithoutBootObjectSwitchesToStartUp) {
    test::BootWorld boot;
    LogCapture log;
    boot.scenes->LoadSceneNow("Loading");
    test::RunFrames(boot.world, 40);
    EXPECT_TRUE(log.Contains("[LoaderScript] Switching to StartUp scene!"));
    // Without the boot object the loader leaves before its normal start, and Game is then reached
    // by way of StartUp.
    EXPECT_FALSE(log.Contains("[LoaderScript] Start called"));
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
}

TEST(LinkOpenerTest, OnlyWellFormedWebLinksPass) {
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://example.org", true},   {"HTTP://Example.org/a?b=c#d", true}, {"http://", false},
        {"ftp://example.org", false},    {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"https://a.org/ b", false},     {"https://a.org/\nb", false},          {"https://a.org/'x'", false},
        {"https://a.org/`id`", false},   {"https://a.org/\\x", false},          {"https:///path", false},
        {"BrandingURL", false},          {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsSafeLink(c.url), c.safe) << c.url;
    std::vector<std::string> handed;
    LinkOpener opener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(opener.Open("https://example.org"));
    EXPECT_FALSE(opener.Open("https://example.org/;rm -rf ~ 'x'"));
    // The refused link must not even be handed to the callback, so the list holds one entry after
    // two calls.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org"}));
}

TEST(InputManagerTest, PauseKeyTogglesOnlyWhenAllowed) {
    test::BootWorld boot;
    InputSystem* input = boot.world.AddSystem<InputSystem>();
    SceneObject* o = boot.world.CreateObject("Input");
    InputManager* manager = o->AddComponent<InputManager>();
    int pauses = 0, resumes = 0;
    manager->pauseGame = [&] {
        ++pauses;
        // The callback records the new state itself, which is why the second press is expected to
        // resume instead of pausing again.
        Data::pause = true;
    };
    manager->unPauseGame = [&] {
        ++resumes;
        Data::pause = false;
    };
    auto pressAndRelease = [&] {
        input->input().SetButtonDown("Joystick Pause");
        test::RunFrames(boot.world, 1);
        input->input().SetButtonUp("Joystick Pause");
        test::RunFrames(boot.world, 1);
        manager->Step();
    };
    pressAndRelease();
    EXPECT_EQ(pauses, 1);
    pressAndRelease();
    EXPECT_EQ(resumes, 1);
    Data::pausingAllowed = false;
    pressAndRelease();
    // One pause and one resume give 2; a third press that did either would make it 3.
    EXPECT_EQ(pauses + resumes, 2);
}

}  // namespace
}  // namespace rv
