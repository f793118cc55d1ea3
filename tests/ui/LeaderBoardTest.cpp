// The leaderboard and profile screens over the scripted game service: ranks and names as the
// service ranks them, the player's own row and place, pooled rows, head pictures by player id,
// and the picture chooser.
#include "ui/LeaderBoard.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/GameStatics.h"
#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/GameService.h"
#include "platform/services/ScriptedGameServiceBackend.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayGamesServicesManager.h"
#include "ui/ChangeHeadPlane.h"
#include "ui/SelfProfile.h"
#include "ui/XLocalization.h"
#include "support/ScriptedServices.h"

namespace rv {
namespace {

// The last character of each id matters, because other players' pictures are chosen from it: 7
// gives picture 7, and a, code 97, gives 97 modulo 9, which is 7 too. The player's own id ends in
// f, code 102, which would give 3, so a 5 in the player's row can only come from the saved choice.
const std::string kSelf = "0123456789abcdef0123456789abcdef";
const std::string kOther7 = "11111111111111111111111111111117";
const std::string kOtherA = "2222222222222222222222222222222a";

class LeaderBoardTest : public ::testing::Test {
protected:
    // ArchiveData must be bound before its setters are called, and the scripted service is filled
    // before anyone signs in. The player's 500 lies between the two scripted scores and the 12
    // kills below the one scripted kill count, so the player's place is 2 on both boards once the
    // values are posted.
    void SetUp() override {
        Log::SetConsole(false);
        GameStatics::ResetToDefaults();
        XLocalization::LoadFromText("LeaderBoardSignIn = Sign in first\nKills = Kills\nHigh Scores = High Scores", "test");
        world.SetResources(&resources);
        ArchiveData::Bind(store, random);
        ArchiveData::GetInstance().SetSelfName("Me");
        ArchiveData::GetInstance().SetSelfHeadSpriteIndex(5);
        services = std::make_unique<test::ScriptedServices>();
        scripted = services->scripted;
        manager = services->manager.get();
        scripted->player = {kSelf, "Me"};
        scripted->boards[PlayGamesServicesManager::kScoreBoard] = {{kOther7, 900}, {kOtherA, 300}};
        scripted->boards[PlayGamesServicesManager::kKillBoard] = {{kOther7, 40}};
        scripted->names = {{kOther7, "Seven"}, {kOtherA, "Ace"}};
        GameData::highscore = 500;
        ArchiveData::GetInstance().SetKillNum(12);
    }
    // The services go first, while the archive is still bound; scripted and manager point into
    // them and must not be used afterwards. Unbinding here also ends the archive's use of store
    // and random before the fixture's members are destroyed.
    void TearDown() override {
        services.reset();
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    void SignIn() {
        manager->Authenticate(nullptr);
        Run();
    }
    // The pump comes before the frame, so whatever it delivers is there for that frame's updates.
    // Anything that goes through the service needs a Run before it is checked.
    void Run(int frames = 6) {
        for (int i = 0; i < frames; ++i) {
            services->Pump();
            FrameLoop::RunFrame(world, 1.0f / 60.0f);
        }
    }
    // A wrong path gives "<missing>", so the comparison fails with a readable value. An object
    // that is found must carry a Text.
    static std::string TextOf(SceneObject& root, const std::string& path) {
        Transform* t = root.transform().Find(path);
        return t ? t->gameObject()->GetComponent<Text>()->text : "<missing>";
    }
    static std::string SheetOf(SceneObject& root, const std::string& path) {
        Transform* t = root.transform().Find(path);
        return t ? t->gameObject()->GetComponent<Image>()->sheet : "<missing>";
    }
    // Counts the children of List, hidden ones included, so a row that is pooled but not shown can
    // still be fetched. Past the last child, or without a List, the result is null.
    SceneObject* Row(SceneObject& panel, size_t n) {
        Transform* list = panel.transform().Find("List");
        return list && static_cast<int>(n) < list->childCount() ? list->GetChild(static_cast<int>(n))->gameObject() : nullptr;
    }

    // The order of these members matters, since they are destroyed in reverse: the world goes
    // before the resources it was given, and the store before the folder that holds its file.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    World world;
    TempFolder folder{"leaderboard"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{3};
    std::unique_ptr<test::ScriptedServices> services;
    // Both pointers are borrowed from services and valid only until it is reset.
    ScriptedGameServiceBackend* scripted = nullptr;
    PlayGamesServicesManager* manager = nullptr;
};

// Pictures are numbered from 1, so a remainder of 0 becomes 1; with nine pictures the digits 0 and
// 9 therefore share picture 1. Letters go by character code, which is why a and A differ. An empty
// id has no last character and also gets picture 1.
TEST(LeaderBoardHeadPictureTest, AnotherPlayersPictureComesFromTheLastCharacterOfTheId) {
    const struct {
        const char* id;
        int pictures, expected;
    } cases[] = {
        {"abc7", 9, 7},   // a digit is its value
        {"abc7", 8, 7},
        {"abc0", 9, 1},   // 0 counts as 1
        {"abc9", 9, 1},   // 9 modulo 9
        {"abca", 9, 7},   // a letter is its code: 97 modulo 9
        {"abcA", 9, 2},   // 65 modulo 9
        {"", 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LeaderBoard::HeadPictureForPlayer(c.id, c.pictures), c.expected);
    }
}

TEST_F(LeaderBoardTest, RanksNamesOwnPlaceAndPooledRows) {
    SignIn();
    // Signing in comes before the panel is opened, because opening is what posts the player's
    // values and fetches the boards.
    SceneObject* panel = Loader::LoadTemplate(world, "UI/LeaderBoardPanel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Run();
    auto* board = panel->GetComponent<LeaderBoard>();
    ASSERT_NE(board, nullptr);
    // Opening posted the player's values, so the player is ranked among the others.
    EXPECT_EQ(scripted->boards[PlayGamesServicesManager::kScoreBoard][kSelf], 500);
    // The kills are posted as well, although the score board is the one on show.
    EXPECT_EQ(scripted->boards[PlayGamesServicesManager::kKillBoard][kSelf], 12);
    ASSERT_EQ(board->shownRows(), 3u);
    // Scores of 900, 500 and 300 give places 1 to 3. Seven and Ace show the same picture because
    // both ids work out to 7; the player's row uses the saved index 5.
    const struct {
        const char* rank;
        const char* name;
        const char* value;
        std::string head;
    } rows[] = {{"1", "Seven", "900", "HeadSprite/HeadSprites/HeadSprite7"},
                {"2", "Me", "500", "HeadSprite/HeadSprites/HeadSprite5"},
                {"3", "Ace", "300", "HeadSprite/HeadSprites/HeadSprite7"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SceneObject* row = Row(*panel, i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(*row, "Text_Rank"), rows[i].rank);
        EXPECT_EQ(TextOf(*row, "Text_Name"), rows[i].name);
        EXPECT_EQ(TextOf(*row, "Text_KillNum"), rows[i].value);
        EXPECT_EQ(SheetOf(*row, "Image_Head"), rows[i].head);
        EXPECT_TRUE(row->transform().Find("Image_Rank")->gameObject()->activeSelf()) << "places 1 to 3 wear a badge";
    }
    EXPECT_EQ(TextOf(*panel, "SelfRank/Rank"), "2");
    EXPECT_EQ(TextOf(*panel, "SelfRank/Value"), "500");
    EXPECT_EQ(TextOf(*panel, "Title"), "High Scores");

    // No frame runs between this click and the checks, so the switch works from what is already
    // loaded. The kill board has two entries, 40 and the player's 12, which leaves the third row
    // hidden but kept.
    board->OnClickKillBtn();
    EXPECT_EQ(board->shownRows(), 2u);
    EXPECT_EQ(board->pooledRows(), 3u) << "rows are kept for the next board";
    EXPECT_FALSE(Row(*panel, 2)->activeSelf());
    EXPECT_EQ(TextOf(*panel, "SelfRank/Value"), "12");
    EXPECT_EQ(TextOf(*panel, "Title"), "Kills");

    // More players: the pool grows only by what is missing; the update reloads the board.
    for (int i = 0; i < 3; ++i) scripted->boards[PlayGamesServicesManager::kScoreBoard]["p" + std::to_string(i)] = 1 + i;
    // This button leads back to the score board, which now holds 900, 500, 300, 3, 2 and 1. The
    // new entries went straight into the scripted service, so they show only after the update and
    // the frames that bring its answer.
    board->OnClickHeadShotBtn();
    board->OnClickSelfUpdateBtn();
    Run();
    EXPECT_EQ(board->shownRows(), 6u);
    EXPECT_EQ(board->pooledRows(), 6u);
    // The last row is the one with score 1. It is beyond place 3, so its badge must be off.
    EXPECT_EQ(TextOf(*Row(*panel, 5), "Text_Rank"), "6");
    EXPECT_FALSE(Row(*panel, 5)->transform().Find("Image_Rank")->gameObject()->activeSelf());
}

// There is no SignIn here, so opening the panel must neither rank the player nor post a score. The
// status text is the LeaderBoardSignIn entry loaded in SetUp.
TEST_F(LeaderBoardTest, SignedOutTheScreenSaysHowToSignIn) {
    SceneObject* panel = Loader::LoadTemplate(world, "UI/LeaderBoardPanel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Run();
    EXPECT_EQ(TextOf(*panel, "Status"), "Sign in first");
    EXPECT_EQ(TextOf(*panel, "SelfRank/Rank"), "--");
    EXPECT_TRUE(scripted->boards[PlayGamesServicesManager::kScoreBoard].count(kSelf) == 0);
}

TEST_F(LeaderBoardTest, TheProfileStoresARightNameAndTheChosenPicture) {
    SignIn();
    SceneObject* panel = Loader::LoadTemplate(world, "UI/SelfProfilePanel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Run(2);
    auto* profile = panel->GetComponent<SelfProfile>();
    ASSERT_NE(profile, nullptr);
    // The counter shows the length of the present name, "Me", against the limit of 24.
    EXPECT_EQ(TextOf(*panel, "NameInput/Length"), "2/24");
    EXPECT_TRUE(panel->transform().Find("NameInput/Tip")->gameObject()->activeSelf()) << "two characters are too few";
    // Two characters are refused and leave the saved name alone, while three are enough. The
    // accepted name has a letter outside ASCII, which must reach the archive, the label and the
    // service account unchanged.
    EXPECT_FALSE(profile->ConfirmName("Al"));
    EXPECT_EQ(ArchiveData::GetInstance().GetSelfName(), "Me");
    EXPECT_TRUE(profile->ConfirmName("Zoë"));
    Run();
    EXPECT_EQ(ArchiveData::GetInstance().GetSelfName(), "Zoë");
    EXPECT_EQ(TextOf(*panel, "Name"), "Zoë");
    EXPECT_EQ(scripted->player.displayName, "Zoë");

    profile->OnClickChangeHeadBtn();
    Run(2);
    auto* chooser = panel->transform().Find("ChangeHeadPlane")->gameObject()->GetComponent<ChangeHeadPlane>();
    EXPECT_EQ(chooser->itemCount(), 9u);
    // The chooser starts from the saved picture, the 5 set in SetUp.
    EXPECT_EQ(chooser->chosen(), 5);
    // The return value tells whether the press was one of the chooser's pictures. There are nine,
    // so number 10 is refused, and so is a button with another prefix.
    EXPECT_TRUE(profile->OnButton("HeadIcon3"));
    EXPECT_FALSE(profile->OnButton("HeadIcon10"));
    EXPECT_FALSE(profile->OnButton("ShopItem3"));
    chooser->OnClickClose();
    Run();
    EXPECT_EQ(ArchiveData::GetInstance().GetSelfHeadSpriteIndex(), 3);
    EXPECT_EQ(SheetOf(*panel, "Head"), "HeadSprite/HeadSprites/HeadSprite3") << "the profile follows the change";
    EXPECT_NE(scripted->slotBytes.find("\"HeadIndex\":3"), std::string::npos) << "the picture went to the cloud";
}

}  // namespace
}  // namespace rv
