/*
 * Checks how boot treats saved progress, using a preference store that each test owns. The store
 * is bound to ArchiveData before a world is built, boot then reads or repairs the save, and the
 * tests compare the static game data with the text left in the store. Because Data and GameData
 * are static, an earlier run is imitated by filling them, saving, and resetting them before the
 * boot under test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "app/GameStatics.h"
#include "core/AudioManager.h"
#include "core/BootFixture.h"
#include "core/Dictionary.h"
#include "flow/StartUpCode.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "ui/ResourceManager.h"
#include "ui/XLocalization.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// A boot world whose saved progress lives in a store of its own.
class StartUpSavedProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ArchiveData::Bind(store_, random_); }
    void TearDown() override {
        // gtest calls TearDown before it destroys the members, so the binding is gone while store_
        // and random_ still exist.
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
    }
    // What a finished earlier run left in the store.
    void SaveEarlierRun(int cash) {
        std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Globals.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Data::Initialize(text.str(), "");
        GameData::cash = cash;
        // Fatal gtest assertions compile only in functions returning void, so this helper cannot
        // return a value.
        ASSERT_TRUE(UserData::Save());
        // With the statics reset, a cash value seen after boot can only have come from the store.
        Data::ResetToDefaults();
        GameData::ResetToDefaults();
    }
    TempFolder folder_{"boot-save"};
    // Declared after folder_ because its path comes from there; destruction runs in reverse, so
    // the store goes before its folder.
    PreferenceStore store_{folder_.File("prefs.sqlite")};
    Random random_{3};
};

TEST_F(StartUpSavedProgressTest, BootLoadsTheSavedGameOnceAndChoosesALanguage) {
    SaveEarlierRun(4242);
    {
        test::BootWorld boot;
        LogCapture log;
        boot.scenes->LoadSceneNow("StartUp");
        test::RunFrames(boot.world, 30);
        ASSERT_EQ(boot.scenes->activeScene(), "Game");
        EXPECT_TRUE(static_cast<StartUpCode*>(Scripts::startManager.get())->isLoad);
        EXPECT_EQ(GameData::cash, 4242);
        EXPECT_EQ(log.Count("[UserData] Loaded: \n"), 1);
        // A backup is made for an unreadable save, so a clean load must leave none.
        EXPECT_FALSE(store_.HasKey(UserData::kBackupKey));
        EXPECT_TRUE(log.Contains("[Languages] Init called."));
        EXPECT_TRUE(log.Contains("[Languages] Branding is: " + Data::branding));
        EXPECT_TRUE(log.Contains("[Languages] Language set to: "));
        EXPECT_TRUE(XLocalization::localizationLoaded()) << XLocalization::language();
        // Get hands back the key itself when it has no entry, so a different text proves a
        // translation was found.
        EXPECT_NE(XLocalization::Get("Play"), "Play");
        EXPECT_EQ(ResourceManager::GetInstance().resources(), &boot.resources);
    }
    // The look-ups let go of the content folder with the world that owned it.
    EXPECT_EQ(ResourceManager::GetInstance().resources(), nullptr);
}

TEST_F(StartUpSavedProgressTest, ABadSaveIsKeptAsBackupAndTheRunGoesOnWithDefaults) {
    const std::string broken = "Cash [1,,\n";
    // Stored before boot, so the reader meets the broken text on its first load.
    store_.SetString(UserData::kSaveKey, broken);
    test::BootWorld boot;
    LogCapture log;
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 30);
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
    // Unlike broken shipped settings, a broken save does not stop the start-up.
    EXPECT_FALSE(static_cast<StartUpCode*>(Scripts::startManager.get())->failed());
    EXPECT_EQ(store_.GetString(UserData::kBackupKey), broken);
    EXPECT_EQ(Data::Globals->Get("Cash").i(), GameData::cash);  // the shipped value, not a half-read one
    // The rebuilt defaults are stored, so the next run starts from a readable save.
    EXPECT_NE(store_.GetString(UserData::kSaveKey).find("VersionNumber " + Data::versionNumber), std::string::npos);
}

TEST_F(StartUpSavedProgressTest, WithoutAStoreTheSettingsTextIsUsedAndSaid) {
    // Undoes the binding from SetUp. TearDown will unbind again, so Unbind has to accept a call
    // with nothing bound.
    ArchiveData::Unbind();
    test::BootWorld boot;
    LogCapture log;
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 30);
    EXPECT_EQ(boot.scenes->activeScene(), "Game");
    EXPECT_TRUE(log.Contains("[StartUpCode] LoadUserData is set but no preference store is open"));
    EXPECT_FALSE(log.Contains("[UserData]"));
}

TEST_F(StartUpSavedProgressTest, TheSoundKeyIsSavedInTheShippedGame) {
    test::BootWorld boot;
    boot.scenes->LoadSceneNow("StartUp");
    test::RunFrames(boot.world, 30);
    auto* audio = Scripts::audioManager.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(Data::muteAllSound);
    bool pressed = true;
    // Answers true once and false from then on, so one key release gives one toggle however often
    // it is polled.
    audio->muteKeyReleased = [&pressed] { return std::exchange(pressed, false); };
    LogCapture log;
    audio->Step();
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_FALSE(log.Contains("no user data store is attached"));
    // Read from the store and not from the statics, which shows that the change was written out at
    // once.
    const std::string saved = store_.GetString(UserData::kSaveKey);
    EXPECT_NE(saved.find("SFX false"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Music false"), std::string::npos) << saved;
}

}  // namespace
}  // namespace rv
