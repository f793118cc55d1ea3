/*
 * Drives the panel's rules by hand and checks the numbers, texts and sounds that come out: kill
 * streaks, pick-up messages, the health alarm, the revival offer, the weapon display and the
 * mission goals. Most cases call an update method with a chosen time step and then read the
 * panel's public fields, so no real waiting is involved. The panel reaches the hero, the audio
 * manager and the mission through static references, which the fixture or the test fills in before
 * the call. Because that state is shared between tests, it is reset both before and after each
 * fixture case. The last group needs no world at all and checks static functions that turn a
 * weapon or vehicle name into what the panel shows.
 */
#include "ui/GamePanel.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/AudioManager.h"
#include "core/GameLayers.h"
#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/input/PointerCursor.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "support/AdvertFakes.h"
#include "ui/GamePanelButtons.h"
#include "ui/XLocalization.h"

namespace rv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A silent world with the interface sounds, a "PickUps" section whose values are easy to add up
// (kill names 10, 20, ...), and the panel on its own object.
class GamePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        auto pickUps = std::make_shared<Dictionary>();
        Entry(*pickUps, "Score", "None", 0);
        Entry(*pickUps, "OneKill", "None", 10);
        Entry(*pickUps, "DoubleKill", "Interface/Hit", 20);
        Entry(*pickUps, "TripleKill", "None", 30);
        Entry(*pickUps, "MultiKill", "None", 40);
        Entry(*pickUps, "UltraKill", "None", 50);
        Entry(*pickUps, "GodLikeKill", "None", 60);
        Entry(*pickUps, "CashSmall", "None", 100);
        Entry(*pickUps, "Gold", "None", 500);
        Entry(*pickUps, "HealthBig", "None", 0);
        // The headshot case expects the sound Interface/PickUpHeadshot, so the panel's own choice
        // has to win over the sound listed here.
        Entry(*pickUps, "Headshot", "Interface/Hit", 0);
        Entry(*pickUps, "HiddenPackage", "None", 0);
        Entry(*pickUps, "CashForKills", "None", 75);
        Data::Shared->Set("PickUps", DicEntry(pickUps));
        system = world.AddSystem<AudioSystem>(world, std::make_unique<NullAudioBackend>(32));
        // Each clip is a half-second tone. That length matters to the alarm cases, which run 60
        // frames, a full second, so that a sound still playing afterwards must be a loop. The clip
        // name ends in "_SFX", and Playing compares against that full name.
        for (const char* name : {"LowHealth", "Hit", "PickUpHeadshot"}) {
            std::string path = std::string("Audio/SFX/Interface/") + name + "_SFX";
            system->AddClip(path, test::ToneClip(std::string(name) + "_SFX", 0.5f));
        }
        SceneObject* boot = world.CreateObject("StartUp");
        world.MarkPersistent(boot);
        audio = world.CreateObject("AudioManager", boot)->AddComponent<AudioManager>();
        // The panel plays its sounds through this reference, so it is filled in before the panel
        // is created.
        Scripts::audioManager = Ref<AudioManager>(audio);
        panel = world.CreateObject("GamePanel")->AddComponent<GamePanel>();
        panel->playStartSequence = false;  // these cases drive the panel by hand
    }
    // Score, goals and the record of finished missions are static. Left as they are, the score of
    // one case would be added to the next one's.
    void TearDown() override {
        MissionManager::missionInProgress = false;
        MissionManager::missionProgress.clear();
        GameStatics::ResetToDefaults();
        MissionManager::missionData = MissionData{};
    }
    // Both fields are needed: a message whose entry has no value is refused, as a later case
    // shows.
    static void Entry(Dictionary& d, const std::string& name, const char* sound, int32_t value) {
        auto e = std::make_shared<Dictionary>();
        e->Set("sound", DicEntry(sound));
        e->Set("value", DicEntry(value));
        d.Set(name, DicEntry(e));
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) FrameLoop::RunFrame(world, kFrame);
    }
    // The live effect sources playing this clip.
    int Playing(const std::string& clipName) {
        int n = 0;
        for (const Ref<AudioSource>& s : audio->effectsAudioSources)
            if (s && !s->isDestroyPending() && s->isPlaying() && s->clip() && s->clip()->name() == clipName) ++n;
        return n;
    }
    // Reads the history of messages and not what is on screen, so it also lists one that was
    // counted but not shown, such as OneKill.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const GamePanelMessage& m : panel->messages) out.push_back(m.name);
        return out;
    }
    // Ending a streak takes two updates: the first uses up the timer and the second reports. With
    // zero kills the helper just ends the streak already running, which the bullet time case uses.
    void Streak(int kills) {
        for (int k = 0; k < kills; ++k) panel->AddKillStreakKill();
        panel->UpdateKillStreak(GamePanel::kKillStreakSeconds);  // the timer runs out
        panel->UpdateKillStreak(kFrame);                          // the streak is reported
    }

    World world;
    AudioSystem* system = nullptr;
    AudioManager* audio = nullptr;
    GamePanel* panel = nullptr;
};

