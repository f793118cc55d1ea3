// The HUD inside a running world: its start sequence (the one place a mission starts), auto-fire
// on the crosshair's target, the boss bar, the joystick sets, the hit flash, and the shipped
// template with every part the panel looks up.
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "platform/input/PointerCursor.h"

#include <set>

#include "camera/CameraManager.h"
#include "characters/Boss.h"
#include "characters/CharacterLinks.h"
#include "core/GameLayers.h"
#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/TextLoader.h"
#include "core/Scripts.h"
#include "flow/StartUpCode.h"
#include "missions/MissionLinks.h"
#include "missions/MissionManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Text.h"
#include "core/ArchiveData.h"
#include "support/AdvertFakes.h"
#include "support/ScopedPart.h"
#include "ui/GamePanel.h"
#include "ui/XLocalization.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the panel in a small world with a hero, a mission holder and five pick-up entries. The
// cases step frames by hand and then read the panel's objects, the log and the static game state,
// so what one case leaves in that state has to be put back in TearDown.
class GamePanelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        auto pickUps = std::make_shared<Dictionary>();
        // The entries share the value 10, which is where the "+10" in the message test comes from.
        for (const char* name : {"Score", "OneKill", "DoubleKill", "Gold", "HealthBig"}) {
            auto e = std::make_shared<Dictionary>();
            e->Set("sound", DicEntry("None"));
            e->Set("value", DicEntry(int32_t{10}));
            pickUps->Set(name, DicEntry(e));
        }
        Data::Shared->Set("PickUps", DicEntry(pickUps));
        input = &world.AddSystem<InputSystem>()->input();
        // The auto-fire cases press and read the button under this name, so it is defined before
        // any frame runs.
        input->DefineButton("Fire1");
        // The auto-shoot setting is reached through the ArchiveData singleton, which works on this
        // fixture's store and random source. TearDown unbinds it while both still exist, since the
        // members are destroyed after TearDown returns.
        ArchiveData::Bind(store, random);
        hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
        Scripts::hammer = Ref<Component>(hero);
        MissionManager::missionHolder = Ref<SceneObject>(world.CreateObject("Mission"));
    }
    void TearDown() override {
        // These hooks are static and outlive the test. The boss bar case installs a lambda that
        // captures its own locals by reference, and those are gone by the time TearDown runs, so a
        // call through a hook left in place would read dead variables.
        GamePanel::vehicleHealth = nullptr;
        GamePanel::aiVehicleAt = nullptr;
        GamePanel::adverts = nullptr;
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    // A panel with the groups its sequence and indicators use; `sequence` says whether it runs
    // its start sequence when it starts.
    GamePanel* Panel(bool sequence) {
        // Builds the groups as named children first and adds the panel component last, so the
        // parts are there when the panel looks for them. The names matter: the panel and the tests
        // both reach the parts by path, such as "getReady/Text" or "bossHealth/BarFill".
        SceneObject* root = world.CreateObject("GamePanel");
        for (const char* group : {"getReady", "go", "mission", "score", "crosshair", "weapon", "bossHealth", "hit",
                                  "health", "damage", "joystickLeft", "joystickRight", "mobileButtons"})
            world.CreateObject(group, root);
        world.CreateObject("Text", root->transform().Find("getReady")->gameObject())->AddComponent<Text>();
        for (const char* part : {"Header", "Description"})
            world.CreateObject(part, root->transform().Find("mission")->gameObject())->AddComponent<Text>();
        for (const char* part : {"Name", "Text"})
            world.CreateObject(part, root->transform().Find("bossHealth")->gameObject())->AddComponent<Text>();
        world.CreateObject("BarFill", root->transform().Find("bossHealth")->gameObject());
        world.CreateObject("HitImage", root->transform().Find("hit")->gameObject())->AddComponent<Image>();
        auto* panel = root->AddComponent<GamePanel>();
        // Set after the component is added but before a frame has run. The flag is read when the
        // panel starts, which leaves a test time to add more parts or change its mind first.
        panel->playStartSequence = sequence;
        return panel;
    }
    void RunFor(float seconds) {
        // Adding one half rounds to the nearest whole frame. Without it, a quotient that comes out
        // just under 18 for 0.3 seconds would be cut to 17 and the timeline checks would drift.
        for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) FrameLoop::RunFrame(world, kFrame);
    }
    // Reads the object's own flag and not that of its parents. A group therefore reports hidden
    // only if it was itself switched off, even while the whole panel is inactive. The path must
    // exist, because the result of Find is used directly.
    bool Shown(GamePanel* panel, const char* path) { return panel->transform().Find(path)->gameObject()->activeSelf(); }

    // The order of these members counts. They are destroyed from the bottom up, so the world goes
    // before the random source and the store, and the store goes before the folder that holds its
    // file.
    TempFolder folder{"hud"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{3};
    World world;
    VirtualInput* input = nullptr;
    Ravozi* hero = nullptr;
};

