// The menus inside the real interface canvas: a menu visit opens the main menu, "PlayButton" leads
// to the mode choice, "MissionPlayBtn" to the mission list, and a mission's button starts it while
// a locked one does not. Each menu button opens its screen, the promotion icon the more-games
// page; a name the interface does not know reaches the shown settings, mission list, shop and
// prize wheel, and no hidden one. The keys move between the menu's buttons (the medals and shop
// buttons by their own rules) and Enter presses one. On a 16:9 and a 4:3 window every menu button
// is on screen and clear of the others, and the daily reward cards stay on screen.
#include "flow/InterfaceScript.h"
#include "flow/StartUpCode.h"
#include "platform/core/Str.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "services/MoreGamesControllerFull.h"
#include "services/PromotionGameManager.h"
#include "ui/AdsPromotionIcon.h"
#include "ui/LuckDrawPlane.h"
#include "ui/MenuPanelsFixture.h"
#include "ui/MissionSelectPanel.h"
#include "support/MenuFakes.h"
#include "ui/ShopPanel.h"

namespace rv::test {
namespace {

class MenuFlowTest : public MenuPanelsTest {
protected:
    void SetUp() override {
        MenuPanelsTest::SetUp();
        // The object is reached through the reference, so it has to be destroyed before the
        // reference is reset. Both happen before the template is instantiated, so the old script
        // is gone when the real one comes up.
        world.DestroyImmediate(Scripts::interfaceScript->gameObject());  // the stand-in goes
        Scripts::interfaceScript.reset();
        SceneObject* boot = world.CreateObject(StartUpCode::kBootObjectName);
        world.MarkPersistent(boot);
        // The fake is a member of the fixture, so its address stays good for the whole test body.
        MenuLinks::flow = &flow;
        Data::scene = "Menu";
        canvas = resources.LoadTemplate("UI/Interface")->Instantiate(world);
        ui = canvas->GetComponent<InterfaceScript>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use ui
        // without checking it again.
        ASSERT_NE(ui, nullptr);
    }
    // Takes a path below the canvas, such as "MenuPanel/PlayButton". The answer is false for a
    // panel that is switched off, for one under a parent that is switched off, and for a path that
    // finds nothing.
    bool PanelShown(const char* name) {
        Transform* t = canvas->transform().Find(name);
        return t && t->gameObject()->activeInHierarchy();
    }
    SceneObject* canvas = nullptr;
    InterfaceScript* ui = nullptr;
    FakeMenuFlow flow;
    // A live view of the fake's counter, not a copy. It has to be declared after flow, because
    // members are initialised in the order of their declaration.
    const int& endMenus = flow.endMenus;
};

// Follows one visit from the menu to a started mission, pressing by name. The menu must be gone
// right after the press, while the mode choice is looked for only after the wait.
TEST_F(MenuFlowTest, PlayLeadsThroughTheModeChoiceAndTheListIntoAMission) {
    GameData::unlockedMissions = 3;
    // Three is both the last unlocked mission and the current one. That makes "4" the first locked
    // button, and "2" an allowed choice that visibly changes the current mission.
    GameData::mission = 3;
    Frames(2);
    ASSERT_TRUE(PanelShown("MenuPanel"));
    EXPECT_TRUE(PanelShown("MenuPanel/PlayButton"));

    ui->OnButton("PlayButton");
    EXPECT_FALSE(PanelShown("MenuPanel"));
    Seconds(1.6);
    ASSERT_TRUE(PanelShown("MissionChoicePanel"));
    EXPECT_FALSE(PanelShown("MissionChoicePanel/BattleMode/Lock"));

    ui->OnButton("MissionPlayBtn");
    ASSERT_TRUE(PanelShown("MissionSelectPanel"));
    Seconds(1.2);
    auto* list = canvas->transform().Find("MissionSelectPanel")->gameObject()->GetComponent<MissionSelectPanel>();
    // Ten buttons with three missions unlocked: the locked missions have buttons in the list too,
    // so the press on "4" below meets a real entry.
    ASSERT_EQ(list->Buttons().size(), 10u);

    ui->OnButton("4");  // locked: nothing happens
    EXPECT_EQ(endMenus, 0);
    EXPECT_EQ(GameData::mission, 3);
    ui->OnButton("2");
    EXPECT_EQ(endMenus, 1);
    EXPECT_EQ(GameData::mission, 2);
}

// Drives the menu by scripted keys alone. The selection is read from the canvas's own EventSystem,
// and the last step presses the selected button instead of calling OnButton.
TEST_F(MenuFlowTest, KeysMoveBetweenTheMenuButtonsAndEnterPressesOne) {
    InputSystem* input = world.AddSystem<InputSystem>();
    input->LoadBindings(resources);
    world.AddSystem<UISystem>()->SetScreenSize({1280, 720});
    // With this flag set, Play is selected before any key is pressed. The next test leaves it
    // alone and starts with nothing selected.
    Data::controllerUseDetected = true;
    GameData::skipMenuPanelSequence = true;  // a later visit: more games is shown
    Frames(3);
    EventSystem* events = canvas->transform().Find("EventSystem")->gameObject()->GetComponent<EventSystem>();
    // Gives "none" when nothing is selected, so a lost selection fails as a readable mismatch and
    // not as a null access.
    auto selected = [&] {
        SceneObject* o = events->currentSelectedGameObject();
        return o ? o->name() : std::string("none");
    };
    // One full key stroke. For "Up" it runs the scripts "0 key down Up" and "0 key up Up" with a
    // frame after each, so the press and the release are seen in separate frames and no key is
    // still held when the next row starts.
    auto key = [&](const char* aKey) {
        for (const char* phase : {"down", "up"}) {
            input->SetScript(InputScript::Parse(Str("0 key ", phase, " ", aKey), "test keys"));
            Frames(1);
        }
    };
    EXPECT_EQ(selected(), "PlayButton");
    struct Move {
        const char* from;
        const char* key;
        const char* to;
    };
    // Neighbours are not simply mirrored: Left from the achievements button goes to more games,
    // while Left from the shop button goes to Play and Down from it goes to more games. Changing a
    // navigation rule means changing its row here.
    const Move moves[] = {{"AchievementsButton", "Up", "PlayButton"},   {"AchievementsButton", "Down", "RanksButton"},
                          {"AchievementsButton", "Left", "MoreGamesButton"}, {"ShopButton", "Up", "SettingsButton"},
                          {"ShopButton", "Down", "MoreGamesButton"},         {"ShopButton", "Left", "PlayButton"},
                          {"RanksButton", "Down", "DailyReward"}};
    for (const Move& m : moves) {
        // Each row sets its own starting button, so a wrong move in one row does not shift the
        // rows after it.
        events->SetSelectedGameObject(canvas->transform().FindDeep(m.from)->gameObject());
        key(m.key);
        EXPECT_EQ(selected(), m.to) << m.from << " " << m.key;
    }
    // The last row left the selection on DailyReward, so the shop button has to be selected afresh
    // before Enter.
    events->SetSelectedGameObject(canvas->transform().FindDeep("ShopButton")->gameObject());
    key("Return");
    EXPECT_FALSE(PanelShown("MenuPanel"));
    Seconds(1.6);
    EXPECT_TRUE(PanelShown("ShopPanel"));
}

// The key to land on is Down, yet the selection must go to Play and not to a button below it: the
// first arrow key only brings the selection in.
TEST_F(MenuFlowTest, WithoutAPadTheFirstArrowKeyLandsOnPlay) {
    InputSystem* input = world.AddSystem<InputSystem>();
    input->LoadBindings(resources);
    world.AddSystem<UISystem>()->SetScreenSize({1280, 720});
    GameData::skipMenuPanelSequence = true;
    Frames(3);
    EventSystem* events = canvas->transform().Find("EventSystem")->gameObject()->GetComponent<EventSystem>();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);  // a mouse player sees nothing selected
    input->SetScript(InputScript::Parse("0 key down Down", "test keys"));
    Frames(1);
    // Fatal, because the next line reads the name through this pointer.
    ASSERT_NE(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "PlayButton");
}

// One menu button and its expected result. Exactly one of screen and logLine is set and the other
// is null; the test picks its checks by whether screen is null.
struct MenuButtonCase {
    const char* button;
    // The screen it opens in place of the menu, or the log line of what it does instead.
    const char* screen;
    const char* logLine;
};

class MenuButtons : public MenuFlowTest, public ::testing::WithParamInterface<MenuButtonCase> {};

TEST_P(MenuButtons, EachOpensItsScreen) {
    const MenuButtonCase& c = GetParam();
    // Needed by the MoreGamesButton case, whose expected log line comes from this controller; the
    // other cases merely have it present.
    world.CreateObject("MoreGames")->AddComponent<MoreGamesControllerFull>();
    GameData::unlockedMissions = 3;
    GameData::skipMenuPanelSequence = true;  // a later visit: every button is up
    Frames(2);
    // OnButton below is called by name and does not go through the visible button, so this is the
    // check that a player could press it at all.
    ASSERT_TRUE(canvas->transform().FindDeep(c.button)->gameObject()->activeInHierarchy()) << c.button << " is not on the menu";
    // Starts just before the press, so a line logged while the menu was coming up cannot satisfy
    // the check.
    LogCapture log;
    ui->OnButton(c.button);
    Seconds(1.6);
    // A button with a screen must also take the menu away; one that only logs must leave the menu
    // up.
    if (c.screen) {
        EXPECT_TRUE(PanelShown(c.screen)) << c.button;
        EXPECT_FALSE(PanelShown("MenuPanel")) << c.button;
    } else {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.button;
        EXPECT_TRUE(PanelShown("MenuPanel")) << c.button;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuButtons,
    ::testing::Values(MenuButtonCase{"PlayButton", "MissionChoicePanel", nullptr}, MenuButtonCase{"ShopButton", "ShopPanel", nullptr},
                      MenuButtonCase{"AchievementsButton", "AchievementsOverviewPanel", nullptr},
                      MenuButtonCase{"RanksButton", "LeaderBoardPanel", nullptr}, MenuButtonCase{"DailyReward", "DailyBonusPanel", nullptr},
                      MenuButtonCase{"LuckDraw", "LuckDrawPanel", nullptr}, MenuButtonCase{"SettingsButton", "SettingsPanel", nullptr},
                      MenuButtonCase{"SelfInfo", "SelfProfilePanel", nullptr},
                      MenuButtonCase{"MoreGamesButton", nullptr, "[MoreGamesControllerFull] Opening the more-games page"}));

TEST_F(MenuFlowTest, ThePromotionIconShowsAPromotedGameAndOpensTheMoreGamesPage) {
    world.CreateObject("MoreGames")->AddComponent<MoreGamesControllerFull>();
    auto* promotion = world.CreateObject("PromotionGameManager")->AddComponent<PromotionGameManager>();
    // Filled before the first frame, so the icon has a game to show as soon as the menu comes up.
    promotion->_highlyPromotionGameList = {PromotedGame()};
    GameData::skipMenuPanelSequence = true;
    Frames(2);
    auto* icon = AdsPromotionIcon::Current();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    EXPECT_TRUE(icon->iconShown());
    LogCapture log;
    ui->OnButton("AdsPromotionIcon");
    EXPECT_TRUE(log.Contains("[MoreGamesControllerFull] Opening the more-games page"));
}

// A screen, a name that only this screen understands, and a probe for the effect. The probe is a
// plain function pointer, so its lambdas cannot capture anything; that is why the end-menus count
// is handed in as an argument.
struct SubScreenCase {
    const char* screen;
    const char* button;
    // Whether the screen acted on the name.
    bool (*took)(SceneObject& aScreen, int anEndMenus);
};

class SubScreenNames : public MenuFlowTest, public ::testing::WithParamInterface<SubScreenCase> {};

// Presses the same name twice, first with the screen hidden and then with it shown. The first
// probe also proves that the effect was not there from the start, so the second one can only be
// explained by the second press.
TEST_P(SubScreenNames, AnUnknownNameReachesTheShownScreenOnly) {
    const SubScreenCase& c = GetParam();
    GameData::unlockedMissions = 3;
    // Music has to be on, or "MusicOffButton" would have nothing to change and its probe would
    // already be true while the screen is hidden.
    Data::music = true;
    Frames(2);
    SceneObject* screen = canvas->transform().Find(c.screen)->gameObject();
    ui->OnButton(c.button);  // hidden: not handed on
    EXPECT_FALSE(c.took(*screen, endMenus)) << c.screen << " took " << c.button << " while hidden";
    // Switched on directly, not through its menu button, so the test depends only on the screen
    // being active.
    screen->SetActive(true);
    Seconds(1.5);  // past the openings of the list and the shop
    LogCapture log;
    ui->OnButton(c.button);
    // The interface logs that it does not know the name even when a shown screen then acts on it,
    // so this line in a log is no sign of a lost press.
    EXPECT_TRUE(log.Contains("[InterfaceScript] OnButton did not recognize it."));
    EXPECT_TRUE(c.took(*screen, endMenus)) << c.screen << " did not get " << c.button;
}

INSTANTIATE_TEST_SUITE_P(
    InterfaceScript, SubScreenNames,
    ::testing::Values(SubScreenCase{"SettingsPanel", "MusicOffButton", [](SceneObject&, int) { return !Data::music; }},
                      SubScreenCase{"MissionSelectPanel", "2", [](SceneObject&, int anEndMenus) { return anEndMenus == 1; }},
                      SubScreenCase{"ShopPanel", "topItem3",
                                    [](SceneObject& aScreen, int) {
                                        return aScreen.GetComponent<ShopPanel>()->currentType == ShopPanel::ShopType::ShopSkin;
                                    }},
                      SubScreenCase{"LuckDrawPanel", "Button_LuckDraw", [](SceneObject& aScreen, int) {
                                        // A draw runs: the screen may not close until it has paid.
                                        return !aScreen.GetComponent<LuckDrawPlane>()->IsCanChangedOrClosedLuckDrawPlane;
                                    }}));

struct WindowCase {
    float width, height;
};

class MenuLayoutTest : public MenuFlowTest, public ::testing::WithParamInterface<WindowCase> {};

// Containment and overlap are both tested by area: a button lies inside the window when its
// intersection with the window is as large as the button itself, and two buttons are clear of each
// other when their intersection has no area.
TEST_P(MenuLayoutTest, EveryMenuButtonIsOnScreenAndClearOfTheOthers) {
    const WindowCase& c = GetParam();
    world.AddSystem<UISystem>()->SetScreenSize({c.width, c.height});
    // The stored full-screen size can differ from the window (the settings screen records the
    // size it was opened at): the window is what the menu is drawn in.
    Data::fullScreenWidth = 1024;
    Data::fullScreenHeight = 768;
    GameData::skipMenuPanelSequence = true;
    Frames(3);
    ASSERT_TRUE(PanelShown("MenuPanel"));
    // Buttons of both panels go into one list, so an option button covering a menu button is
    // caught as well. Those that cannot be pressed are left out.
    std::vector<Button*> buttons;
    for (const char* panel : {"MenuPanel", "OptionsPanel"})
        for (Button* b : canvas->transform().Find(panel)->gameObject()->GetComponentsInChildren<Button>())
            if (b->IsInteractable()) buttons.push_back(b);
    std::vector<std::string> names;
    for (Button* b : buttons) names.push_back(b->gameObject()->name());
    // Without this list the loops below would pass on an empty or half-built menu, since they
    // check only the buttons that were found.
    for (const char* expected : {"PlayButton", "ShopButton", "AchievementsButton", "RanksButton", "DailyReward", "LuckDraw",
                                 "MoreGamesButton", "SettingsButton", "QuickGameButton", "SelfInfo"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    const UIRect window{0.0f, 0.0f, c.width, c.height};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const UIRect a = buttons[i]->gameObject()->GetComponent<RectTransform>()->WindowBounds();
        // A button 100 wide and 50 high that sticks out by 20 keeps 80 * 50 = 4000 of its 5000 and
        // fails.
        const UIRect inside = UIRect::Intersect(a, window);
        EXPECT_FLOAT_EQ(inside.width * inside.height, a.width * a.height) << names[i] << " leaves the window";
        // Starting at i + 1 takes each pair once and never compares a button with itself; ten
        // buttons make 45 pairs.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const UIRect b = buttons[j]->gameObject()->GetComponent<RectTransform>()->WindowBounds();
            // Edges that just touch give a width or height of zero and therefore pass.
            const UIRect both = UIRect::Intersect(a, b);
            EXPECT_EQ(both.width * both.height, 0.0f) << names[i] << " covers " << names[j];
        }
    }
}

TEST_P(MenuLayoutTest, TheDailyRewardCardsScaledToTheScreenStayOnIt) {
    const WindowCase& c = GetParam();
    world.AddSystem<UISystem>()->SetScreenSize({c.width, c.height});
    GameData::skipMenuPanelSequence = true;
    Frames(2);
    ui->OnButton("DailyReward");
    Seconds(1.6);
    ASSERT_TRUE(PanelShown("DailyBonusPanel"));
    const UIRect body = canvas->transform().FindDeep("MainTemp")->gameObject()->GetComponent<RectTransform>()->WindowBounds();
    const UIRect inside = UIRect::Intersect(body, UIRect{0.0f, 0.0f, c.width, c.height});
    // One unit of area is left for rounding in the scaled sizes. That is strict: a body 600 high
    // that leaves the window by 0.01 loses 6 units and fails.
    EXPECT_NEAR(inside.width * inside.height, body.width * body.height, 1.0f);
}

// Two 16:9 sizes and one 4:3. Only 1024x768 equals the stored full-screen size set in the button
// test, so the other two would show a layout that used the stored size.
INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutTest, ::testing::Values(WindowCase{1280, 720}, WindowCase{1024, 768}, WindowCase{1920, 1080}));

}  // namespace
}  // namespace rv::test