TEST_F(GamePanelTest, KillStreakTable) {
    struct Case {
        int kills;
        std::vector<std::string> messages;
        int32_t score;
    };
    // From ten kills on the messages add up instead of replacing each other: 10 kills give
    // MultiKill and UltraKill, 40 + 50 = 90, and 25 add GodLikeKill for 150. The rows for 9 and
    // 10, and for 24 and 25, sit on either side of the two limits.
    const std::vector<Case> cases = {
        {1, {"OneKill"}, 10},
        {2, {"DoubleKill"}, 20},
        {3, {"TripleKill"}, 30},
        {4, {"MultiKill"}, 40},
        {9, {"MultiKill"}, 40},
        {10, {"MultiKill", "UltraKill"}, 90},
        {24, {"MultiKill", "UltraKill"}, 90},
        {25, {"MultiKill", "UltraKill", "GodLikeKill"}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        // The history and the score carry over between streaks, so they are cleared for each row.
        // killAmount is left alone for the check at the end.
        panel->messages.clear();
        MissionManager::missionData.score = 0;
        Streak(c.kills);
        EXPECT_EQ(Names(), c.messages);
        EXPECT_EQ(MissionManager::missionData.score, c.score);
        EXPECT_EQ(panel->killStreakAmount, 0);
        EXPECT_FALSE(panel->killStreakShown);
    }
    // The total of all kills, 78 here. Unlike killStreakAmount it is not set back when a streak
    // ends.
    EXPECT_EQ(panel->killAmount, 1 + 2 + 3 + 4 + 9 + 10 + 24 + 25);
}

TEST_F(GamePanelTest, KillStreakWaitsThreeSecondsAfterTheLastKill) {
    panel->AddKillStreakKill();
    EXPECT_TRUE(panel->killStreakShown);
    EXPECT_EQ(panel->killStreakText, "x1");
    panel->UpdateKillStreak(2.9f);
    panel->AddKillStreakKill();  // restarts the timer
    EXPECT_EQ(panel->killStreakText, "x2");
    // The time since the second kill is now 2.9 s, and one more frame makes it about 2.92. Had
    // that kill not restarted the timer, 5.8 s would have passed and the message would already be
    // there. The 0.2 s that follow take it past three seconds, and the next update reports.
    panel->UpdateKillStreak(2.9f);
    panel->UpdateKillStreak(kFrame);
    EXPECT_TRUE(panel->messages.empty());
    panel->UpdateKillStreak(0.2f);
    panel->UpdateKillStreak(kFrame);
    EXPECT_EQ(Names(), std::vector<std::string>{"DoubleKill"});
}

TEST_F(GamePanelTest, MessagesOfAStreakLeaveOnlyTheLastOnScreen) {
    // This streak sends three messages in a row, each clearing the one before, so the strongest is
    // left.
    Streak(25);
    ASSERT_NE(panel->currentMessage(), nullptr);
    EXPECT_EQ(panel->currentMessage()->name, "GodLikeKill");
    EXPECT_EQ(panel->currentMessage()->icon, "GodLikeKill");
    EXPECT_EQ(panel->currentMessage()->headerColor, GamePanel::kPurple);
    EXPECT_EQ(panel->currentMessage()->description, "PickUpGodLikeKillDescriptionText +60");
}

TEST_F(GamePanelTest, OneKillScoresButShowsNothing) {
    panel->PickUp("Gold");
    Streak(1);
    EXPECT_EQ(MissionManager::missionData.score, 10);
    EXPECT_EQ(panel->currentMessage(), nullptr);  // every message clears the one before, even this one
    // The message is still recorded, with shown left false, so the history and the screen can
    // differ.
    EXPECT_FALSE(panel->messages.back().shown);
}

TEST_F(GamePanelTest, ScoreMessageWithZeroStillShowsPlusZero) {
    // The second argument is the amount to score. Zero is a real amount here and not a sign that
    // none was given, hence the "+0".
    panel->PickUp("Score", 0);
    ASSERT_NE(panel->currentMessage(), nullptr);
    EXPECT_EQ(panel->currentMessage()->header, "");
    EXPECT_EQ(panel->currentMessage()->description, "+0");
    panel->PickUp("Score", 250);
    EXPECT_EQ(MissionManager::missionData.score, 250);
}

TEST_F(GamePanelTest, CashMessagesAddValueTimesMultiplierOnce) {
    GameData::cash = 1000;
    panel->cashMultiplier = 2;
    // 100 times the multiplier of 2 is added once: 1000 becomes 1200, and the text names the 200
    // paid and not the 100 listed. Gold adds 500 * 2 in the same way and gives 2200. Neither
    // touches the score.
    panel->PickUp("CashSmall");
    EXPECT_EQ(GameData::cash, 1200);
    EXPECT_EQ(panel->currentMessage()->description, "PickUpCashSmallDescriptionText $ 200");
    EXPECT_EQ(panel->currentMessage()->headerColor, GamePanel::kGreen);
    panel->PickUp("Gold");
    EXPECT_EQ(GameData::cash, 2200);
    EXPECT_EQ(panel->currentMessage()->headerColor, GamePanel::kGold);
    EXPECT_EQ(MissionManager::missionData.score, 0);
}

TEST_F(GamePanelTest, CashForKillsGadgetScoresOnce) {
    // Despite its name this one pays into the score. Its value of 75 must go in once, since a
    // gadget handled both as a kill and as a gadget would give 150, and the description carries no
    // amount.
    panel->PickUp("CashForKills");
    EXPECT_EQ(MissionManager::missionData.score, 75);
    EXPECT_EQ(panel->currentMessage()->headerColor, GamePanel::kOrange);
    EXPECT_EQ(panel->currentMessage()->description, "PickUpCashForKillsDescriptionText");
}

TEST_F(GamePanelTest, HiddenPackageAndHeadshot) {
    panel->PickUp("HiddenPackage");
    EXPECT_TRUE(MissionManager::missionData.hiddenPackage);
    EXPECT_EQ(panel->currentMessage()->headerOutline, GamePanel::kPurple);
    panel->PickUp("Headshot");
    EXPECT_EQ(panel->currentMessage()->sound, "Interface/PickUpHeadshot");
    EXPECT_EQ(Playing("PickUpHeadshot_SFX"), 1);
}

TEST_F(GamePanelTest, MessageWithoutContentIsRefused) {
    // Two ways for content to be unusable: no entry at all, and below an entry that lacks its
    // value. In both cases nothing is recorded, so no empty message reaches the screen.
    panel->PickUp("NoSuchThing");
    EXPECT_TRUE(panel->messages.empty());
    auto broken = std::make_shared<Dictionary>();
    broken->Set("sound", DicEntry("None"));  // no "value"
    Data::Shared->Get("PickUps").d()->Set("Broken", DicEntry(broken));
    panel->PickUp("Broken");
    EXPECT_TRUE(panel->messages.empty());
}

TEST_F(GamePanelTest, MessagesAreNotShownWhileThePickUpGroupIsHidden) {
    panel->pickUpsShown = false;
    GameData::cash = 0;
    panel->PickUp("CashSmall");
    EXPECT_EQ(GameData::cash, 100);  // the effect still applies
    EXPECT_EQ(panel->currentMessage(), nullptr);
}

TEST_F(GamePanelTest, HealthAlarmHysteresis) {
    struct Step {
        float health;
        bool warning;
    };
    // 34 is the edge: it neither starts nor ends the alarm.
    const std::vector<Step> steps = {
        {100, false}, {34, false}, {33.9f, true}, {20, true}, {34, true}, {34.1f, false}, {34, false}, {10, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.health);
        panel->UpdateHealth(s.health, false);
        Frames(1);
        EXPECT_EQ(panel->healthWarning, s.warning);
        // Exactly one source may play. Three warning steps follow each other in the table, and a
        // panel that started the sound on each of them would stack three alarms.
        EXPECT_EQ(Playing("LowHealth_SFX"), s.warning ? 1 : 0);
        EXPECT_EQ(panel->hitLooping, s.warning);
    }
}

TEST_F(GamePanelTest, LowHealthStopsAfterAHeal) {
    panel->UpdateHealth(20, false);
    Frames(5);
    EXPECT_EQ(Playing("LowHealth_SFX"), 1);
    panel->UpdateHealth(100, false);  // a medical kit or a health pick-up
    Frames(60);                       // longer than the clip: a loop would still be playing
    EXPECT_EQ(Playing("LowHealth_SFX"), 0);
    EXPECT_EQ(panel->healthText, "100%");
}

TEST_F(GamePanelTest, DeadHeroCountsAsNoHealth) {
    // The dead flag outweighs the number: with 80 health on record the panel still shows 0% and
    // raises the warning.
    panel->UpdateHealth(80, true);
    EXPECT_EQ(panel->healthText, "0%");
    EXPECT_TRUE(panel->healthWarning);
    EXPECT_FLOAT_EQ(panel->healthAsPercentage, 0.0f);
}

TEST_F(GamePanelTest, HitFlashOnceOrLooping) {
    panel->ActivateHit();
    EXPECT_EQ(panel->hitTimes, 1);
    EXPECT_FALSE(panel->hitLooping);
    // The argument selects the mode. -1 loops, kept as a count of 9999, and 0 ends the loop and
    // clears the count, while no argument gives a single flash.
    panel->ActivateHit(-1);
    EXPECT_TRUE(panel->hitLooping);
    EXPECT_EQ(panel->hitTimes, 9999);
    panel->ActivateHit(2);  // a hit during the loop only sounds
    EXPECT_TRUE(panel->hitLooping);
    panel->ActivateHit(0);
    EXPECT_FALSE(panel->hitLooping);
    EXPECT_EQ(panel->hitTimes, 0);
}

TEST_F(GamePanelTest, KillsInBulletTimeJoinTheNextShownStreak) {
    Ravozi* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Scripts::hammer = Ref<Component>(hero);
    hero->isInBulletTime = true;
    panel->AddKillStreakKill();
    panel->AddKillStreakKill();
    EXPECT_FALSE(panel->killStreakShown);
    // Well past the streak's time, yet nothing is reported: kills made in bullet time are counted
    // but start no visible streak. The next kill outside it brings all three to light as "x3", and
    // ending that streak gives TripleKill.
    panel->UpdateKillStreak(GamePanel::kKillStreakSeconds + 1);
    panel->UpdateKillStreak(kFrame);
    EXPECT_TRUE(panel->messages.empty());  // nothing shown, nothing reported
    hero->isInBulletTime = false;
    panel->AddKillStreakKill();
    EXPECT_EQ(panel->killStreakText, "x3");
    Streak(0);
    EXPECT_EQ(Names(), std::vector<std::string>{"TripleKill"});
}

TEST_F(GamePanelTest, MedicalKitHealsOnlyALivingHeroAndLeavesNoAlarm) {
    Ravozi* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Scripts::hammer = Ref<Component>(hero);
    hero->characterData.health = 50;
    panel->AddMedicalHealth();
    EXPECT_FLOAT_EQ(hero->characterData.health, hero->characterData.maxHealth);
    ASSERT_NE(panel->currentMessage(), nullptr);
    EXPECT_EQ(panel->currentMessage()->name, "HealthBig");
    Frames(60);  // the heal sound is over; a looping one would play for the rest of the level
    EXPECT_EQ(Playing("LowHealth_SFX"), 0);

    // The second half needs an empty history, because its last check takes any message as a sign
    // that the kit was used. A dead hero must not be healed, nor told that he was.
    panel->messages.clear();
    hero->characterData.health = 0;
    hero->characterData.playerDead = true;
    panel->AddMedicalHealth();
    EXPECT_FLOAT_EQ(hero->characterData.health, 0);
    EXPECT_TRUE(panel->messages.empty());
}

TEST_F(GamePanelTest, FrameRefreshWritesTheIndicatorsOnlyDuringAMission) {
    // Finds the group or creates it, then adds a text child under it. The health bar below joins
    // the group made here, so both sit under one parent as the panel expects.
    auto text = [&](const char* group, const char* child) {
        SceneObject* g = panel->transform().Find(group) ? panel->transform().Find(group)->gameObject()
                                                         : world.CreateObject(group, panel->gameObject());
        return world.CreateObject(child, g)->AddComponent<Text>();
    };
    Text* score = text("score", "ScoreValue");
    Text* cash = text("cash", "CashValue");
    Text* target = text("target", "TargetValue");
    Text* clock = text("time", "Value");
    Text* health = text("health", "Text");
    Text* streak = text("killStreak", "Text");
    SceneObject* bar = world.CreateObject("BarFill", panel->transform().Find("health")->gameObject());
    Ravozi* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Scripts::hammer = Ref<Component>(hero);
    // Shows two kinds of precision: the text drops the fraction and reads "42%", while the bar is
    // scaled by the full 0.427.
    hero->characterData.health = 42.7f;
    MissionManager::missionData.score = 1500;
    MissionManager::missionData.targetsLeft = 4;
    // Mission time is in milliseconds: 83000 is 83 s, shown as "1:23".
    MissionManager::missionData.time = 83000;
    GameData::cash = 1234567;

    MissionManager::missionInProgress = false;
    // A frame outside a mission must leave the texts alone, so the score is still empty and not
    // "1500".
    Frames(1);
    EXPECT_EQ(score->text, "");

    MissionManager::missionInProgress = true;
    panel->AddKillStreakKill();
    Frames(1);
    MissionManager::missionInProgress = false;
    EXPECT_EQ(score->text, "1500");
    EXPECT_EQ(cash->text, "1,234,567");
    EXPECT_EQ(target->text, "x 4");
    EXPECT_EQ(clock->text, "1:23");
    EXPECT_EQ(health->text, "42%");
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.427f);
    EXPECT_EQ(streak->text, "x1");
    EXPECT_TRUE(panel->transform().Find("killStreak")->gameObject()->activeSelf());
}

