#include "progress/UserData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "core/ArchiveData.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Read in binary mode so the line ends reach the parser as they are in the file. A file that
// cannot be opened gives an empty text.
std::string ShippedGlobals() {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Globals.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the line of `key` in a saved text (or removes it when `line` is empty).
std::string WithLine(const std::string& text, const std::string& key, const std::string& line) {
    std::istringstream in(text);
    std::string out, l;
    // getline strips only the \n, so a \r stays at the end of the line and untouched lines keep
    // their \r\n. The replacement line has no \r of its own and gets the full \r\n.
    while (std::getline(in, l)) {
        // The space after the key makes the match exact: "Cash" finds "Cash 10" but not a longer
        // key that merely begins with Cash.
        if (l.rfind(key + " ", 0) == 0) {
            if (!line.empty()) out += line + "\r\n";
        } else {
            out += l + "\n";
        }
    }
    return out;
}

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        ArchiveData::Bind(store_, random_);
        Boot();
    }
    void TearDown() override {
        UserData::SetCloudUpload(nullptr);
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    // A fresh start of the program: the shipped settings, nothing of the last run in memory.
    void Boot() {
        Data::ResetToDefaults();
        GameData::ResetToDefaults();
        Data::Initialize(ShippedGlobals(), "");
    }
    // The text a save of the shipped state writes.
    std::string DefaultSaveText() {
        UserData::Save();
        std::string text = store_.GetString(UserData::kSaveKey);
        store_.DeleteAll();
        Boot();
        return text;
    }

    // The order of these members matters: store_ needs folder_ for its path, and destruction in
    // reverse order ends the store before the folder that holds its file.
    TempFolder folder_{"userdata"};
    PreferenceStore store_{folder_.File("prefs.sqlite")};
    Random random_{5};
};

TEST_F(UserDataTest, ASavedGameSurvivesARestart) {
    GameData::cash = 12345;
    GameData::highscore = 800;
    GameData::boughtShopItems.push_back("ShopItem7");
    ASSERT_TRUE(UserData::Save());
    EXPECT_TRUE(store_.GetString(UserData::kSaveKey).find("Cash 12345\r\n") != std::string::npos);

    Boot();
    // Shows that the restart really dropped the value; if the shipped cash were 12345, the check
    // after Load would prove nothing.
    EXPECT_NE(GameData::cash, 12345);
    LogCapture log;
    UserData::Load();
    EXPECT_TRUE(log.Contains("[UserData] Loaded: \n"));
    EXPECT_EQ(GameData::cash, 12345);
    EXPECT_EQ(GameData::highscore, 800);
    EXPECT_NE(std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), "ShopItem7"),
              GameData::boughtShopItems.end());
    EXPECT_FALSE(store_.HasKey(UserData::kBackupKey));  // a clean load changes nothing
}

TEST_F(UserDataTest, NoSaveYetStoresTheCurrentState) {
    LogCapture log;
    UserData::Load();
    // A new player has no save: that is no failure, and the log does not call it one.
    EXPECT_TRUE(log.Contains("[UserData] Loading: there is no saved progress yet; a new game starts."));
    EXPECT_FALSE(log.Contains("failed"));
    EXPECT_TRUE(store_.GetString(UserData::kSaveKey).find("VersionNumber " + Data::versionNumber) != std::string::npos);
}

TEST_F(UserDataTest, ASaveOfAnotherVersionIsMigratedNotWiped) {
    std::string old = WithLine(DefaultSaveText(), "VersionNumber", "VersionNumber 0.9.0");
    old = WithLine(old, "Cash", "Cash 777");
    store_.SetString(UserData::kSaveKey, old);
    // A version other than 0 is planted so that the reset to 0 during migration can be seen.
    store_.SetInt("SavedDataVersion", 5);

    LogCapture log;
    UserData::Load();
    EXPECT_TRUE(log.Contains("[UserData] Loading: Version number did not match. Should be " + Data::versionNumber +
                             " but is 0.9.0"));
    EXPECT_EQ(GameData::cash, 777);                    // progress kept
    EXPECT_NE(Data::versionNumber, "0.9.0");           // this build's version stays
    EXPECT_EQ(store_.GetString(UserData::kBackupKey), old);
    EXPECT_EQ(store_.GetInt("SavedDataVersion", -1), 0);  // an existing cloud copy now wins
    std::string stored = store_.GetString(UserData::kSaveKey);
    EXPECT_TRUE(stored.find("VersionNumber " + Data::versionNumber + "\r\n") != std::string::npos);
    EXPECT_TRUE(stored.find("Cash 777\r\n") != std::string::npos);
}

TEST_F(UserDataTest, AMissingKeyDefaultsOnlyThatKey) {
    std::string text = WithLine(DefaultSaveText(), "Highscore", "Highscore 4321");
    text = WithLine(text, "Cash", "");
    store_.SetString(UserData::kSaveKey, text);
    // Read after DefaultSaveText has booted again, so this is the shipped cash, the value expected
    // when the saved line is absent.
    int defaultCash = GameData::cash;

    LogCapture log;
    UserData::Load();
    EXPECT_TRUE(log.Contains("[UserData] Loading: Property Cash not found in loaded text"));
    EXPECT_EQ(GameData::highscore, 4321);  // keys after the missing one are restored too
    EXPECT_EQ(GameData::cash, defaultCash);
    EXPECT_EQ(store_.GetString(UserData::kBackupKey), text);
}

