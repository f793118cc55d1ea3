// The main menu: reminder dots, the sound icon rule, the hero preview's skins and weapon, the
// short reveal of later visits and the skip of the long one.
#include "ui/MenuPanel.h"

#include <SDL.h>

#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "platform/input/InputSystem.h"
#include "support/AdvertFakes.h"
#include "ui/InterfaceFlow.h"
#include "platform/time/WallClock.h"
#include "core/StartManager.h"
#include "services/PromotionGameManager.h"
#include "ui/AdHighlyRecommented.h"
#include "ui/Change.h"
#include "ui/DailyRewardSystem.h"
#include "ui/LuckDrawPlane.h"
#include "ui/EndGamePanel.h"
#include "ui/MenuPanelsFixture.h"
#include "support/MenuFakes.h"
#include "support/ScopedPart.h"

namespace rv::test {
namespace {

// Adds nothing to the base fixture but a suite name. The tests that build the panel set
// GameData::skipMenuPanelSequence before they switch the root on, because that flag decides
// between the short and the long reveal.
class MenuPanelTest : public MenuPanelsTest {};

// The interface controller as the menu sees it: it only notes the buttons it is asked to run.
class FlowStandIn : public Component, public InterfaceFlow {
public:
    // Fades and selection requests are swallowed; the tests here look only at button names.
    void Fade(const std::string&) override {}
    void SetSelectedObject(SceneObject*) override {}
    void OnButton(const std::string& aButtonName) override { buttons.push_back(aButtonName); }
    // Kept in the order of the calls, repeats included, so comparing the whole list also catches a
    // button that was run twice.
    std::vector<std::string> buttons;
};

// Builds a key event with only the type and the scancode filled in. Code that looks at the keycode
// (keysym.sym) would not recognise these events.
SDL_Event KeyEvent(Uint32 aType, SDL_Scancode aKey) {
    SDL_Event e{};
    e.type = aType;
    e.key.keysym.scancode = aKey;
    return e;
}

TEST_F(MenuPanelTest, ThePhonesBackKeyOpensTheSettings) {
    InputSystem* input = world.AddSystem<InputSystem>();
    FlowStandIn* flow = world.CreateObject("Flow")->AddComponent<FlowStandIn>();
    Scripts::interfaceScript = Ref<Component>(flow);
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(2);
    // Shows that opening the menu runs no button by itself, so the entry found at the end comes
    // from the key.
    EXPECT_TRUE(flow->buttons.empty());
    input->QueueEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    Frames(1);
    input->QueueEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK));
    // The extra frame after the release gives a repeated reaction time to show: the list must
    // still hold a single entry.
    Frames(2);
    EXPECT_EQ(flow->buttons, std::vector<std::string>{"SettingsButton"});
}

// The card follows the event, not the stored name. No frame runs between the trigger and the
// check, so the listener has to change the text within TriggerEvent itself.
TEST_F(MenuPanelTest, AChangedProfileShowsOnTheCardWhileTheMenuIsOpen) {
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    EventManager& bus = EventDispatcher::GetInstance().GetEventManagerInstance();
    ArchiveData::GetInstance().SetSelfName("Nadia");
    bus.TriggerEvent(EventStringEnum::OnSelfInfoChanged);
    EXPECT_EQ(PanelTools::GetText(*root, "SelfData/SelfName"), "Nadia");
    // Closed, the menu no longer listens.
    root->SetActive(false);
    // The stored name is now "Ines" while the card still reads "Nadia", which shows that the
    // closed panel ignored the event.
    ArchiveData::GetInstance().SetSelfName("Ines");
    bus.TriggerEvent(EventStringEnum::OnSelfInfoChanged);
    EXPECT_EQ(PanelTools::GetText(*root, "SelfData/SelfName"), "Nadia");
}