// The hero on a fatal hit with a mission loaded, and a video service the test answers by hand.
class GamePanelRevivalTest : public GamePanelTest {
protected:
    // The base set-up makes the panel, then the hero and the video service go in, and the offer is
    // opened last because it may need them. Every case here therefore starts with the offer on
    // screen.
    void SetUp() override {
        GamePanelTest::SetUp();
        hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
        Scripts::hammer = Ref<Component>(hero);
        MissionManager::missionHolder = Ref<SceneObject>(world.CreateObject("Missions"));
        GamePanel::adverts = &adverts;
        panel->ShowRevivalPlane([this] { ++revivals; });
    }
    void TearDown() override {
        // The fake is a member and dies with the fixture, so the static pointer to it is cleared
        // before that happens.
        GamePanel::adverts = nullptr;
        MissionManager::missionHolder = Ref<SceneObject>();
        GamePanelTest::TearDown();
    }
    Ravozi* hero = nullptr;
    test::FakeAdverts adverts;
    // A reference to the fake's own list, so a test can answer a request by calling its entry. It
    // has to be declared after adverts, which it is bound to.
    std::vector<std::function<void(bool)>>& answers = adverts.answers;
    int revivals = 0;
};

TEST_F(GamePanelRevivalTest, CountdownFollowsElapsedTimeThenTheHeroDies) {
    EXPECT_TRUE(panel->revivalShown);
    // The offer lasts eight seconds: 4 s leave half of the ring. 4 + 3.9 = 7.9 s still shows it,
    // and the last 0.2 s carry it to 8.1 s, when it closes and the hero is killed without the
    // revival callback.
    panel->UpdateRevival(4.0f);  // one long frame counts as four seconds
    EXPECT_NEAR(panel->fillAmount, 0.5f, 1e-5f);
    EXPECT_FALSE(hero->characterData.playerDead);
    panel->UpdateRevival(3.9f);
    EXPECT_TRUE(panel->revivalShown);
    panel->UpdateRevival(0.2f);
    EXPECT_FALSE(panel->revivalShown);
    EXPECT_TRUE(hero->characterData.playerDead);
    EXPECT_EQ(revivals, 0);
}

