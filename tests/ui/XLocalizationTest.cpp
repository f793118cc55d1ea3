/*
 * Checks how language texts are read, looked up and passed on to the elements that show them. Text
 * goes in through LoadFromText, or through SetLanguage, which finds the file by way of the
 * Resources given beforehand, and comes out through Get or an XLocalize component that has called
 * LoadKey. The table, the list of registered elements and the Resources pointer are static, so the
 * fixture resets them around each test. Problems in the data are reported in the log and do not
 * throw, which is why many tests capture it.
 */
#include "ui/XLocalization.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui/Languages.h"
#include "ui/XLocalize.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

class XLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { GameStatics::ResetToDefaults(); }
    void TearDown() override {
        GameStatics::ResetToDefaults();
        // Several tests hand over a Resources that lives in the test body and is already destroyed
        // here, so the static pointer must not survive into the next test.
        XLocalization::SetResources(nullptr);
    }
};

TEST_F(XLocalizationTest, LinesSplitAtTheFirstSeparatorOnly) {
    LogCapture log;
    // The first three bytes are the UTF-8 byte order mark. It has to be dropped, or the first key
    // would not be found as "Title".
    XLocalization::LoadFromText("\xEF\xBB\xBFTitle = Big Red Button\r\n"
                                "Equation = a = b\n"
                                "TwoLines = first\\nsecond\n"
                                "no separator here\n"
                                "\n"
                                "Title = second copy\n"
                                "Empty = \n"
                                "Last = no line end",
                                "test");
    EXPECT_TRUE(XLocalization::localizationLoaded());
    EXPECT_EQ(XLocalization::Get("Title"), "Big Red Button");  // CR stripped, first copy kept
    EXPECT_EQ(XLocalization::Get("Equation"), "a = b");
    // The file holds a backslash followed by the letter n, and loading turns the pair into a real
    // line break.
    EXPECT_EQ(XLocalization::Get("TwoLines"), "first\nsecond");
    EXPECT_EQ(XLocalization::Get("Empty"), "");
    EXPECT_EQ(XLocalization::Get("Last"), "no line end");
    // Title, Equation, TwoLines, Empty and Last. The second Title and the line without a separator
    // add nothing, while a key with an empty value does count.
    EXPECT_EQ(XLocalization::size(), 5u);
    EXPECT_TRUE(log.Contains("[Localization] Identical keys (Title) found while loading localization"));
    // Lines are counted from 1, so the one without a separator is number 4.
    EXPECT_TRUE(log.Contains("Skipping line 4 of test"));
}

TEST_F(XLocalizationTest, MissingKeysComeBackUnchanged) {
    LogCapture log;
    // Nothing is loaded yet, so the lookup logs a different message than a key missing from a
    // loaded table, but the key comes back in both cases.
    EXPECT_EQ(XLocalization::Get("Anything"), "Anything");
    EXPECT_TRUE(log.Contains("[Localization] Localization hasn't been loaded yet."));
    XLocalization::LoadFromText("A = b\n", "test");
    EXPECT_EQ(XLocalization::Get("Missing"), "Missing");
    EXPECT_EQ(XLocalization::Get(nullptr, "Missing"), "Missing");
    EXPECT_TRUE(log.Contains("[Localization] Could not find the key Missing"));
}

// A language file saved in another encoding would draw garbage: the line is named and its bad
// bytes show as the replacement character.
TEST_F(XLocalizationTest, TextThatIsNotUtf8IsReportedWithItsLine) {
    LogCapture log;
    // C3 A9 is a valid UTF-8 pair, while E9 and E8 here are lone Latin-1 bytes followed by plain
    // characters, which UTF-8 does not allow.
    XLocalization::LoadFromText("Good = Caf\xC3\xA9\nBad = Caf\xE9 cr\xE8me\n", "Localization/Latin1.txt");
    EXPECT_TRUE(log.Contains("[Localization] Line 2 of Localization/Latin1.txt is not valid UTF-8"));
    // The second line holds two bad bytes but is reported once.
    EXPECT_EQ(log.Count("not valid UTF-8"), 1);
    EXPECT_EQ(XLocalization::Get("Good"), "Caf\xC3\xA9");
    // Each bad byte becomes EF BF BD, the UTF-8 form of U+FFFD, and the characters around it stay.
    EXPECT_EQ(XLocalization::Get("Bad"), "Caf\xEF\xBF\xBD cr\xEF\xBF\xBDme");
}