// Tests the two dot rules as plain functions of the store and a given time, with no panel built.
// Passing now + WallClock::kDay moves a day ahead without waiting.
TEST_F(MenuPanelTest, ReminderDots) {
    // 2027-01-14T12:00:00Z
    const int64_t now = 1799928000;
    const WallClock clock(nullptr, 0);
    EXPECT_TRUE(MenuPanel::DailyRewardDotShown(store, now));  // "Day1Bonus" missing
    // A missing key and a stored "false" both count as a reward still to be collected.
    store.SetString("Day1Bonus", "false");
    EXPECT_TRUE(MenuPanel::DailyRewardDotShown(store, now));
    // Brings the store back to the missing-key state, so the cycle is set up as it would be for a
    // new player.
    store.DeleteKey("Day1Bonus");
    DailyRewardSystem::SetUpCycle(store, now);
    EXPECT_TRUE(MenuPanel::DailyRewardDotShown(store, now));
    // Taking day 1 clears the dot for this moment only; the check a day later uses the same store
    // and must find it lit again.
    DailyRewardSystem::Collect(store, 1, now);
    EXPECT_FALSE(MenuPanel::DailyRewardDotShown(store, now));
    // The next day's reward brings the dot back.
    EXPECT_TRUE(MenuPanel::DailyRewardDotShown(store, now + WallClock::kDay));

    EXPECT_TRUE(MenuPanel::LuckDrawDotShown(store, clock, now));  // never drawn
    LuckDrawPlane::UseFreeDraw(store, clock, now);
    EXPECT_FALSE(MenuPanel::LuckDrawDotShown(store, clock, now));
    EXPECT_TRUE(MenuPanel::LuckDrawDotShown(store, clock, now + WallClock::kDay));
}

// The same rules seen on the panel, this time with the clock of the world, since the panel is not
// handed a time by the test.
TEST_F(MenuPanelTest, TheDotsOnTheMenuFollowWhatIsLeftToCollect) {
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown(root, "RightContainer/DailyReward/TiShi"));  // a fresh player
    EXPECT_TRUE(Shown(root, "RightContainer/LuckDraw/TiShi"));
    const WallClock& clock = WallClock::Of(world);
    DailyRewardSystem::SetUpCycle(store, clock.Now());
    DailyRewardSystem::Collect(store, 1, clock.Now());
    LuckDrawPlane::UseFreeDraw(store, clock, clock.Now());
    // The rewards were taken behind the open panel's back. Switching it off and on makes it look
    // at the store again, so this test says nothing about dots changing while the menu stays up.
    root->SetActive(false);  // a menu screen over it, then back
    root->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(root, "RightContainer/DailyReward/TiShi"));
    EXPECT_FALSE(Shown(root, "RightContainer/LuckDraw/TiShi"));
}

// Sends the same event three times: with the menu closed, with it open, and after the panel has
// been shown and hidden. Only the second may show the panel.
TEST_F(MenuPanelTest, PromotionDataArrivingWhileTheMenuIsUpShowsTheRecommendedPanelOnce) {
    StartManager* start = world.CreateObject("StartUp")->AddComponent<StartManager>();
    Scripts::startManager = Ref<StartManager>(start);
    // This flag means the panel has yet to be shown in this run. It has to survive the event that
    // comes while the menu is closed and turn false once the panel appears.
    start->isFirstAppShowHighRecommented = true;
    start->isShowAdsFromSettlement = true;
    PromotionGameManager* promotion = world.CreateObject("PromotionGameManager")->AddComponent<PromotionGameManager>();
    FakeMenuServices services;
    services.onMenuVisit = [] { AdHighlyRecommented::MenuVisit(); };  // as the game wires it
    // Declared after services, so it is destroyed first and the link is given up while the fake
    // still exists.
    ScopedPart<MenuServices> installed(MenuLinks::services, services);
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    auto* panel = AdHighlyRecommented::Current();
    ASSERT_NE(panel, nullptr);
    EventManager& bus = EventDispatcher::GetInstance().GetEventManagerInstance();
    // Filled only after the menu's first frame, so the visit above found no game to show and the
    // panel has to wait for the event.
    promotion->_highlyPromotionGameList = {PromotedGame()};

    root->SetActive(false);  // the shop is open over the menu: the data waits
    bus.TriggerEvent(EventStringEnum::OnHighlyRecommentedDataDownload);
    Seconds(0.6);
    EXPECT_FALSE(panel->bodyShown());
    EXPECT_TRUE(start->isFirstAppShowHighRecommented);

    root->SetActive(true);
    bus.TriggerEvent(EventStringEnum::OnHighlyRecommentedDataDownload);
    Seconds(0.6);
    EXPECT_TRUE(panel->bodyShown());
    EXPECT_FALSE(start->isFirstAppShowHighRecommented);
    // The panel has to be hidden first, or a third event that showed it again could not be told
    // from one that did nothing.
    panel->HideAdHighlyRecommented();
    bus.TriggerEvent(EventStringEnum::OnHighlyRecommentedDataDownload);  // once per run
    Seconds(0.6);
    EXPECT_FALSE(panel->bodyShown());
}