// The hero on the offer is already marked down; when the offer runs out he is killed all the same
// (before, the dead mark stopped the kill and the hero lay waiting for ever).
TEST_F(GamePanelRevivalTest, AHeroWaitingOnTheOfferIsKilledWhenItRunsOut) {
    // playerDead is true from the start here, so it cannot show that the kill took place. The
    // cleared awaitingRevival mark is what proves it.
    hero->characterData.playerDead = true;
    hero->awaitingRevival = true;
    panel->UpdateRevival(GamePanel::kRevivalSeconds + 0.1f);
    EXPECT_FALSE(panel->revivalShown);
    EXPECT_FALSE(hero->awaitingRevival) << "Kill() ran";
    EXPECT_TRUE(hero->characterData.playerDead);
    EXPECT_EQ(revivals, 0);
}

TEST_F(GamePanelRevivalTest, WatchedVideoRevivesOnceAndLateAnswersAreIgnored) {
    panel->OnClickShowRevivalVideo();
    EXPECT_FALSE(panel->revivalShown);
    ASSERT_EQ(answers.size(), 1u);
    // Longer than the offer lasts. If the countdown kept running behind the video, the hero would
    // die while the player was still watching.
    panel->UpdateRevival(10.0f);  // the closed offer no longer counts down
    EXPECT_FALSE(hero->characterData.playerDead);
    answers[0](true);
    // The first answer settles the request. Were the second one obeyed, its false would kill the
    // hero who has just been revived.
    answers[0](false);  // a second answer to the same request
    EXPECT_EQ(revivals, 1);
    EXPECT_FALSE(hero->characterData.playerDead);
}