TEST_F(UserDataTest, BadSavedTextsNeverCrashAndAreKept) {
    const std::string base = DefaultSaveText();
    // The last case passes its length of 5 because the text begins with a zero byte, at which a
    // plain C string would end. In the list and dictionary cases the Cash line is intact and holds
    // the shipped amount, so the cash check below fits all five cases.
    const std::pair<const char*, std::string> cases[] = {
        {"unreadable", "Cash [1,,\n"},
        {"wrong type", WithLine(base, "Cash", "Cash lots")},
        {"list of the wrong element type", WithLine(base, "BoughtShopItems", "BoughtShopItems [1, 2]")},
        {"dictionary member missing", WithLine(base, "MedalProgression", "MedalProgression [#Medal1:4]")},
        {"binary junk", std::string("\0\x01\xff[#", 5)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each case starts with an empty store, so a backup found after Load can only come from
        // this case's text.
        store_.DeleteAll();
        Boot();
        int defaultCash = GameData::cash;
        store_.SetString(UserData::kSaveKey, text);
        EXPECT_NO_THROW(UserData::Load());
        EXPECT_EQ(GameData::cash, defaultCash);
        EXPECT_EQ(store_.GetString(UserData::kBackupKey), text);
        EXPECT_EQ(store_.GetInt("SavedDataVersion", -1), 0);
        // What is stored now is a good save again.
        Boot();
        LogCapture log;
        UserData::Load();
        EXPECT_FALSE(log.Contains("keeping the default")) << "the repaired save still needed repair";
    }
}

TEST_F(UserDataTest, AMedalMemberMissingKeepsTheOthers) {
    store_.SetString(UserData::kSaveKey,
                     WithLine(DefaultSaveText(), "MedalProgression", "MedalProgression [#Medal1:4, #Medal3:9]"));
    UserData::Load();
    const Dictionary& medals = *Data::Globals->Get("MedalProgression").d();
    EXPECT_EQ(medals.Get("Medal1").i(), 4);
    EXPECT_EQ(medals.Get("Medal3").i(), 9);
    // Medal2 is absent from the saved dictionary and reads 0, while its neighbours on both sides
    // keep their saved 4 and 9.
    EXPECT_EQ(medals.Get("Medal2").i(), 0);
}

TEST_F(UserDataTest, TheMedalDictionaryFollowsEveryLoad) {
    UserData::Save();
    UserData::Load();
    ASSERT_TRUE(GameData::medalProgression);
    // Both names must refer to the same dictionary, not to equal copies. Load replacing only one
    // of them would make later medal progress miss the save, which the second half of this test
    // checks with Medal2.
    EXPECT_EQ(GameData::medalProgression, Data::Globals->Get("MedalProgression").d());
    // Progress made through GameData reaches the next save.
    GameData::medalProgression->Get("Medal2").SetI(6);
    UserData::Save();
    Boot();
    UserData::Load();
    EXPECT_EQ(GameData::medalProgression->Get("Medal2").i(), 6);
}

TEST_F(UserDataTest, CloudStepsMarkTheLocalCopy) {
    ArchiveData& archive = ArchiveData::GetInstance();
    archive.SetLocalSavedVersion(2);
    // Save(true) raises the local version from 2 to 3, and a plain Save leaves it at 3.
    UserData::Save(true);
    EXPECT_EQ(archive.GetLocalSavedVersion(), 3);
    UserData::Save();
    EXPECT_EQ(archive.GetLocalSavedVersion(), 3);

    // Offline: the upload cannot start, so the copy is marked for the next sync.
    int uploads = 0;
    UserData::SetCloudUpload([&] {
        ++uploads;
        return false;
    });
    UserData::Save(false);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(archive.GetLocalSavedVersion(), 4);
    // Online: the upload itself raises the version when it builds its text.
    UserData::SetCloudUpload([&] {
        ++uploads;
        return true;
    });
    UserData::Save(false);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(archive.GetLocalSavedVersion(), 4);
}

TEST_F(UserDataTest, AStateTheTextCannotCarryLeavesTheLastSave) {
    GameData::cash = 10;
    ASSERT_TRUE(UserData::Save());
    std::string good = store_.GetString(UserData::kSaveKey);
    GameData::cash = 20;
    // The comma and the // inside the value are what stop the text from being read back. Save has
    // to notice this before it writes, so the stored text still holds cash 10 although memory
    // already says 20.
    GameData::missionProgress = "a, b // c";  // would not read back
    LogCapture log;
    EXPECT_FALSE(UserData::Save());
    EXPECT_TRUE(log.Contains("[UserData] Saving failed, the stored progress is unchanged"));
    EXPECT_EQ(store_.GetString(UserData::kSaveKey), good);
}

// Values no play produces are brought into range on load; the text as it was stays in the backup.
TEST_F(UserDataTest, OutOfRangeValuesAreClampedAndTheOriginalIsKept) {
    struct Case {
        const char* key;
        const char* line;
        int32_t* member;
        int32_t expected;
    };
    const Case cases[] = {
        {"Cash", "Cash -1000000", &GameData::cash, 0},
        {"UnlockedMissions", "UnlockedMissions 999", &GameData::unlockedMissions, 30},
        {"Mission", "Mission -4", &GameData::mission, 1},
        {"Highscore", "Highscore -1", &GameData::highscore, 0},
    };
    const std::string clean = DefaultSaveText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        store_.DeleteAll();
        Boot();
        std::string text = WithLine(clean, c.key, c.line);
        store_.SetString(UserData::kSaveKey, text);
        UserData::Load();
        EXPECT_EQ(*c.member, c.expected);
        EXPECT_EQ(store_.GetString(UserData::kBackupKey), text);
        EXPECT_NE(store_.GetString(UserData::kSaveKey).find(Str(c.key, " ", c.expected, "\r\n")), std::string::npos);
    }
}