TEST_F(GamePanelFlowTest, StartSequenceStartsTheMissionOnceWhenTheGoSignalShows) {
    // The capture starts before the panel is made, so a start line written at any point of the
    // sequence is counted.
    LogCapture log;
    GameData::mission = 4;
    // The card's header is put together from both texts and the mission number: "MISSION", 4 and
    // "Rooftops" give "MISSION 4: Rooftops".
    XLocalization::LoadFromText("MissionText = MISSION\nMission4HeaderText = Rooftops\n", "test");
    PointerCursor* pointer = world.AddSystem<PointerCursor>();
    GamePanel* panel = Panel(true);
    // The checks below follow one running clock: 0.5 s for the banner, 1.5 s for the card, 6.5 s
    // for the wait, 7.5 s for the go signal and 17.5 s for the end.
    RunFor(0.5f);
    EXPECT_TRUE(panel->gamePanelSequenceInProgress);
    EXPECT_FALSE(Data::pausingAllowed);
    // Thirty frames have run by now, so a count of one shows that the request is made once and not
    // on every frame.
    EXPECT_EQ(pointer->defaultImageRequests(), 1);
    EXPECT_EQ(panel->transform().Find("getReady/Text")->gameObject()->GetComponent<Text>()->text, "GET READY !");
    RunFor(1.0f);  // the mission card
    EXPECT_TRUE(Shown(panel, "mission"));
    EXPECT_EQ(panel->transform().Find("mission/Header")->gameObject()->GetComponent<Text>()->text, "MISSION 4: Rooftops");
    RunFor(5.0f);  // 6.5 s: the banner is still up, nothing moves yet
    EXPECT_FALSE(Shown(panel, "mission"));
    EXPECT_TRUE(Shown(panel, "getReady"));
    EXPECT_FALSE(MissionManager::missionInProgress);
    EXPECT_FALSE(hero->allowInput);
    EXPECT_EQ(log.Count("[MissionManager] StartMission()"), 0);

    RunFor(1.0f);  // 7.5 s: go
    EXPECT_TRUE(Shown(panel, "go"));
    EXPECT_FALSE(Shown(panel, "getReady"));
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_TRUE(hero->allowInput);
    EXPECT_TRUE(Data::pausingAllowed);
    EXPECT_TRUE(panel->gamePanelSequenceInProgress);  // the go signal is still on screen
    // The enemies may fire from now on: the player sees his health and what hits him at once.
    EXPECT_TRUE(Shown(panel, "health"));
    EXPECT_TRUE(Shown(panel, "score"));
    EXPECT_TRUE(Shown(panel, "damage"));

    RunFor(10.0f);
    EXPECT_FALSE(Shown(panel, "go"));
    EXPECT_TRUE(Shown(panel, "score"));
    EXPECT_FALSE(panel->gamePanelSequenceInProgress);
    // missionInProgress would look the same after two starts, so the log line is counted instead,
    // ten seconds after the go signal to leave room for a late second one.
    EXPECT_EQ(log.Count("[MissionManager] StartMission()"), 1);
    EXPECT_TRUE(log.Contains("[GamePanel] GamePanelSequence ended."));
}