TEST_F(GamePanelRevivalTest, VideoClosedWithoutRewardKillsTheHero) {
    panel->OnClickShowRevivalVideo();
    ASSERT_EQ(answers.size(), 1u);
    answers[0](false);
    EXPECT_EQ(revivals, 0);
    EXPECT_TRUE(hero->characterData.playerDead);
}

TEST_F(GamePanelRevivalTest, WithoutAVideoServiceTheRequestFailsAtOnce) {
    // With no service there is nobody to answer, so the request counts as a video closed without
    // its reward, and the hero dies during the call itself.
    GamePanel::adverts = nullptr;
    panel->OnClickShowRevivalVideo();
    EXPECT_EQ(revivals, 0);
    EXPECT_TRUE(hero->characterData.playerDead);  // never left waiting in the offer
}

// On the desktop play keeps the pointer locked; the offer frees it so it can be clicked, and locks
// it again once the offer closes (before, the click never reached the button and the hero died).
TEST_F(GamePanelRevivalTest, TheOfferFreesTheLockedPointerAndLocksItAgain) {
    auto* pointer = world.AddSystem<PointerCursor>();
    pointer->SetShown(false);
    // Opened a second time because the offer from SetUp came up before this world had a pointer.
    // Hiding the pointer locks it, and this call has to find it locked in order to give it back
    // that way.
    panel->ShowRevivalPlane([this] { ++revivals; });
    EXPECT_TRUE(pointer->shown());
    panel->OnClickShowRevivalVideo();
    EXPECT_TRUE(pointer->locked());

    // A pointer already free (a menu over the game) is left free.
    pointer->SetShown(true);
    panel->ShowRevivalPlane([this] { ++revivals; });
    // This time the offer closes by running out and not by a click. The pointer returns to the
    // state it had when the offer opened, which here was free.
    panel->UpdateRevival(GamePanel::kRevivalSeconds + 0.1f);
    EXPECT_TRUE(pointer->shown());
}