// Sizes no save comes near are cut on load, with the whole text in the (bounded) backup.
TEST_F(UserDataTest, HugeListsAndTextsAreCappedAndBackedUp) {
    const std::string clean = DefaultSaveText();
    std::string items = "BoughtShopItems [";
    for (int i = 0; i < 60000; ++i) items += Str(i ? "," : "", "ShopItem", i);
    items += "]";
    std::string text = WithLine(clean, "BoughtShopItems", items);
    store_.SetString(UserData::kSaveKey, text);
    UserData::Load();
    EXPECT_EQ(GameData::boughtShopItems.size(), UserData::kMaxItems);
    EXPECT_EQ(GameData::boughtShopItems.front(), "ShopItem0");
    EXPECT_EQ(store_.GetString(UserData::kBackupKey), text);

    // A string too long for any save keeps its default; the rest of the save loads.
    store_.DeleteAll();
    Boot();
    text = WithLine(WithLine(clean, "MissionProgress", "MissionProgress " + std::string(UserData::kMaxStringBytes + 1, 'x')),
                    "Cash", "Cash 777");
    store_.SetString(UserData::kSaveKey, text);
    UserData::Load();
    EXPECT_EQ(GameData::missionProgress, "Dynamic");
    EXPECT_EQ(GameData::cash, 777);
}

TEST_F(UserDataTest, TheBackupNeverOutgrowsASave) {
    const std::string huge(10 << 20, 'x');
    // A monster value of an older build is cut at the next start.
    const std::string clean = DefaultSaveText();
    store_.SetString(UserData::kBackupKey, huge);
    store_.SetString(UserData::kSaveKey, clean);
    UserData::Load();
    EXPECT_EQ(store_.GetString(UserData::kBackupKey).size(), UserData::kMaxTextBytes);

    // A saved text of that size is not loaded; only its first part is kept aside.
    Boot();
    store_.SetString(UserData::kSaveKey, "Cash 5\r\n" + huge);
    UserData::Load();
    EXPECT_EQ(store_.GetString(UserData::kBackupKey).size(), UserData::kMaxTextBytes);
    EXPECT_EQ(store_.GetString(UserData::kBackupKey).substr(0, 6), "Cash 5");
    EXPECT_LT(store_.GetString(UserData::kSaveKey).size(), 4096u);
}

// A "Save" that is not a text at all is still kept before the defaults replace it.
TEST_F(UserDataTest, ASaveThatIsNotATextIsBackedUp) {
    store_.SetInt(UserData::kSaveKey, 42);
    UserData::Load();
    EXPECT_EQ(store_.GetString(UserData::kBackupKey), "42");
    EXPECT_EQ(store_.TypeOf(UserData::kSaveKey), PreferenceStore::ValueType::String);
}

// Found by the saved-text fuzzer (corpus file unwritable_shop_list): "[ #" opens a list, but a list
// whose first item begins with "#" cannot be written back, so the repair's save failed and the
// same text was repaired again on every start. Such a value now keeps its default.
TEST_F(UserDataTest, ALoadedValueTheWriterRefusesKeepsItsDefaultSoTheNextLoadIsClean) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_saved_text/unwritable_shop_list", std::ios::binary);
    std::ostringstream input;
    input << in.rdbuf();
    store_.SetString(UserData::kSaveKey, input.str());
    UserData::Load();
    const std::string after = store_.GetString(UserData::kSaveKey);
    EXPECT_NE(after, input.str());
    EXPECT_TRUE(GameData::boughtShopItems.empty());

    Boot();
    store_.DeleteKey(UserData::kBackupKey);
    UserData::Load();
    EXPECT_FALSE(store_.HasKey(UserData::kBackupKey));
    EXPECT_EQ(store_.GetString(UserData::kSaveKey), after);
}

}  // namespace
}  // namespace rv