// The first frames of a level may be long (the level still loading): the card's time is what
// the player sees, so those frames do not use the card up.
TEST_F(GamePanelFlowTest, LongFirstFramesDoNotUseTheMissionCardUp) {
    GamePanel* panel = Panel(true);
    // Each frame counts as at most 0.1 s, hence 1.2 s for the twelve. The next 3 s bring the
    // card's clock to 4.2 s, where it is still up, and another 0.5 s to 4.7 s, where it is gone.
    // Counted in full, the clock would stand at 7 s after the first of those waits and the card
    // would have vanished too early.
    for (int i = 0; i < 12; ++i) FrameLoop::RunFrame(world, 1.0f / 3.0f);  // 4 s, counted as 1.2 s
    EXPECT_TRUE(Shown(panel, "mission"));
    RunFor(3.0f);
    EXPECT_TRUE(Shown(panel, "mission"));
    RunFor(0.5f);
    EXPECT_FALSE(Shown(panel, "mission"));
    EXPECT_FALSE(MissionManager::missionInProgress);
}

TEST_F(GamePanelFlowTest, SkippedGetReadyStartsTheMissionAtOnce) {
    LogCapture log;
    GameData::skipGetReady = true;
    GamePanel* panel = Panel(true);
    RunFor(0.1f);
    EXPECT_TRUE(MissionManager::missionInProgress);
    EXPECT_FALSE(panel->gamePanelSequenceInProgress);
    EXPECT_TRUE(Shown(panel, "score"));
    // The run goes on well past the start, so that a sequence still going in the background would
    // show up as a second start line.
    RunFor(5.0f);
    EXPECT_EQ(log.Count("[MissionManager] StartMission()"), 1);
}

TEST_F(GamePanelFlowTest, PanelSwitchedOffDuringTheSequenceStillStartsTheMissionOnce) {
    LogCapture log;
    GamePanel* panel = Panel(true);
    RunFor(2.0f);
    // Off and on again with no frame between them, so the expectations below rest on what the
    // panel does while it is being switched, not on a later update.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(panel->gamePanelSequenceInProgress);
    EXPECT_TRUE(log.Contains("Reverting to game but mission has not been started yet!"));
    EXPECT_TRUE(MissionManager::missionInProgress);  // otherwise the level would never take input
    EXPECT_TRUE(Shown(panel, "score"));
    RunFor(10.0f);  // the stopped sequence never reaches its own start
    EXPECT_EQ(log.Count("[MissionManager] StartMission()"), 1);
}

TEST_F(GamePanelFlowTest, IndicatorsComeBackWhenThePanelReturnsDuringTheMission) {
    GameData::skipGetReady = true;
    GamePanel* panel = Panel(true);
    RunFor(0.1f);
    ASSERT_TRUE(Shown(panel, "score"));
    panel->gameObject()->SetActive(false);  // a pause
    EXPECT_FALSE(Shown(panel, "score"));
    panel->gameObject()->SetActive(true);  // the pause key's resume only shows the panel
    EXPECT_TRUE(Shown(panel, "score"));
    // The panel decides by this flag whether to bring its indicators back. Off and on is the same
    // action as the pause above, yet with the mission over the score stays hidden.
    MissionManager::missionInProgress = false;  // the mission is over: the panel stays bare
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(Shown(panel, "score"));
}

// The weapon-video offer holds the sequence until it is answered; without a video it only counts.
TEST_F(GamePanelFlowTest, WeaponVideoOfferWaitsForItsAnswer) {
    SceneObject* boot = world.CreateObject("StartUp");
    boot->SetActive(false);  // only its counter is wanted here, not a boot
    auto* start = boot->AddComponent<StartUpCode>();
    Scripts::startManager = Ref<StartUpCode>(start);
    // The hero gets four weapon slots and has the weapons in slots 0 and 2. That leaves 1 and 3 as
    // the ones he lacks, which is the list the panel is expected to build.
    for (int slot = 0; slot < 4; ++slot) hero->weapons.push_back(std::make_unique<Weapon>());
    hero->weapons[0]->initialized = true;
    hero->weapons[2]->initialized = true;
    test::FakeAdverts adverts;
    adverts.videoLoaded = true;
    // Declared after the fake, so it is destroyed first and the fake still exists while the static
    // pointer is being handled.
    test::ScopedPart<AdvertServices> installed(GamePanel::adverts, adverts);
    const std::vector<std::function<void(bool)>>& requests = adverts.answers;

    // The panel is made with its sequence off, the offer's parts are added, and then the sequence
    // is switched on. No frame runs in between, so the panel starts with the offer already in
    // place.
    GamePanel* panel = Panel(false);
    SceneObject* offer = world.CreateObject("videoRewardPlane", panel->gameObject());
    Image* picture = world.CreateObject("rewardGunPic", offer)->AddComponent<Image>();
    panel->playStartSequence = true;
    RunFor(10.0f);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(panel->notHaveWeapon, (std::vector<int32_t>{1, 3}));
    // rewardRandomNum is an index into notHaveWeapon and not a slot number. Index 1 means slot 3
    // and so the picture SPICON15; index 0 means slot 1 and SPICON13.
    const int32_t slot = panel->notHaveWeapon[static_cast<size_t>(panel->rewardRandomNum)];
    EXPECT_EQ(picture->sprite, "SPICON" + std::to_string(slot + 12));
    EXPECT_FALSE(MissionManager::missionInProgress);  // the offer holds everything back

    // The click closes the offer and sends one request. The fake leaves that request unanswered,
    // yet the mission starts within the next ten seconds: the sequence waits for the click and not
    // for the video to end.
    panel->TryWeaponOnClick();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(start->showVideoGunPlaneTimes, 0);
    EXPECT_FALSE(offer->activeSelf());
    RunFor(10.0f);
    EXPECT_TRUE(MissionManager::missionInProgress);

    // The next level start: no video ready, so the counter only moves on.
    adverts.videoLoaded = false;
    start->showVideoGunPlaneTimes = 3;
    Panel(true);
    RunFor(0.5f);
    EXPECT_EQ(start->showVideoGunPlaneTimes, 4);
}