TEST_F(GamePanelTest, WeaponRefreshFollowsTheHeroesWeapon) {
    SceneObject* weaponGroup = world.CreateObject("weapon", panel->gameObject());
    Text* ammo = world.CreateObject("WeaponAmmo", weaponGroup)->AddComponent<Text>();
    SceneObject* infinity = world.CreateObject("InfinityIcon", weaponGroup);
    SceneObject* crosshair = world.CreateObject("crosshair", panel->gameObject());
    Ravozi* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Scripts::hammer = Ref<Component>(hero);
    hero->currentWeapon = WeaponManager::WEAPONS::DesertEagle;
    panel->UpdateWeapon();
    // Icon and crosshair follow currentWeapon and are right even before the hero holds a weapon
    // object. The first refresh counts as one change, and a repeat with the same weapon must not
    // add another.
    EXPECT_EQ(panel->weaponIconName, "3");
    EXPECT_EQ(panel->crosshairName, "DefaultOff");
    EXPECT_EQ(panel->weaponChanges, 1);
    panel->UpdateWeapon();
    EXPECT_EQ(panel->weaponChanges, 1);  // no change, no pulse
    EXPECT_EQ(ammo->text, "");  // no weapon in hand yet
    hero->weapons.push_back(WeaponManager::CreateWeapon("DesertEagle"));
    ASSERT_NE(hero->weapon(), nullptr);
    // A limited weapon shows its number and hides the infinity icon; an unlimited one shows the
    // icon and clears the number, so the last count does not stay behind it.
    hero->weapon()->unlimitedAmmo = false;
    hero->weapon()->ammo = 17;
    panel->UpdateWeapon();
    EXPECT_EQ(ammo->text, "17");
    EXPECT_FALSE(infinity->activeSelf());
    hero->weapon()->unlimitedAmmo = true;
    panel->UpdateWeapon();
    EXPECT_EQ(ammo->text, "");
    EXPECT_TRUE(infinity->activeSelf());

    SceneObject* enemy = world.CreateObject("Enemy");
    enemy->SetLayer(GameLayers::Enemies);
    // With an enemy under the crosshair the name ends in "On" instead of "Off". In a vehicle the
    // name depends on the vehicle and not on the pistol: a tank gives "MiniGunOn", while a car
    // gives an empty name and hides the crosshair object.
    GameData::currentObjectUnderMouse = Ref<SceneObject>(enemy);
    hero->vehicleData.isInVehicle = true;
    hero->vehicleData.name = "Tank";
    panel->UpdateWeapon();
    EXPECT_EQ(panel->crosshairName, "MiniGunOn");
    hero->vehicleData.name = "Sedan";
    panel->UpdateWeapon();
    EXPECT_EQ(panel->crosshairName, "");
    EXPECT_FALSE(crosshair->activeSelf());
    // The reference is static and points into this test's world, so it is cleared before that
    // world goes.
    GameData::currentObjectUnderMouse = Ref<SceneObject>();
}