// The option row is drawn above every panel: over the recommended-game card it would hide the
// card's title and take presses meant for the card.
TEST_F(MenuPanelTest, TheOptionRowStandsAsideWhileTheRecommendedCardIsUp) {
    StartManager* start = world.CreateObject("StartUp")->AddComponent<StartManager>();
    Scripts::startManager = Ref<StartManager>(start);
    PromotionGameManager* promotion = world.CreateObject("PromotionGameManager")->AddComponent<PromotionGameManager>();
    promotion->_highlyPromotionGameList = {PromotedGame()};
    GameData::skipMenuPanelSequence = true;
    SceneObject* menu = Make("UI/MenuPanel");
    menu->SetActive(true);
    SceneObject* row = Make("UI/OptionsPanel");
    row->SetActive(true);
    Frames(1);
    auto* card = AdHighlyRecommented::Current();
    ASSERT_NE(card, nullptr);
    const char* buttons[] = {"AudioToggleButton", "FullScreenButton", "QualityButton", "SettingsButton"};
    // Looks at the button's own switch, not at its parents, because the row itself stays active. A
    // misspelt name would also read as hidden, but the second loop needs the same four names to be
    // shown.
    auto shown = [&](const char* aName) {
        Transform* t = row->transform().Find(aName);
        return t && t->gameObject()->activeSelf();
    };

    card->gameObject()->SetActive(true);  // as each menu visit does
    // The card's body is not up at once, so the test waits and then asserts it; otherwise the row
    // would be checked against a card that is not there.
    card->CheckIsShowAdHighlyRecommented(true);
    Seconds(0.6);
    ASSERT_TRUE(card->bodyShown());
    Frames(1);  // the row looks once a frame
    for (const char* name : buttons) EXPECT_FALSE(shown(name)) << name << " over the card";

    card->HideAdHighlyRecommented();
    Frames(1);
    for (const char* name : buttons) EXPECT_TRUE(shown(name)) << name << " back once the card is gone";
}

TEST_F(MenuPanelTest, TheVideoButtonIsOfferedWhileAVideoIsLoadedAndAWatchedOnePays6000) {
    FakeAdverts adverts;
    ScopedPart<AdvertServices> installed(InterfaceLinks::adverts, adverts);
    // These references are the test's two ends of the fake: setting loaded changes what the menu
    // is told about the video, and answer is the callback through which the result goes back.
    bool& loaded = adverts.videoLoaded;
    std::function<void(bool)>& answer = adverts.answer;
    // Sums the amounts instead of keeping the last one, so a reward paid twice would come to twice
    // kVideoRewardCash and fail.
    int paid = 0;
    EventManager& bus = EventDispatcher::GetInstance().GetEventManagerInstance();
    const auto id = bus.AddEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, [&paid](int32_t anAmount) { paid += anAmount; });
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(root, "VideoRewardButton"));
    loaded = true;
    Frames(1);
    EXPECT_TRUE(Shown(root, "VideoRewardButton"));
    root->GetComponent<MenuPanel>()->OnClickVideoReward();
    // No frame has run and loaded is still true, so it is the click itself that hides the button.
    // This keeps a second press from asking for another video.
    EXPECT_FALSE(Shown(root, "VideoRewardButton"));
    loaded = false;  // the clip is playing
    // Calling an empty std::function throws, so the test stops here if the click handed over no
    // callback.
    ASSERT_TRUE(answer);
    answer(true);
    Frames(1);
    EXPECT_EQ(paid, MenuPanel::kVideoRewardCash);
    EXPECT_FALSE(Shown(root, "VideoRewardButton"));
    // The listener holds a reference to the local paid and must be removed before that goes out of
    // scope. The argument type has to be the same as when it was added.
    bus.RemoveEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, id);
}

// The icon shows off when everything is muted, or when music and effects are both off. Mute wins
// even with both on, as in the second row, while either one alone keeps the icon on.
TEST_F(MenuPanelTest, SoundIconOff) {
    struct Case {
        bool mute, sfx, music, off;
    };
    const Case cases[] = {{false, true, true, false}, {true, true, true, true},   {false, false, false, true},
                          {false, false, true, false}, {false, true, false, false}};
    for (const Case& c : cases) {
        Data::muteAllSound = c.mute;
        Data::sfx = c.sfx;
        Data::music = c.music;
        EXPECT_EQ(MenuPanel::SoundOff(), c.off) << c.mute << c.sfx << c.music;
    }
}