// The weapon to try is the reward of a video watched to the end, not of one closed early.
TEST_F(GamePanelFlowTest, TheWeaponTrialIsGivenOnlyForAWatchedVideo) {
    test::FakeAdverts adverts;
    test::ScopedPart<AdvertServices> installed(GamePanel::adverts, adverts);
    const std::vector<std::function<void(bool)>>& requests = adverts.answers;
    GamePanel* panel = Panel(false);
    // The round without a reward comes first, so a weapon given regardless of the answer is caught
    // there. The slot and index are set again on each pass, which makes both clicks start from the
    // same offer.
    for (bool watched : {false, true}) {
        panel->notHaveWeapon = {1};
        panel->rewardRandomNum = 0;
        panel->TryWeaponOnClick();
        ASSERT_FALSE(requests.empty());
        // Made inside the loop and after the click, so it holds the lines of this one answer. A
        // capture shared by both rounds could not tell which of them gave the weapon.
        LogCapture log;
        requests.back()(watched);
        // The hero of this world has no level weapons, so a given weapon shows as an AddWeapon line.
        EXPECT_EQ(log.Contains("AddWeapon("), watched) << (watched ? "watched" : "closed early");
    }
}

// Each case puts the crosshair on an enemy with auto-shoot on, then takes one condition away.
TEST_F(GamePanelFlowTest, AutoFireNeverLeavesFire1Held) {
    GamePanel* panel = Panel(false);
    SceneObject* enemy = world.CreateObject("Enemy");
    enemy->SetLayer(GameLayers::Enemies);
    SceneObject* wall = world.CreateObject("Wall");
    // change takes one firing condition away and undo puts it back for the next case. An empty
    // undo is enough for the target, because the loop aims at the enemy again at the start of each
    // round.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // The case that destroys the panel has to stay last, since the other cases need the panel
    // alive and nothing builds it again.
    const std::vector<Case> cases = {
        {"off target", [&] { GameData::currentObjectUnderMouse = Ref<SceneObject>(wall); }, [] {}},
        {"setting switched off mid-burst", [] { ArchiveData::GetInstance().SetAutoShootIsOn(false); },
         [] { ArchiveData::GetInstance().SetAutoShootIsOn(true); }},
        {"panel hidden", [&] { panel->gameObject()->SetActive(false); }, [&] { panel->gameObject()->SetActive(true); }},
        {"mission over", [] { MissionManager::missionInProgress = false; }, [] { MissionManager::missionInProgress = true; }},
        {"in a car", [&] {
             hero->vehicleData.isInVehicle = true;
             hero->vehicleData.name = "Sedan";
         },
         [&] { hero->vehicleData.isInVehicle = false; }},
        {"panel destroyed", [&] { world.Destroy(panel->gameObject()); }, [] {}},
    };
    MissionManager::missionInProgress = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveData::GetInstance().SetAutoShootIsOn(true);
        GameData::currentObjectUnderMouse = Ref<SceneObject>(enemy);
        // Three frames give the panel time to notice the target and press the button.
        RunFor(3 * kFrame);
        // An assertion, because a button that was never pressed would pass the release check below
        // without proving anything.
        ASSERT_TRUE(input->GetButton("Fire1"));
        EXPECT_TRUE(panel->isInAutoShot);
        c.change();
        RunFor(3 * kFrame);
        // A panel that is hidden or destroyed has to let go of the button on its way out.
        // Otherwise Fire1 would stay down with nobody left to release it, and the hero would go on
        // firing.
        EXPECT_FALSE(input->GetButton("Fire1"));
        c.undo();
    }
}