TEST_F(GamePanelTest, PlayIndicatorsFollowTheStateAndTouchButtonsOnlyOnTouchBuilds) {
    auto group = [&](const char* name) { return world.CreateObject(name, panel->gameObject()); };
    SceneObject* score = group("score");
    SceneObject* pickUps = group("pickUps");
    SceneObject* joystick = group("joystickLeft");
    // Switched off by hand, so that the later checks show whether the panel turned it on. On the
    // desktop it stays off, and with the mobile flag set the same call shows it.
    joystick->SetActive(false);
    panel->GamePanelObjectsSetActive(false);
    EXPECT_FALSE(score->activeSelf());
    EXPECT_FALSE(pickUps->activeSelf());
    panel->PickUp("Gold");
    EXPECT_EQ(panel->currentMessage(), nullptr);  // hidden messages never appear
    panel->GamePanelObjectsSetActive(true);
    EXPECT_TRUE(score->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());  // desktop
    GameData::mobile = true;
    panel->GamePanelObjectsSetActive(true);
    EXPECT_TRUE(joystick->activeSelf());
}

TEST_F(GamePanelTest, ProgressGoalsJudgeTheStoredRecord) {
    GameData::mission = 4;
    MissionManager::missionData.targetTime = 95000;
    MissionManager::missionData.targetScore = 2000;
    MissionManager::missionProgress.clear();
    auto goals = [] {
        std::vector<std::pair<std::string, bool>> out;
        for (const GamePanelGoal& g : GamePanel::ProgressGoals()) out.emplace_back(g.text, g.achieved);
        return out;
    };
    using Goals = std::vector<std::pair<std::string, bool>>;
    // Times are stored in milliseconds, so the target of 95000 reads "1:35". The same list serves
    // two situations below, since a record that is stored but not completed counts for as little
    // as none.
    const Goals none = {{"BeatTimeText 1:35", false}, {"BeatScoreText 2000", false}, {"FindPackageText", false}};
    EXPECT_EQ(goals(), none);  // never played

    MissionData stored;
    stored.mission = 4;
    stored.targetTime = 95000;
    stored.targetScore = 2000;
    // Meeting the time exactly is enough for that goal, while a score one short of 2000 is not.
    stored.totalTime = 95000;
    stored.totalScore = 1999;
    stored.hiddenPackage = true;
    MissionManager::missionProgress.push_back(stored);
    EXPECT_EQ(goals(), none);  // played but never completed

    MissionManager::missionProgress.back().completed = true;
    EXPECT_EQ(goals(), (Goals{{"BeatTimeSuccesText", true}, {"BeatScoreText 2000", false}, {"FindPackageSuccesText", true}}));

    SceneObject* progress = world.CreateObject("Progress");
    for (const char* goal : {"TargetTime", "TargetScore", "HiddenPackage"}) {
        SceneObject* row = world.CreateObject(goal, progress);
        world.CreateObject("Text", row)->AddComponent<Text>();
        world.CreateObject("Icon", row);
        world.CreateObject("Circle", row);
    }
    // Writes the goals into the rows by name. A missed goal gets grey text and its circle, a
    // reached one gets white text and its icon, so exactly one of the two marks shows in each row
    // checked below.
    GamePanel::CheckProgress(*progress);
    Transform& score = *progress->transform().Find("TargetScore");
    EXPECT_EQ(score.Find("Text")->gameObject()->GetComponent<Text>()->color, GamePanel::kGrey);
    EXPECT_FALSE(score.Find("Icon")->gameObject()->activeSelf());
    EXPECT_TRUE(score.Find("Circle")->gameObject()->activeSelf());
    Transform& time = *progress->transform().Find("TargetTime");
    EXPECT_EQ(time.Find("Text")->gameObject()->GetComponent<Text>()->color, Color::white());
    EXPECT_TRUE(time.Find("Icon")->gameObject()->activeSelf());
    EXPECT_FALSE(time.Find("Circle")->gameObject()->activeSelf());
    MissionManager::missionProgress.clear();
}