TEST_F(XLocalizationTest, AMissingLanguageFileIsReported) {
    Resources resources({std::string(RAVOZI_SOURCE_DIR) + "/content"});
    XLocalization::SetResources(&resources);
    LogCapture log;
    XLocalization::SetLanguage("Klingon");
    EXPECT_TRUE(log.Contains("[Localization] Localization not found: Localization/Klingon"));
    // SetUp has cleared any earlier table, so a failed load must leave the state at not loaded.
    EXPECT_FALSE(XLocalization::localizationLoaded());
}

TEST_F(XLocalizationTest, ElementsFollowTheLanguageAndDeadOnesAreDropped) {
    Resources resources({std::string(RAVOZI_SOURCE_DIR) + "/content"});
    XLocalization::SetResources(&resources);
    XLocalization::SetLanguage(Languages::English);
    ASSERT_TRUE(XLocalization::localizationLoaded());
    World world;
    SceneObject* label = world.CreateObject("Label");
    Text* text = label->AddComponent<Text>();
    XLocalize* localize = label->AddComponent<XLocalize>();
    localize->Key = "Pause";
    localize->LoadKey();
    std::string english = text->text;
    EXPECT_EQ(english, "Paused");
    localize->LoadKey();  // registering twice keeps one entry
    EXPECT_EQ(XLocalization::registeredCount(), 1u);

    // LoadKey is not called again: the language switch itself has to refresh the registered label.
    XLocalization::SetLanguage(Languages::Portuguese);
    EXPECT_NE(text->text, english);
    EXPECT_EQ(text->text, "Pausado");

    world.DestroyImmediate(label);
    EXPECT_EQ(XLocalization::registeredCount(), 0u);
    // The label is gone, and a switch that still reached for it would use a destroyed object.
    EXPECT_NO_THROW(XLocalization::SetLanguage(Languages::English));
}

TEST_F(XLocalizationTest, PicturesComeFromTheLocalizedPath) {
    Resources resources({std::string(RAVOZI_SOURCE_DIR) + "/content", RAVOZI_GENERATED_DIR});
    XLocalization::SetResources(&resources);
    // The picture path is put together from two entries: FilePath gives the folder and SkyPicture
    // the name, which makes Textures/World/SkyboxDay_Texture.
    XLocalization::LoadFromText("FilePath = Textures/World/\nSkyPicture = SkyboxDay_Texture\n", "test");
    World world;
    world.SetResources(&resources);
    RenderSystem* render = world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>(64, 64));
    SceneObject* sky = world.CreateObject("Sky");
    RawImage* raw = sky->AddComponent<RawImage>();
    XLocalize* onRaw = sky->AddComponent<XLocalize>();
    onRaw->Key = "SkyPicture";
    onRaw->LoadKey();
    EXPECT_NE(raw->texture(), 0u);
    // Loading the same file again must return the handle the RawImage already holds, which shows
    // both the path and that the texture is shared.
    EXPECT_EQ(raw->texture(), render->LoadTexture("Textures/World/SkyboxDay_Texture.png"));

    SceneObject* icon = world.CreateObject("Icon");
    Image* image = icon->AddComponent<Image>();
    XLocalize* onImage = icon->AddComponent<XLocalize>();
    onImage->Key = "SkyPicture";
    onImage->LoadKey();
    // An Image takes the path without an extension as its sheet and names no sprite in it, whereas
    // the RawImage above receives a loaded texture.
    EXPECT_EQ(image->sheet, "Textures/World/SkyboxDay_Texture");
    EXPECT_EQ(image->sprite, "");
}

TEST_F(XLocalizationTest, PortugueseDevicesGetPortuguese) {
    // Only the language part at the start decides: pt may stand alone or be followed by a region,
    // an encoding or further languages. "ptx" merely begins with the same letters and does not
    // match.
    const std::pair<const char*, bool> cases[] = {{"pt_BR.UTF-8", true}, {"pt", true}, {"pt-PT", true},
                                                  {"pt_BR:en_US", true}, {"en_US.UTF-8", false}, {"ptx", false},
                                                  {"", false},           {"C", false}};
    for (auto [device, portuguese] : cases) EXPECT_EQ(Languages::IsPortuguese(device), portuguese) << device;
    LogCapture log;
    Languages::Init("None", "pt_BR.UTF-8");
    EXPECT_TRUE(log.Contains("[Languages] Init called."));
    EXPECT_TRUE(log.Contains("[Languages] Branding is: None"));
    EXPECT_TRUE(log.Contains("[Languages] Language set to: Portuguese (BR)"));
}

}  // namespace
}  // namespace rv