// The other side of the rule above: the panel releases a press of its own but not one made by the
// player. If it cleared Fire1 on every frame without a target, manual fire would stop working.
TEST_F(GamePanelFlowTest, AutoFireLeavesThePlayersOwnFireAlone) {
    Panel(false);
    MissionManager::missionInProgress = true;
    ArchiveData::GetInstance().SetAutoShootIsOn(false);
    input->SetButtonDown("Fire1");  // a finger on the fire button
    RunFor(5 * kFrame);
    EXPECT_TRUE(input->GetButton("Fire1"));
}

TEST_F(GamePanelFlowTest, BossBarFollowsTheBossAndTheTank) {
    GamePanel* panel = Panel(false);
    MissionManager::missionInProgress = true;
    Boss* boss = world.CreateObject("Katie")->AddComponent<Boss>();
    boss->characterData.name = "Katie";
    boss->characterData.maxHealth = 400;
    auto text = [&](const char* path) { return panel->transform().Find(path)->gameObject()->GetComponent<Text>()->text; };
    auto fill = [&] { return panel->transform().Find("bossHealth/BarFill")->localScale().x; };

    RunFor(kFrame);
    EXPECT_FALSE(Shown(panel, "bossHealth")) << "no boss yet";
    panel->SetBossData(boss);
    struct Step {
        float health;
        bool dead;
        const char* percent;
        float fill;
    };
    // The text cuts the percentage down while the bar keeps the exact fraction: 299 of 400 is
    // 0.7475, shown as "74%" and not rounded to 75. In the last row the boss is dead with 150
    // health on record, and death wins: both read zero instead of 37%.
    for (const Step& s : std::vector<Step>{{400, false, "100%", 1.0f}, {299, false, "74%", 0.7475f}, {150, true, "0%", 0.0f}}) {
        SCOPED_TRACE(s.health);
        boss->characterData.health = s.health;
        boss->characterData.playerDead = s.dead;
        RunFor(kFrame);
        EXPECT_TRUE(Shown(panel, "bossHealth"));
        EXPECT_EQ(text("bossHealth/Name"), "Katie");
        EXPECT_EQ(text("bossHealth/Text"), s.percent);
        EXPECT_NEAR(fill(), s.fill, 1e-4f);
    }

    SceneObject* tank = world.CreateObject("MammothTank_Prefab");
    float tankHealth = 900;
    bool destroyed = false;
    // The hook writes the health and its maximum through the two references and returns whether
    // the vehicle still stands. It captures by reference, so a change to tankHealth or destroyed
    // takes effect on the next frame.
    GamePanel::vehicleHealth = [&](SceneObject& v, float& h, float& m) {
        EXPECT_EQ(&v, tank);
        h = tankHealth;
        m = 1200;
        return !destroyed;
    };
    // The tank takes the bar over from the boss. The name shown is the object's name without its
    // "_Prefab" ending, and 900 of 1200 gives 75%.
    panel->SetTankData(tank);
    RunFor(kFrame);
    EXPECT_EQ(text("bossHealth/Name"), "MammothTank");
    EXPECT_EQ(text("bossHealth/Text"), "75%");
    // The hook still reports 900 health here, so the "0%" comes from its return value alone.
    destroyed = true;
    RunFor(kFrame);
    EXPECT_EQ(text("bossHealth/Text"), "0%");
}