TEST(GamePanelIndicators, TouchButtonsByVehicle) {
    using C = GamePanelButtons::Change;
    // Each button gets one of three answers. Keep leaves it as it stands, which differs from Hide:
    // a car does not touch the fire buttons but takes crouch and jump away.
    struct Case {
        bool inVehicle;
        std::string vehicle;
        C primary, secondary, crouch, jump, drift, speed;
    };
    // Similar names must not be confused. MammothTank shows the secondary fire button while Tank
    // leaves it alone, and Apache and Hind show it while Helicopter does not.
    const std::vector<Case> cases = {
        {false, "", C::Hide, C::Hide, C::Hide, C::Show, C::Hide, C::Hide},
        {true, "F22", C::Show, C::Show, C::Show, C::Show, C::Keep, C::Keep},
        {true, "Apache", C::Show, C::Show, C::Show, C::Show, C::Keep, C::Keep},
        {true, "Hind", C::Show, C::Show, C::Show, C::Show, C::Keep, C::Keep},  // the other gunship
        {true, "Helicopter", C::Show, C::Keep, C::Show, C::Show, C::Keep, C::Keep},
        {true, "MammothTank", C::Show, C::Show, C::Hide, C::Hide, C::Keep, C::Keep},
        {true, "Tank", C::Show, C::Keep, C::Hide, C::Hide, C::Keep, C::Keep},
        {true, "MissileTurret", C::Show, C::Keep, C::Hide, C::Hide, C::Keep, C::Keep},
        {true, "Sedan", C::Keep, C::Keep, C::Hide, C::Hide, C::Show, C::Show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        GamePanelButtons b = GamePanelButtons::ForVehicle(c.inVehicle, c.vehicle);
        EXPECT_EQ(b.primaryFire, c.primary);
        EXPECT_EQ(b.secondaryFire, c.secondary);
        EXPECT_EQ(b.crouch, c.crouch);
        EXPECT_EQ(b.jump, c.jump);
        EXPECT_EQ(b.drift, c.drift);
        EXPECT_EQ(b.addSpeed, c.speed);
    }
}

TEST(GamePanelIndicators, VehicleHelpTextDropsMissingTexts) {
    XLocalization::Reset();
    // Just the header is defined, so the help text is that line and its break. A missing text
    // gives nothing here, while a pick-up message falls back to the name of the text.
    XLocalization::LoadFromText("TankHeaderText = TANK\n", "test");
    EXPECT_EQ(GamePanel::VehicleHelpText("Tank"), "TANK\n");
    EXPECT_EQ(GamePanel::VehicleHelpText("Sedan"), "");
    XLocalization::Reset();
}

TEST(GamePanelIndicators, WeaponPictureCrosshairAndScope) {
    struct Case {
        std::string weapon;
        bool inVehicle;
        std::string vehicle;
        std::string picture, crosshair;
        bool scope;
    };
    // The picture follows the weapon even inside a vehicle, while the crosshair follows the
    // vehicle: SVD in an Apache keeps SPICON17 but aims with MiniGun. The scope button depends on
    // the weapon as well, since SVD keeps it in a vehicle and SSG3000 loses it.
    const std::vector<Case> cases = {
        {"DesertEagle", false, "", "3", "Default", false},
        {"Magnum", false, "", "SPICON12", "Default", false},
        {"Remington", false, "", "SPICON13", "Shotgun", false},
        {"AK47", false, "", "SPICON14", "SubMachineGun", false},
        {"Rpg", false, "", "SPICON15", "RocketLauncher", false},
        {"UZI", false, "", "SPICON16", "SubMachineGun", false},
        {"SVD", false, "", "SPICON17", "Sniper", true},
        {"G36", false, "", "SPICON18", "SubMachineGun", false},
        {"PKM", false, "", "SPICON19", "MiniGun", false},
        {"SSG3000", false, "", "SPICON20", "Sniper", true},
        {"SVD", true, "Apache", "SPICON17", "MiniGun", true},
        {"SSG3000", true, "Tank", "SPICON20", "MiniGun", false},
        {"AK47", true, "Sedan", "SPICON14", "", false},  // a car shows no crosshair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon + " " + c.vehicle);
        EXPECT_EQ(GamePanel::WeaponPictureName(c.weapon), c.picture);
        EXPECT_EQ(GamePanel::CrosshairBaseName(c.weapon, c.inVehicle, c.vehicle), c.crosshair);
        EXPECT_EQ(GamePanel::ScopeButtonShown(c.weapon, c.inVehicle), c.scope);
    }
    EXPECT_EQ(GamePanel::TargetText(7), "x 7");
}

}  // namespace
}  // namespace rv