// Needs no fixture, because the factor depends only on the three numbers passed in.
TEST(MenuPanelRules, ScreenRatioFactorKeepsButtonsTheirSizeAgainstTheScreenHeight) {
    struct Case {
        float width, height, match, factor;
    };
    // The factors fit (16:9 divided by the screen's ratio) to the power 1 - match. For 1024x768
    // the quotient is 4/3, giving 4/3 at match 0, its square root 1.1547 at 0.5 and 1 at match 1.
    // For 2560x1080 it is 0.75, whose root is 0.8660.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},      {1920, 1080, 0.5f, 1.0f},
        {1024, 768, 0.0f, 4.0f / 3.0f},  // a canvas that follows the width takes all of it
        {1024, 768, 0.5f, 1.1547005f},   // ours follows width and height halfway: the square root
        {1024, 768, 1.0f, 1.0f},      {2560, 1080, 0.5f, 0.8660254f},
        {0, 720, 0.5f, 1.0f},  // no screen size known: unscaled
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PanelTools::ScreenRatioFactor(c.width, c.height, c.match), c.factor, 1e-5f) << c.width << "x" << c.height << " " << c.match;
}

TEST_F(MenuPanelTest, SkinItemsPickTheirModel) {
    // The index is not the item number minus 25: that would give 4 for ShopItem29, which is no
    // skin, while ShopItem30 is the one at 4. Everything that is not a skin, the empty name
    // included, gives -1.
    const std::pair<const char*, int> cases[] = {{"ShopItem25", 0}, {"ShopItem26", 1}, {"ShopItem27", 2}, {"ShopItem28", 3},
                                                 {"ShopItem30", 4}, {"ShopItem29", -1}, {"ShopItem14", -1}, {"", -1}};
    for (auto [skin, index] : cases) EXPECT_EQ(MenuChangePlayer::SkinIndex(skin), index) << skin;
}

TEST_F(MenuPanelTest, LaterVisitShowsTheMenuAndThePreviewWithTheLastBoughtWeapon) {
    // Builds the small part of the shop table that the preview needs: one item marked as a gun,
    // with the name under which the model knows its weapon.
    auto items = std::make_shared<Dictionary>();
    auto magnum = std::make_shared<Dictionary>();
    magnum->Set("IsGun", DicEntry(int32_t{1}));
    magnum->Set("Name", DicEntry(std::string("Magnum")));
    items->Set("ShopItem12", DicEntry(magnum));
    Data::Shared->Set("ShopItems", DicEntry(items));
    // The order counts, because the preview takes the gun bought last. Here that is ShopItem12,
    // the "Magnum" entered above.
    GameData::boughtShopItems = {"ShopItem1", "ShopItem12"};
    // ShopItem27 is skin 2, so model 2 of the five must be the only active one below.
    ArchiveData::GetInstance().SetFirstCharacterName("ShopItem27");
    // Has to exist before the menu opens, since the preview is placed under it.
    world.CreateObject("MenuObjects");
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown(root, "PlayButton"));
    EXPECT_TRUE(Shown(root, "RightContainer/ShopButton"));
    EXPECT_FALSE(Shown(root, "MenuSkipButton"));
    EXPECT_EQ(PanelTools::GetText(*root, "SelfData/SelfName"), ArchiveData::GetInstance().GetSelfName());

    MenuChangePlayer* preview = MenuChangePlayer::Instance.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->transform().parent()->gameObject()->name(), "MenuObjects");
    EXPECT_EQ(preview->nowIndex, 2);
    ASSERT_EQ(preview->playerList.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(preview->playerList[i]->activeSelf(), i == 2) << i;
    Change* change = preview->playerList[2]->GetComponent<Change>();
    // Fatal, because the value is used as an index next; a negative one cast to size_t would point
    // far beyond the list.
    ASSERT_GE(change->shownWeapon(), 0);
    EXPECT_EQ(change->weaponList[static_cast<size_t>(change->shownWeapon())].weaponName, "Magnum");
    EXPECT_TRUE(change->flyObj && change->flyObj->activeSelf());

    // SkinIndex gives -1 for this item, and that must leave the current model in place and not be
    // taken as an index.
    preview->ChangePlayer("ShopItem14");  // not a skin: the model stays
    EXPECT_EQ(preview->nowIndex, 2);
    preview->ChangePlayer("ShopItem30");
    EXPECT_EQ(preview->nowIndex, 4);
    EXPECT_TRUE(preview->playerList[4]->activeSelf());
    EXPECT_FALSE(preview->playerList[2]->activeSelf());
}