TEST_F(GamePanelFlowTest, JoystickSets) {
    GamePanel* panel = Panel(false);
    // Normal stands between most of the other sets, so that Car, Plane and Turret start with both
    // sticks shown. A set that forgot to hide a stick would then leave it visible and fail its
    // row.
    struct Case {
        GamePanel::JoystickSets set;
        bool left, right;
    };
    using S = GamePanel::JoystickSets;
    // The set-up hid every group; a set changes only the sticks it names.
    for (const Case& c : std::vector<Case>{{S::Normal, true, true}, {S::Car, true, false}, {S::Normal, true, true},
                                           {S::Plane, true, false}, {S::Turret, false, false}, {S::Normal, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.set));
        panel->UpdateJoystickSet(c.set);
        EXPECT_EQ(Shown(panel, "joystickLeft"), c.left);
        EXPECT_EQ(Shown(panel, "joystickRight"), c.right);
    }
}

TEST_F(GamePanelFlowTest, HitFlashStepsThroughItsFramesOnce) {
    LogCapture log;
    GamePanel* panel = Panel(false);
    Image* image = panel->transform().Find("hit/HitImage")->gameObject()->GetComponent<Image>();
    // The first picture is set by the call itself, before a frame has run. The later checks look
    // at 0.3, 0.6 and 0.9 s: the second picture, the image gone, and the end of the sequence in
    // the log with the image still gone.
    panel->ActivateHit(2);  // Hit2 then Hit3
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->sprite, "Hit2");
    RunFor(0.3f);
    EXPECT_EQ(image->sprite, "Hit3");
    RunFor(0.3f);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    RunFor(0.3f);
    EXPECT_TRUE(log.Contains("[GamePanel] HitSequence ended!"));
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

// --- the shipped template -----------------------------------------------------------------------

class GamePanelTemplateTest : public GamePanelFlowTest {
protected:
    // The base set-up runs first, then the world is pointed at the real content so that templates
    // and sheets load from it.
    void SetUp() override {
        GamePanelFlowTest::SetUp();
        world.SetResources(&resources);
    }
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
};

TEST_F(GamePanelTemplateTest, EveryPartThePanelLooksUpIsThere) {
    SceneObject* root = Loader::LoadTemplate(world, "UI/GamePanel");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<GamePanel>(), nullptr);
    EXPECT_FALSE(root->activeSelf()) << "the interface shows the panel once the mission is set up";
    // The list comes from the panel itself, so a path added to the code is checked against the
    // template without a change here.
    for (const std::string& path : GamePanel::ChildPaths()) {
        SCOPED_TRACE(path);
        EXPECT_NE(root->transform().Find(path), nullptr);
    }
    for (const std::string& name : GamePanel::TouchControlNames()) {
        SCOPED_TRACE(name);
        // Touch controls are found by name at any depth, while the parts above have to sit at an
        // exact path.
        EXPECT_NE(root->transform().FindDeep(name), nullptr);
    }
    // The three goal rows need the same three children, because the progress display colours the
    // text and shows either the icon or the circle.
    for (const char* goal : {"progress/TargetTime", "progress/TargetScore", "progress/HiddenPackage"})
        for (const char* part : {"Text", "Icon", "Circle"}) {
            SCOPED_TRACE(std::string(goal) + "/" + part);
            EXPECT_NE(root->transform().Find(std::string(goal) + "/" + part), nullptr);
        }
    // Every text the panel writes is a text.
    for (const char* path : {"weapon/WeaponAmmo", "explosive/ExplosiveAmmo", "target/TargetValue", "killStreak/Text",
                             "healthMedical/HealthAmmo", "score/ScoreValue", "cash/CashValue", "time/Value",
                             "health/Text", "bossHealth/Name", "bossHealth/Text", "message/Text", "getReady/Text",
                             "mission/Header", "mission/Description"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(root->transform().Find(path)->gameObject()->GetComponent<Text>(), nullptr);
    }
    SceneObject* message = Loader::LoadTemplate(world, root->GetComponent<GamePanel>()->messageTemplate);
    ASSERT_NE(message, nullptr);
    for (const char* part : {"Icon", "Header", "Description"}) EXPECT_NE(message->transform().Find(part), nullptr) << part;
}

