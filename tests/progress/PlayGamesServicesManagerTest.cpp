// The game's use of the game service, against the scripted stand-in: saves made while signed out
// wait for the next sign-in, the chosen name is never replaced by the service's, the head picture
// travels with the progress, and failures leave the progress marked for the next try.
#include "progress/PlayGamesServicesManager.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "app/GameStatics.h"
#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/GameService.h"
#include "platform/services/ScriptedGameServiceBackend.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "progress/ShopFixture.h"
#include "progress/UserData.h"
#include "support/ScriptedServices.h"

namespace rv {
namespace {

using Answer = ScriptedGameServiceBackend::Answer;

class PlayGamesServicesManagerTest : public ::testing::Test {
protected:
    // The archive is bound before the services are created. The raw pointers taken from services
    // stay valid until TearDown resets it. The upload hook is what lets a plain UserData::Save
    // reach the manager.
    void SetUp() override {
        Log::SetConsole(false);
        test::LoadShippedData();
        ArchiveData::Bind(store, random);
        ArchiveData::GetInstance().SetSelfName("Chosen");
        services = std::make_unique<test::ScriptedServices>();
        scripted = services->scripted;
        service = services->service.get();
        manager = services->manager.get();
        scripted->player.displayName = "ServiceName";
        UserData::SetCloudUpload([] { return PlayGamesServicesManager::Instance()->SaveToCloud(); });
    }
    void TearDown() override {
        // The hook goes first because it calls the manager's instance, which the next line
        // destroys.
        UserData::SetCloudUpload(nullptr);
        services.reset();
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    // Lets every answer in flight arrive, and those it starts.
    void Settle() {
        // One answer can start the next request, as a sign-in starts the load and the load an
        // upload, so a single pump would not be enough.
        for (int i = 0; i < 10; ++i) services->Pump();
    }
    void SignInAndSync() {
        // The load is started from the sign-in's callback, since the cloud calls do nothing while
        // signed out.
        manager->Authenticate([this] { manager->LoadFromCloud(); });
        Settle();
    }
    static ArchiveData& archive() { return ArchiveData::GetInstance(); }
    // Parsing an empty slot would throw, so tests that may find nothing uploaded check slotBytes
    // first.
    nlohmann::json Uploaded() const { return nlohmann::json::parse(scripted->slotBytes); }

    TempFolder folder{"playgames"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{3};
    std::unique_ptr<test::ScriptedServices> services;
    ScriptedGameServiceBackend* scripted = nullptr;
    GameService* service = nullptr;
    PlayGamesServicesManager* manager = nullptr;
};

TEST_F(PlayGamesServicesManagerTest, AnOfflineSaveIsUploadedAtTheNextSignIn) {
    // The scripted failure is used up by one sign-in, so the second SignInAndSync below succeeds
    // without further setup.
    scripted->Script("SignIn", Answer::Fail);
    LogCapture log;
    SignInAndSync();
    EXPECT_TRUE(log.Contains("Failed to sign in with Google Play Games."));
    GameData::cash = 4321;
    // Saving succeeds locally although nobody is signed in. It raises the version from 0 to 1 and
    // sets the pending mark, and that mark is what makes the next sync upload.
    ASSERT_TRUE(UserData::Save(false));
    EXPECT_TRUE(archive().GetCloudUploadPending());
    EXPECT_EQ(archive().GetLocalSavedVersion(), 1);
    EXPECT_TRUE(scripted->slotBytes.empty());

    SignInAndSync();
    ASSERT_FALSE(scripted->slotBytes.empty()) << "the next sign-in uploads";
    EXPECT_EQ(Uploaded()["PlayerMoney"], 4321);
    EXPECT_FALSE(archive().GetCloudUploadPending());
    EXPECT_EQ(store.GetInt("SavedPlayerData", 0), 1);
    EXPECT_EQ(store.GetInt("SignedInSuccessful", 0), 1);
    // Both boards were posted as the sync finished.
    EXPECT_EQ(scripted->boards[PlayGamesServicesManager::kScoreBoard].size(), 1u);
    EXPECT_EQ(scripted->boards[PlayGamesServicesManager::kKillBoard].size(), 1u);
}

TEST_F(PlayGamesServicesManagerTest, TheChosenNameStaysAndALaunchRaisesNoVersion) {
    SignInAndSync();
    // Read after the first sync, which may itself upload and raise the version. Only later
    // launches have to leave it alone.
    const int version = archive().GetLocalSavedVersion();
    EXPECT_EQ(archive().GetSelfName(), "Chosen");
    EXPECT_EQ(scripted->player.displayName, "Chosen") << "the service is told the chosen name";
    // The next launches: the same copy on both sides, nothing sent, nothing raised.
    for (int launch = 0; launch < 3; ++launch) {
        // Signing out is needed to imitate a new launch, because a repeated sign-in would be
        // ignored.
        service->SignOut();
        // The call list keeps growing through the test, so the commits so far are counted and
        // compared with the count after the sync.
        const size_t commits = std::count(scripted->calls().begin(), scripted->calls().end(), "CommitSlot");
        SignInAndSync();
        EXPECT_EQ(archive().GetLocalSavedVersion(), version);
        EXPECT_EQ(std::count(scripted->calls().begin(), scripted->calls().end(), "CommitSlot"), static_cast<long>(commits));
    }
}

TEST_F(PlayGamesServicesManagerTest, NameAndHeadPictureChangesTravelWithTheProgress) {
    SignInAndSync();
    manager->ChangeHeadIconIndex(4);
    Settle();
    EXPECT_EQ(Uploaded()["HeadIndex"], 4);
    // Two spaces count as a name of two characters and are padded to five, not swapped for the
    // default name.
    manager->UpdateDisplayName("  ", true);
    Settle();
    EXPECT_EQ(archive().GetSelfName(), "     ");
    // This name has 25 characters, so the final "s" is cut. The cut form has to reach the archive,
    // the cloud copy and the service alike, or the three would disagree.
    manager->UpdateDisplayName("Zoë the Twenty-Five Chars", true);
    Settle();
    EXPECT_EQ(archive().GetSelfName(), "Zoë the Twenty-Five Char");
    EXPECT_EQ(Uploaded()["PlayerName"], "Zoë the Twenty-Five Char");
    EXPECT_EQ(scripted->player.displayName, "Zoë the Twenty-Five Char");
    EXPECT_FALSE(archive().GetCloudUploadPending());
}

TEST_F(PlayGamesServicesManagerTest, FailedUploadsStayMarked) {
    SignInAndSync();
    // An upload can fail while the slot is opened, while it is committed, or by never being
    // answered, which has to end as a timeout.
    const struct {
        const char* operation;
        Answer answer;
        const char* logged;
    } cases[] = {
        {"OpenSlot", Answer::Fail, "Error opening game: Failed"},
        {"CommitSlot", Answer::Fail, "Error saving game: Failed"},
        {"CommitSlot", Answer::Never, "Error saving game: TimedOut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        scripted->Script(c.operation, c.answer);
        LogCapture log;
        // Save still returns true: its result tells of the local save, and the failed upload shows
        // only in the pending mark.
        EXPECT_TRUE(UserData::Save(false));
        // Far more pumps than Settle uses, so that the unanswered commit has time to run into its
        // timeout.
        for (int i = 0; i < 80; ++i) services->Pump();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(archive().GetCloudUploadPending());
        // A manager left busy after a failure could block the next row's upload and every later
        // one.
        EXPECT_FALSE(manager->busy());
    }
    // The next sync sends it.
    service->SignOut();
    SignInAndSync();
    EXPECT_FALSE(archive().GetCloudUploadPending());
}

TEST_F(PlayGamesServicesManagerTest, AProgressFromAnotherDeviceIsTaken) {
    // Version 6 is ahead of the fresh local copy, so this one is taken whole. It also holds at
    // least as much as the local progress, which is why no upload follows and the slot stays byte
    // for byte the same.
    nlohmann::json cloud = {{"SavedDataVersion", 6},  {"Weapon", "1000000000010000000000000000"},
                            {"PlayerMapLevel", 3},    {"PlayerMoney", 7777},
                            {"HighScore", 100},       {"KillNum", 9},
                            {"GrendeNum", 2},         {"HealthNum", 2},
                            {"HeadIndex", 2},         {"PlayerName", "Other"},
                            {"IsUnlockAllWeapons", 0}, {"MissionProgress", "Dynamic"},
                            {"AchievementString", "0,0,0,0,0,0,0,0,0,0"}};
    scripted->slotBytes = cloud.dump();
    scripted->slotVersion = 1;
    SignInAndSync();
    EXPECT_EQ(GameData::cash, 7777);
    EXPECT_EQ(GameData::unlockedMissions, 3);
    EXPECT_EQ(archive().GetLocalSavedVersion(), 6);
    EXPECT_EQ(scripted->slotBytes, cloud.dump()) << "nothing more to send";
}

TEST_F(PlayGamesServicesManagerTest, ARepeatedSignInIsIgnoredAndSignedOutCallsDoNothing) {
    // While signed out, saving to the cloud reports false and the score is dropped instead of
    // queued, so the boards are still empty after the later sign-in.
    EXPECT_FALSE(manager->SaveToCloud());
    manager->ReportTotalHighScore(5);
    LogCapture log;
    manager->Authenticate(nullptr);
    manager->Authenticate(nullptr);
    EXPECT_TRUE(log.Contains("Ignoring repeated call to Authenticate()."));
    Settle();
    // The second call came while the sign-in was in flight, and this one comes after it succeeded.
    // Both are ignored, which makes two log lines.
    manager->Authenticate(nullptr);
    EXPECT_EQ(log.Count("Ignoring repeated call to Authenticate()."), 2);
    EXPECT_TRUE(scripted->boards.empty());
}

}  // namespace
}  // namespace rv