// The flag is a one-time order: the menu continues the game on its first visit and clears the flag
// itself, so the second opening finds nothing to do.
TEST_F(MenuPanelTest, AutoToMissionContinuesOnceAndClearsTheFlag) {
    FakeMenuFlow flow;
    const int& continued = flow.gamesContinued;
    ScopedPart<MenuFlow> installed(MenuLinks::flow, flow);
    Data::autoToMission = true;
    GameData::skipMenuPanelSequence = true;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(continued, 1);
    root->SetActive(false);
    root->SetActive(true);  // back from a menu screen: no second continue
    Frames(1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Data::autoToMission);
}

// The test brackets the end of the reveal: Play is still hidden after about 7.0 seconds and shown
// after about 8.2. A change to the length of the sequence has to stay between these or move them.
TEST_F(MenuPanelTest, LongRevealShowsTheButtonsAtItsEnd) {
    GameData::skipMenuPanelSequence = false;
    SceneObject* root = Make("UI/MenuPanel");
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown(root, "MenuSkipButton"));
    Seconds(7.0);
    EXPECT_FALSE(Shown(root, "PlayButton"));
    Seconds(1.2);
    EXPECT_TRUE(Shown(root, "PlayButton"));
    EXPECT_FALSE(Shown(root, "MenuSkipButton"));
    // The finished reveal sets the flag itself, which makes the next visit a short one.
    EXPECT_TRUE(GameData::skipMenuPanelSequence);
}

// Both ways of cutting the reveal short must end like a full one, with Play shown and the flag
// set, or the next visit would run the long reveal again.
TEST_F(MenuPanelTest, SkippingOrLeavingTheLongRevealLeavesTheFinishedMenu) {
    GameData::skipMenuPanelSequence = false;
    SceneObject* root = Make("UI/MenuPanel");
    auto* menu = root->GetComponent<MenuPanel>();
    root->SetActive(true);
    Seconds(1.0);
    menu->SkipMenuPanelSequence();
    // Checked without a frame in between: the skip has to finish the menu within the call.
    EXPECT_TRUE(Shown(root, "PlayButton"));
    EXPECT_FALSE(menu->revealRunning());
    EXPECT_TRUE(GameData::skipMenuPanelSequence);

    // The skip above has set the flag to true. Without this line the second panel would take the
    // short way and there would be no long reveal to interrupt.
    GameData::skipMenuPanelSequence = false;
    SceneObject* other = Make("UI/MenuPanel");
    other->SetActive(true);
    Seconds(1.0);
    other->SetActive(false);  // a menu screen opened over it
    other->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown(other, "PlayButton"));
    EXPECT_TRUE(GameData::skipMenuPanelSequence);
}

TEST(EndGamePanelRules, CommentsCycleOneToFive) {
    int n = 0;
    std::vector<int> seen;
    // Each result is fed back in as the last comment shown: 0 gives 1, 4 gives 5, and 5 wraps
    // round to 1, so 0 is only ever a starting value.
    for (int i = 0; i < 7; ++i) seen.push_back(n = EndGamePanel::NextComment(n));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

// The attempt is remembered outside any single panel, so it is reset at the start, to be free of
// earlier tests, and at the end, to leave nothing for later ones.
TEST(MenuPanelRules, OneSilentSignInPerLaunchWhileSignedOut) {
    MenuPanel::ResetSignInAttempt();
    MenuLinks::ResetToDefaults();
    MenuPanel::TrySilentSignIn();  // no game service: nothing to try, and nothing remembered
    FakeMenuServices services;
    services.signedIn = true;
    bool& signedIn = services.signedIn;
    const int& attempts = services.signInAttempts;
    ScopedPart<MenuServices> installed(MenuLinks::services, services);
    MenuPanel::TrySilentSignIn();
    // Being signed in must not use up the attempt either: after signing out, the first call below
    // still has to try, and only the second is held back, which leaves the count at 1.
    EXPECT_EQ(attempts, 0);  // already signed in
    signedIn = false;
    MenuPanel::TrySilentSignIn();
    MenuPanel::TrySilentSignIn();
    EXPECT_EQ(attempts, 1);
    MenuLinks::ResetToDefaults();
    MenuPanel::ResetSignInAttempt();
}

}  // namespace
}  // namespace rv::test