// Every picture the template names and every one the panel picks at run time is drawn.
TEST_F(GamePanelTemplateTest, EverySpriteItNamesExists) {
    // Pairs of sheet and sprite name. Being a set, it drops the many repeats, so a picture used in
    // several places is loaded and checked once.
    std::set<std::pair<std::string, std::string>> wanted;
    for (const char* root : {"UI/GamePanel", "UI/GamePanelMessage"}) {
        SceneObject* o = Loader::LoadTemplate(world, root);
        ASSERT_NE(o, nullptr);
        // The argument takes in inactive objects too. The panel's template is stored inactive, so
        // without it the search could miss its pictures.
        for (Image* image : o->GetComponentsInChildren<Image>(true))
            if (!image->sheet.empty()) wanted.insert({image->sheet, image->sprite});
    }
    for (const char* weapon : {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg", "UZI", "SVD", "G36", "PKM", "SSG3000"}) {
        wanted.insert({GamePanel::kWeaponPictures, GamePanel::WeaponPictureName(weapon)});
        const std::string base = GamePanel::CrosshairBaseName(weapon, false, "");
        for (const char* state : {"On", "Off"}) wanted.insert({"Sprites/Vederi2Crosshairs", base + state});
    }
    // The pictures the weapon offer can show: slots 0 to 8 give SPICON12 to SPICON20, by the same
    // sum the offer uses.
    for (int slot = 0; slot < 9; ++slot) wanted.insert({GamePanel::kWeaponPictures, "SPICON" + std::to_string(slot + 12)});
    for (const char* name : {"Hit1", "Hit2", "Hit3", "DoubleKill", "TripleKill", "MultiKill", "UltraKill", "GodLikeKill"})
        wanted.insert({"Sprites/Vederi2Interface", name});
    for (const char* gadget : {"TimeFreeze", "Pigeon", "Magnet", "CashForKills", "RapidFire"})
        wanted.insert({"Sprites/Vederi2Icons", gadget});
    // The target icon of every shipped mission.
    std::optional<std::string> shared = resources.ReadText("Data/Shared.txt");
    ASSERT_TRUE(shared);
    Dictionary content;
    TextLoader::LoadText(*shared, content, "Data/Shared.txt");
    int missions = 0;
    for (const auto& [key, mission] : *content.Get("Missions").d()) {
        wanted.insert({"Sprites/Vederi2Targets", mission.d()->Get("target").s() + "2"});
        ++missions;
    }
    // Guards the loop above. If the section were read short, fewer icons would be checked and the
    // test would still pass.
    EXPECT_EQ(missions, 30);
    for (const auto& [sheet, name] : wanted) {
        SCOPED_TRACE(sheet + " " + name);
        std::unique_ptr<SpriteSheet> loaded = SpriteSheet::Load(resources, sheet);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded->Find(name), nullptr);
    }
}

TEST_F(GamePanelTemplateTest, MessagesAppearUnderThePickUpsGroupOneAtATime) {
    SceneObject* root = Loader::LoadTemplate(world, "UI/GamePanel");
    auto* panel = root->GetComponent<GamePanel>();
    // The template arrives inactive, so the panel has not started yet and the sequence can still
    // be turned off. After SetActive(true) it would be too late to rely on that.
    panel->playStartSequence = false;
    root->SetActive(true);
    panel->GamePanelObjectsSetActive(true);
    SceneObject* pickUps = root->transform().Find("pickUps")->gameObject();

    panel->PickUp("DoubleKill");
    ASSERT_EQ(pickUps->transform().children().size(), 1u);
    SceneObject* first = pickUps->transform().children()[0]->gameObject();
    EXPECT_EQ(first->tag(), GamePanel::kMessageTag);
    EXPECT_TRUE(first->transform().Find("Icon")->gameObject()->activeSelf());
    EXPECT_EQ(first->transform().Find("Description")->gameObject()->GetComponent<Text>()->text,
              "PickUpDoubleKillDescriptionText +10");

    panel->PickUp("Gold");
    // The old message is destroyed at the end of a frame, so until one has run both messages would
    // be counted under the group.
    RunFor(kFrame);  // the earlier message goes at the end of the frame
    ASSERT_EQ(pickUps->transform().children().size(), 1u);
    SceneObject* second = pickUps->transform().children()[0]->gameObject();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->transform().Find("Icon")->gameObject()->activeSelf());
    EXPECT_EQ(second->transform().Find("Header")->gameObject()->GetComponent<Text>()->color, GamePanel::kGold);

    panel->PickUp("OneKill");  // scores, shows nothing, and clears the screen
    RunFor(kFrame);
    EXPECT_TRUE(pickUps->transform().children().empty());
}

}  // namespace
}  // namespace rv
