/*
 * Takes the settings texts from file to typed members and back to text again. The fixture reads
 * the shipped Globals and Shared texts from the source tree, and the tests alter single lines
 * before handing both to the content checker or to Data::Initialize. The checker returns its
 * faults as a list, while Initialize throws at a setting it cannot copy. The members of Data and
 * GameData are static and outlive a test, so they are reset before and after each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameStatics.h"
#include "tooling/ContentChecker.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/TextLoader.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/ContentError.h"

namespace rv {
namespace {

// Binary mode keeps the line ends as they stand in the file. A file that cannot be opened gives an
// empty string instead of an error, which is why the first test asserts that the settings are not
// empty.
std::string ReadContent(const std::string& relative) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DataFixture : testing::Test {
    std::string globals = ReadContent("Data/Globals.txt");
    std::string shared = ReadContent("Data/Shared.txt");
    void SetUp() override {
        GameStatics::ResetToDefaults();
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
    // The shipped settings with one line replaced or added.
    std::string WithLine(const std::string& key, const std::string& line) {
        std::istringstream in(globals);
        std::string out, current;
        bool replaced = false;
        while (std::getline(in, current)) {
            // The space after the key keeps longer keys out: "Music " does not match "MusicVolume
            // 0.7".
            if (current.rfind(key + " ", 0) == 0) {
                // An empty line drops the key altogether, which is how the tests make a missing
                // setting.
                if (!line.empty()) out += line + "\n";
                replaced = true;
            } else {
                out += current + "\n";
            }
        }
        // A key that was not found is added as the last line. The result ends with a line end
        // either way, so callers can append further lines to it.
        if (!replaced) out += line + "\n";
        return out;
    }
};

TEST_F(DataFixture, ShippedTextsPassTheContentChecker) {
    ASSERT_FALSE(globals.empty());
    std::vector<std::string> faults = ContentChecker::CheckTexts(globals, shared);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST_F(DataFixture, CheckerFindsDropsWithoutAPickUp) {
    // The crate names three drops: Coin has a PickUps entry, Random is accepted without one, and
    // Ammo has neither excuse. Exactly one fault about Ammo must come out, whatever else the
    // checker reports on the joined text.
    std::vector<std::string> faults = ContentChecker::CheckTexts(
        globals, shared + "\nPickUps_Begin\n  Coin [#value:1]\nPickUps_End\n"
                          "Destructibles_Begin\n  Crate [#pickUps:[Random, Coin, Ammo]]\nDestructibles_End\n");
    int drops = 0;
    for (const std::string& f : faults) {
        if (f.find("\"Crate\" drops \"Ammo\", which has no PickUps entry") != std::string::npos) ++drops;
        EXPECT_EQ(f.find("drops \"Coin\""), std::string::npos) << f;
        EXPECT_EQ(f.find("drops \"Random\""), std::string::npos) << f;
    }
    EXPECT_EQ(drops, 1);
}

TEST_F(DataFixture, CheckerReportsEveryMissingOrMistypedKey) {
    std::string broken = WithLine("Cash", "Cash 12.5");
    broken = WithLine("Quality", "");
    std::string brokenBoth = WithLine("Cash", "Cash 12.5");
    {
        std::istringstream in(brokenBoth);
        std::string out, line;
        // Both prefixes end in a space for the same reason as in WithLine. Together with the float
        // Cash this leaves one mistyped and two missing keys in the same text.
        while (std::getline(in, line))
            if (line.rfind("Quality ", 0) != 0 && line.rfind("MedalProgression ", 0) != 0) out += line + "\n";
        brokenBoth = out;
    }
    // Shared shrinks to one Misc block, so its other sections and keys count as missing.
    // "MusicVolume 1" has no decimal point and is read as INT, which the checker does not let pass
    // for a FLOAT.
    std::vector<std::string> faults = ContentChecker::CheckTexts(brokenBoth, "Misc_Begin\nMusicVolume 1\nMisc_End\n");
    auto has = [&](const std::string& fragment) {
        for (const std::string& f : faults)
            if (f.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("key \"Cash\" is FLOAT but must be INT"));
    EXPECT_TRUE(has("missing key \"Quality\" (STRING)"));
    EXPECT_TRUE(has("missing key \"MedalProgression\" (DICT)"));
    // The SaveList line was left in place, so dropping MedalProgression yields two faults: the
    // missing key and the list entry that now points nowhere.
    EXPECT_TRUE(has("SaveList names \"MedalProgression\", which is not a key"));
    EXPECT_TRUE(has("section Misc: key \"MusicVolume\" is INT but must be FLOAT"));
    EXPECT_TRUE(has("missing key \"MusicPauseVolume\""));
    EXPECT_TRUE(has("missing key \"Weapons\" (DICT)"));
}

TEST_F(DataFixture, InitializeCopiesTypedSettings) {
    // The last argument is the path of the program. The base path is its folder with the closing
    // slash kept: "/opt/ravozi/bin/ravozi" gives "/opt/ravozi/bin/".
    Data::Initialize(globals, shared, "Globals.txt", "Shared.txt", "/opt/ravozi/bin/ravozi");
    EXPECT_EQ(GameData::Globals, Data::Globals);
    EXPECT_EQ(Data::versionNumber, "1.0.0");
    EXPECT_EQ(Data::quality, "Simple");
    EXPECT_EQ(GameData::cash, 500);
    EXPECT_FLOAT_EQ(Data::musicVolume, 0.7f);
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_EQ(Data::basePath, "/opt/ravozi/bin/");
    EXPECT_EQ(Data::saveList.front(), "VersionNumber");
    EXPECT_EQ(Data::Shared->Get("Misc").d()->Get("MusicPauseVolume").f(), 0.25f);
    GameData::Start();
    EXPECT_FALSE(GameData::mobile);
    // The medal progress is the global entry itself, not a copy.
    GameData::medalProgression->Get("Medal3").SetI(4);
    EXPECT_EQ(Data::Globals->Get("MedalProgression").d()->Get("Medal3").i(), 4);
}

// A setting that does not fit its key names the key, the file and the line that holds it.
TEST_F(DataFixture, AMistypedSettingNamesItsFileAndLine) {
    // Twenty digits do not fit an int, so the reader stores the value as a float. The text itself
    // loads, and the fault only appears when the copy asks the entry for an int.
    std::string text = WithLine("Cash", "Cash 99999999999999999999");
    int line = 1;
    for (size_t at = 0; at < text.find("Cash 9"); ++at) line += text[at] == '\n';
    try {
        Data::Initialize(text, shared, "Data/Globals.txt", "Data/Shared.txt");
        FAIL() << "a float Cash was accepted";
    } catch (const std::exception& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Cash: Got uninitialized int (INT wanted)"), std::string::npos) << message;
        EXPECT_NE(message.find("(Data/Globals.txt, line " + std::to_string(line) + ")"), std::string::npos) << message;
    }
    // A key that is not there has no line, but the file is named.
    try {
        Data::Initialize(WithLine("Cash", ""), shared, "Data/Globals.txt", "Data/Shared.txt");
        FAIL() << "a missing Cash was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Data/Globals.txt: Cash: The given key \"Cash\""), std::string::npos) << e.what();
    }
}

TEST_F(DataFixture, BasePathKeyWinsAndAndroidIsMobile) {
    // No program path is passed here, so the base path can only come from the BasePath line.
    Data::Initialize(WithLine("Platform", "Platform Android") + "BasePath /srv/game/\n", shared);
    EXPECT_EQ(Data::basePath, "/srv/game/");
    GameData::Start();
    EXPECT_TRUE(GameData::mobile);
}

TEST_F(DataFixture, MuteAllSoundOnlyWhenBothAreOff) {
    struct Case {
        const char* sfx;
        const char* music;
        bool mute;
    };
    for (Case c : {Case{"false", "false", true}, Case{"true", "false", false}, Case{"false", "true", false}}) {
        // SFX is changed through WithLine and Music in the loop below. Both match the key with its
        // space, so the SFXVolume and MusicVolume lines stay as they are.
        std::string text = WithLine("SFX", std::string("SFX ") + c.sfx);
        std::istringstream in(text);
        std::string out, line;
        while (std::getline(in, line)) out += (line.rfind("Music ", 0) == 0 ? std::string("Music ") + c.music : line) + "\n";
        Data::Initialize(out, shared);
        EXPECT_EQ(Data::muteAllSound, c.mute) << c.sfx << " " << c.music;
    }
}

// The entry's own message stays in the error, after the key and before the file and line.
TEST_F(DataFixture, MissingKeyOrWrongTagStopsTheCopy) {
    EXPECT_THROW(Data::Initialize(WithLine("Quality", ""), shared), ContentError);
    try {
        // "1.0" reads as a float, whereas the shipped "1.0.0" has two dots and stays a string. A
        // version with a single dot therefore fails the copy.
        Data::Initialize(WithLine("VersionNumber", "VersionNumber 1.0"), shared);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("VersionNumber: Got uninitialized string"), std::string::npos) << e.what();
    }
}

TEST_F(DataFixture, BoughtItemsMergeWithoutDuplicates) {
    // The item already held keeps its place at the front. From the settings only ShopItem1 is
    // appended, since ShopItem2 is there already.
    GameData::boughtShopItems = {"ShopItem2"};
    Data::Initialize(WithLine("BoughtShopItems", "BoughtShopItems [ShopItem1, ShopItem2]"), shared);
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem2", "ShopItem1"}));
}

TEST_F(DataFixture, SaveAndReloadReproducesEveryKeyedMember) {
    Data::Initialize(globals, shared);
    Data::scene = "Level";
    Data::sfxVolume = 0.35f;
    Data::quality = "Fantastic";
    Data::saveList = {"Cash", "Quality", "SFXVolume", "Scene", "BoughtShopItems", "Highscore"};
    GameData::cash = 123456;
    GameData::mouseSensitivity = 1.75f;
    // The fields are parted by a dot because a comma would end the value when the text is read
    // back, and the writer refuses strings that hold one.
    GameData::missionProgress = "{\"Mission1\":{\"completed\":true.\"totalTime\":61000}}";
    GameData::boughtShopItems = {"ShopItem4", "ShopItem9"};
    GameData::godMode = true;
    Data::CopyFromDataToGlobals();
    EXPECT_EQ(Data::Globals->Get("SaveList").l()->size(), 6u);

    // All keys are written, not just the six of the save list, so that members outside it, such as
    // the mouse sensitivity, can be compared too.
    std::vector<std::string> all = Data::Globals->Keys();
    std::string text = TextLoader::SaveText(*Data::Globals, all);
    // Members and dictionary are cleared before the reload, so the values checked below can only
    // have come through the text.
    Data::ResetToDefaults();
    GameData::ResetToDefaults();
    Data::Globals = std::make_shared<Dictionary>();
    TextLoader::LoadText(text, *Data::Globals);
    GameData::Init();
    Data::CopyFromGlobalsToData();
    EXPECT_EQ(Data::scene, "Level");
    EXPECT_EQ(Data::sfxVolume, 0.35f);
    EXPECT_EQ(Data::quality, "Fantastic");
    EXPECT_EQ(Data::saveList.size(), 6u);
    EXPECT_EQ(GameData::cash, 123456);
    EXPECT_EQ(GameData::mouseSensitivity, 1.75f);
    EXPECT_EQ(GameData::missionProgress, "{\"Mission1\":{\"completed\":true.\"totalTime\":61000}}");
    EXPECT_EQ(GameData::boughtShopItems, (std::vector<std::string>{"ShopItem4", "ShopItem9"}));
    EXPECT_TRUE(GameData::godMode);
}

}  // namespace
}  // namespace rv
