/*
 * Drops pick-ups into a small level world and checks where they land, when the hero takes them,
 * when they vanish and what they give. Tests create them through the manager, move the hero or the
 * pick-up into place, run fixed frames of 1/64 s and then read the recorded notices and the
 * manager's live list. A notice is the sign that something was collected. Some tests skip the drop
 * and ask for the reward directly, and the last one builds each kind that has a template from the
 * content. Switches such as the pause and the magnet are shared state, so tests turn them back
 * before going on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "characters/Gadget.h"
#include "characters/GadgetManager.h"
#include "characters/CharacterPickUps.h"
#include "combat/Destructible.h"
#include "combat/Explosive.h"
#include "core/GenericFunctionsScript.h"
#include "missions/PickUpSpinner.h"
#include "missions/SpawnerFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Log.h"

namespace rv::test {
namespace {

// The world member sets up both managers before SetUp places the hero at the origin. Drops near
// the origin are therefore within reach, and tests that must not collect drop at 30 or more.
class PickUpTest : public ::testing::Test {
protected:
    SpawnerWorld w;
    Ravozi* hero = nullptr;
    void SetUp() override {
        hero = w.Hero({0, 0, 0});
        ASSERT_NE(hero, nullptr);
    }
    // Null when no object was made or it has no PickUp component.
    PickUp* Drop(const std::string& aType, const Vector3& at) {
        SceneObject* o = PickUpManager::AddPickUp(aType, at);
        return o ? o->GetComponent<PickUp>() : nullptr;
    }
    float HeroDistance(const PickUp& p) { return (p.transform().position() - hero->transform().position()).magnitude(); }
    // Looks at root objects only and leaves out those already waiting to be destroyed, so it can
    // be asked in the same frame as a removal.
    int Count(std::string_view name) {
        int n = 0;
        for (SceneObject* o : w.world.RootObjects())
            if (o->name() == name && !o->isDestroyPending()) ++n;
        return n;
    }
};

TEST_F(PickUpTest, ASingleDropStandsOnTheGroundRightBelowThePoint) {
    PickUp* p = Drop("Gold", {40, 6, -12});
    ASSERT_NE(p, nullptr);
    Vector3 at = p->transform().position();
    EXPECT_FLOAT_EQ(at.x, 40.0f);
    EXPECT_FLOAT_EQ(at.z, -12.0f);
    // The lift above the ground is the square root of radius / 2.5, plus 0.02. A radius of 2.5
    // gives 1.02; the floor of 0.5 asks for a radius of at least 1.25.
    float r = p->radius / 2.5f;
    EXPECT_GE(r, 0.5f);
    EXPECT_NEAR(at.y, std::sqrt(r) + 0.02f, 1e-3f);  // the floor's top is at 0
    EXPECT_EQ(p->pickUp, "Gold");
    EXPECT_TRUE(p->pickUpActive);
    EXPECT_EQ(p->gameObject()->layer(), PickUpManager::pickupLayer);
    EXPECT_EQ(p->transform().parent(), &PickUpManager::pickupHolder->transform());
    // With no ground below it stays at the point, lifted the same.
    PickUp* high = Drop("Gold", {40, 500, -12});
    EXPECT_NEAR(high->transform().position().y, 500.0f + std::sqrt(r) + 0.02f, 1e-3f);
}

// A crate breaking drops what it held in the same frame, while its box still stands there: the
// pick-up lands on the floor within the hero's reach. An unbroken prop is still ground to land on.
TEST_F(PickUpTest, WhatABrokenCrateDropsLandsOnTheFloorNotOnItsLid) {
    struct Case {
        bool broken;
        float floorY;  // where the pick-up stands on: the floor's top or the crate's lid
    } cases[] = {{true, 0.0f}, {false, 0.7f}};
    // The second crate stands 6 further along, clear of the first case's crate and hero.
    float x = 6.0f;
    for (const Case& c : cases) {
        // Centred at 0.35 and 0.7 high, so its lid is at 0.7, the height the unbroken case
        // expects.
        SceneObject* crate = w.Wall("HealthCrate", {x, 0.35f, 0}, {0.8f, 0.7f, 0.8f}, GameLayers::Destructibles);
        // Only the flag differs between the cases; the box keeps standing in both, so the result
        // depends on the flag alone.
        crate->AddComponent<Destructible>()->destructibleData.destroyed = c.broken;
        // No frame runs between placing the crate and the drop, so physics has to be told of the
        // new position here.
        w.physics->SyncTransforms();
        PickUp* p = Drop("HealthSmall", crate->transform().position());
        ASSERT_NE(p, nullptr);
        const float lift = std::sqrt(p->radius / 2.5f) + 0.02f;
        EXPECT_NEAR(p->transform().position().y, c.floorY + lift, 1e-3f) << (c.broken ? "broken" : "whole");
        if (c.broken) {
            // The hero walks up to where the crate was and takes it.
            hero->transform().SetPosition({x + 0.3f, 0, 0});
            w.Frames(1);
            ASSERT_EQ(w.notices.size(), 1u);
            EXPECT_EQ(w.notices[0].first, "HealthSmall");
        }
        x += 6.0f;
    }
}

// A leading "Random" is taken off the list and one of the remaining names is made; without it each
// name in the list is made. "None" makes nothing but stays in the list.
TEST_F(PickUpTest, DropListsTable) {
    struct Case {
        std::vector<std::string> list;
        size_t made;
        std::vector<std::string> after;
    } cases[] = {
        {{}, 0, {}},
        {{"Random"}, 0, {}},
        {{"None"}, 0, {"None"}},
        {{"Random", "CashSmall", "HealthSmall"}, 1, {"CashSmall", "HealthSmall"}},
        {{"CashSmall", "Gold", "HealthSmall"}, 3, {"CashSmall", "Gold", "HealthSmall"}},
    };
    const Vector3 point(60, 3, 60);
    for (Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        // Clears the previous case's pick-ups; the frame after it lets the removal finish before
        // the live ones are counted.
        for (PickUp* p : PickUpManager::Live()) p->DestroyPickup(false);
        w.Frames(1);
        // Works on a copy because the call changes the list it is given, and the original is still
        // needed below.
        std::vector<std::string> list = c.list;
        PickUpManager::AddPickUps(point, list);
        EXPECT_EQ(list, c.after);
        std::vector<PickUp*> live = PickUpManager::Live();
        ASSERT_EQ(live.size(), c.made);
        for (PickUp* p : live) {
            Vector3 d = p->transform().position() - point;
            float spread = std::sqrt(d.x * d.x + d.z * d.z);
            // A single pick-up stays exactly over the point, while several are scattered up to 1
            // away from it, measured on the ground plane.
            if (c.made == 1) EXPECT_LT(spread, 1e-4f);
            else EXPECT_LE(spread, 1.0f + 1e-4f);
        }
        // Picks out the one case with a real choice; "Random" on its own has length 1.
        if (c.list.size() == 3 && c.list[0] == "Random") {
            EXPECT_TRUE(live[0]->pickUp == "CashSmall" || live[0]->pickUp == "HealthSmall");
        }
    }
}

TEST_F(PickUpTest, UnknownKindsAndMissingTemplatesMakeNothing) {
    LogCapture log;
    // The counter goes up for failed requests as well: three calls, three steps, no live pick-up.
    // The test compares the difference, not an absolute value.
    int32_t before = PickUpManager::pickUpCounter;
    EXPECT_EQ(PickUpManager::AddPickUp("None", {0, 0, 0}), nullptr);
    EXPECT_EQ(PickUpManager::AddPickUp("NoSuchKind", {0, 0, 0}), nullptr);
    EXPECT_EQ(PickUpManager::AddPickUp("DoubleKill", {0, 0, 0}), nullptr);  // a notice, no template
    EXPECT_EQ(PickUpManager::pickUpCounter - before, 3);
    EXPECT_TRUE(PickUpManager::Live().empty());
    EXPECT_TRUE(log.Contains("No such pick-up (NoSuchKind)"));
    EXPECT_TRUE(log.Contains("No template PickUps/None_Prefab"));
}

TEST_F(PickUpTest, CollectedWithinItsRadiusOnly) {
    PickUp* near = Drop("CashSmall", {0, 0, 0});
    ASSERT_NE(near, nullptr);
    // Move it to just inside and a second one to just outside its radius.
    float radius = near->radius;
    // Placed relative to the hero, 0.05 inside the radius; the other one is 0.3 outside. Both are
    // moved after the drop, which would otherwise settle their height.
    near->transform().SetPosition(hero->transform().position() + Vector3(radius - 0.05f, 0, 0));
    PickUp* far = Drop("CashSmall", {0, 0, 0});
    far->transform().SetPosition(hero->transform().position() + Vector3(0, 0, radius + 0.3f));
    // The raw pointer dangles once the object is destroyed, while the reference can still be asked
    // whether it is alive.
    Ref<SceneObject> nearObject = near->gameObject();
    w.Frames(1);
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0], (std::pair<std::string, int32_t>("CashSmall", 25)));
    EXPECT_EQ(Count("PickUpSparkle_PS"), 1);
    w.Frames(1);
    EXPECT_FALSE(nearObject.alive());
    EXPECT_EQ(PickUpManager::Live(), std::vector<PickUp*>{far});
    // Nearly two more seconds (120 / 64 = 1.875) without a second notice: the outer one isn't
    // drawn in without the magnet.
    w.Frames(120);
    EXPECT_EQ(w.notices.size(), 1u);
    EXPECT_GT(HeroDistance(*far), far->radius);
}

TEST_F(PickUpTest, TheMagnetPullsPickUpsInWithinFiftyMetres) {
    PickUp* pulled = Drop("Silver", {0, 0, 0});
    pulled->transform().SetPosition(hero->transform().position() + Vector3(20, 0.7f, 0));
    PickUp* beyond = Drop("Silver", {0, 0, 0});
    // Half a metre past the magnet's reach of 50, so it must not start moving.
    beyond->transform().SetPosition(hero->transform().position() + Vector3(-50.5f, 0.7f, 0));
    ASSERT_TRUE(CharacterLinks::pickUps);
    CharacterLinks::pickUps->SetMagnet(true);
    EXPECT_TRUE(PickUpManager::pickUpMagnetActive);
    float start = HeroDistance(*pulled);
    // A quarter of a second shows the pull under way; the 64 frames after it bring the total to
    // 1.25 s, beyond the full second a pull may last.
    w.Frames(16);
    EXPECT_LT(HeroDistance(*pulled), start);
    EXPECT_GT(pulled->magnetProgression, 0.0f);
    // Collected by the time the pull has lasted a second at the latest.
    w.Frames(64);
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].first, "Silver");
    EXPECT_FLOAT_EQ(beyond->magnetProgression, 0.0f);
    EXPECT_EQ(PickUpManager::Live(), std::vector<PickUp*>{beyond});
    // Without the magnet nothing moves.
    CharacterLinks::pickUps->SetMagnet(false);
    // Now well within the magnet's reach, so standing still can only come from the magnet being
    // off.
    beyond->transform().SetPosition(hero->transform().position() + Vector3(-10, 0.7f, 0));
    Vector3 at = beyond->transform().position();
    w.Frames(64);
    EXPECT_EQ(beyond->transform().position(), at);
}

TEST_F(PickUpTest, ExpiresAfterItsLifetimeUnlessItStays) {
    PickUp* brief = Drop("CashSmall", {30, 0, 0});  // 20 s
    PickUp* stays = Drop("Diamond", {30, 0, 5});    // lifeTime -1
    Ref<SceneObject> briefObject = brief->gameObject();
    // 1278 frames are 19.97 s, just short of the lifetime. Three more make 1281, one past the 1280
    // that equal 20 s. The step is exact in binary, so the frame count doesn't drift.
    w.Frames(20 * 64 - 2);
    EXPECT_TRUE(briefObject.alive());
    w.Frames(3);
    EXPECT_FALSE(briefObject.alive());
    EXPECT_EQ(Count("PickUpSparkle_PS"), 0);  // expiring shows no collection effect
    w.Frames(60 * 64);
    EXPECT_EQ(PickUpManager::Live(), std::vector<PickUp*>{stays});
    EXPECT_TRUE(w.notices.empty());
}

TEST_F(PickUpTest, CollectedInTheFrameItsLifetimeEndsIsTakenAndRemovedOnce) {
    PickUp* p = Drop("CashSmall", {0, 0, 0});
    // Half a frame of life at the hero's feet: collection and expiry fall due in the same step,
    // and the test wants one notice, one sparkle and one removal.
    p->pickUpData.lifeTime = SpawnerWorld::kDt * 0.5f;
    Ref<PickUp> taken = p;
    w.Frames(1);
    EXPECT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(Count("PickUpSparkle_PS"), 1);
    EXPECT_FALSE(taken.alive());
    EXPECT_TRUE(PickUpManager::pickUps.empty());
    // Asked twice in one frame, the second request changes nothing.
    PickUp* twice = Drop("CashSmall", {30, 0, 0});
    // The argument decides whether the sparkle shows. The first request also takes the pick-up off
    // the list at once, with no frame needed in between.
    twice->DestroyPickup(true);
    twice->DestroyPickup(false);
    twice->DestroyPickup(true);
    EXPECT_TRUE(twice->removed());
    // One sparkle from the collected pick-up above plus one from the first of these three
    // requests.
    EXPECT_EQ(Count("PickUpSparkle_PS"), 2);
    EXPECT_TRUE(PickUpManager::pickUps.empty());
}

TEST_F(PickUpTest, NothingHappensWhilePausedOrSwitchedOff) {
    PickUp* p = Drop("CashSmall", {0, 0, 0});
    // The hero stands right on it, so only the pause, and then the switch, keep it from being
    // taken. Its lifetime must not run either: still 20 after 20 frames.
    Data::pause = true;
    w.Frames(10);
    Data::pause = false;
    PickUpManager::SetPickupsActive(false);
    w.Frames(10);
    EXPECT_TRUE(w.notices.empty());
    EXPECT_FLOAT_EQ(p->pickUpData.lifeTime, 20.0f);
    PickUpManager::SetPickupsActive(true);
    w.Frames(1);
    EXPECT_EQ(w.notices.size(), 1u);
}

TEST_F(PickUpTest, TurnsToFaceTheCameraKeepingUpright) {
    PickUp* p = Drop("Gold", {30, 0, 0});
    SceneObject* cam = w.world.CreateObject("Camera");
    cam->AddComponent<Camera>();
    // The camera is 10 along z and well above. Without the height the direction is (0, 0, 1); from
    // the second position, 10 back along x, it is (-1, 0, 0).
    cam->transform().SetPosition({30, 8, 10});
    w.Frames(1);
    Vector3 forward = p->transform().forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_LT(Vector3::Angle(forward, Vector3(0, 0, 1)), 0.5f);
    cam->transform().SetPosition({20, 8, 0});
    w.Frames(1);
    EXPECT_LT(Vector3::Angle(p->transform().forward(), Vector3(-1, 0, 0)), 0.5f);
}

TEST_F(PickUpTest, ADeadHeroTakesNothing) {
    // Both the flag and the health are set. A full heal lies at his feet, so a health still at 0
    // shows that no reward was given.
    hero->characterData.playerDead = true;
    hero->characterData.health = 0.0f;
    PickUp* p = Drop("HealthBig", {0, 0, 0});
    w.Frames(10);
    EXPECT_TRUE(w.notices.empty());
    EXPECT_FLOAT_EQ(hero->characterData.health, 0.0f);
    EXPECT_FALSE(p->removed());
}

TEST_F(PickUpTest, RewardsTable) {
    SceneObject* where = w.world.CreateObject("Where");
    PickUpData data;
    data.value = 7;
    auto reward = [&](const std::string& type) {
        w.notices.clear();
        PickUpManager::PickUpReward(*where, type, data);
        return w.notices.empty() ? std::string("<none>") : w.notices.back().first;
    };
    CharacterData& c = hero->characterData;
    c.maxHealth = 100.0f;
    c.health = 40.0f;
    c.healthAsPercentage = 0.4f;
    EXPECT_EQ(reward("HealthSmall"), "HealthSmall");
    EXPECT_FLOAT_EQ(c.health, 50.0f);
    EXPECT_FLOAT_EQ(c.healthAsPercentage, 0.5f);
    // The small one gives 10, as 40 became 50 above, but stops at the maximum: 95 ends at 100, not
    // 105.
    c.health = 95.0f;
    reward("HealthSmall");
    EXPECT_FLOAT_EQ(c.health, 100.0f);
    c.health = 3.0f;
    reward("HealthBig");
    EXPECT_FLOAT_EQ(c.health, 100.0f);
    EXPECT_FLOAT_EQ(c.healthAsPercentage, 1.0f);

    ASSERT_TRUE(hero->explosive);
    int ammo = hero->explosive->explosiveData.ammo;
    EXPECT_EQ(reward("Explosive"), "Explosive");
    EXPECT_EQ(hero->explosive->explosiveData.ammo, ammo + 5);

    // A weapon other than the starting pistol, named in the notice.
    std::set<std::string> weapons;
    // The weapon is drawn at random, so forty draws are gathered in a set. The first available
    // weapon must be absent, and at least three different ones must turn up.
    for (int k = 0; k < 40; ++k) weapons.insert(reward("Weapon"));
    EXPECT_FALSE(weapons.count(WeaponManager::availableWeapons.front()));
    EXPECT_GE(weapons.size(), 3u);
    for (const std::string& name : weapons)
        EXPECT_NE(std::find(WeaponManager::availableWeapons.begin(), WeaponManager::availableWeapons.end(), name),
                  WeaponManager::availableWeapons.end());

    // Gadgets: each one new until all five are owned, then the bonus.
    std::set<std::string> gadgets;
    // A set drops repeats, so five names after five draws prove that no gadget was handed out
    // twice. The sixth request finds nothing new and reports the bonus with the value 7 from the
    // data.
    for (int k = 0; k < 5; ++k) gadgets.insert(reward("Gadget"));
    EXPECT_EQ(gadgets.size(), 5u);
    EXPECT_EQ(reward("Gadget"), "GadgetBonus");
    EXPECT_EQ(w.notices.back().second, 7);

    // Kinds whose reward the HUD carries only pass through.
    for (const char* name : {"CashBig", "Gold", "HiddenPackage", "ColdOne"}) EXPECT_EQ(reward(name), name);
}

TEST_F(PickUpTest, WithoutAHudTheMissingNoticeIsSaidOnce) {
    // The fixture's world has connected a recorder, so the link is cut here. Two rewards without
    // it must not crash and must log the message once.
    PickUpManager::notices = nullptr;
    LogCapture log;
    SceneObject* where = w.world.CreateObject("Where");
    PickUpData data;
    PickUpManager::PickUpReward(*where, "CashSmall", data);
    PickUpManager::PickUpReward(*where, "CashSmall", data);
    EXPECT_EQ(log.Count("pick-up notice is not connected"), 1);
}

// Builds its own world without a hero, so nothing is collected while the kinds are loaded.
TEST(PickUpContentTest, EveryKindWithATemplateLoadsGlowsAndSpins) {
    SpawnerWorld w;
    const Dictionary& pickUps = *Data::Shared->Get("PickUps").d();
    for (const char* kind : {"HealthBig", "HealthSmall", "Weapon", "Explosive", "Gadget", "SkinTommy", "SkinSonny",
                             "SkinArnold", "SkinBruce", "JetPack", "CashSmall", "CashMedium", "CashBig", "CashBriefcase",
                             "Silver", "Gold", "Ruby", "Diamond", "HiddenPackage", "ColdOne", "GadgetBonus", "Score",
                             "OneKill", "DoubleKill", "TripleKill", "MultiKill", "UltraKill", "GodLikeKill", "Headshot"})
        EXPECT_TRUE(pickUps.ContainsKey(kind)) << kind;
    int made = 0;
    for (const auto& [name, entry] : pickUps) {
        SCOPED_TRACE(name);
        PickUpData data;
        GenericFunctionsScript::ParseDictionaryToClass(*entry.d(), data);
        EXPECT_FALSE(data.sound.empty());
        // Kinds with no prefab are notices only; their entry and sound are checked, but there is
        // nothing to drop.
        if (data.prefab == "None") continue;
        EXPECT_EQ(data.prefab, "PickUp" + name);
        // Spaced 4 apart along z by the number made so far, so skipped kinds leave no gaps.
        SceneObject* o = PickUpManager::AddPickUp(name, {0, 0, static_cast<float>(made * 4)});
        ASSERT_NE(o, nullptr);
        ++made;
        // One renderer is enough, with red, green and blue emission adding up to more than 0.3.
        bool glows = false;
        for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>())
            glows = glows || r->emission.r + r->emission.g + r->emission.b > 0.3f;
        EXPECT_TRUE(glows);
        EXPECT_NE(o->GetComponentInChildren<PickUpSpinner>(), nullptr);
        EXPECT_NE(o->GetComponentInChildren<ParticleSystem>(), nullptr);
    }
    // Fixes the number of kinds that were really built, so an entry losing its prefab can't slip
    // through as a skipped one.
    EXPECT_EQ(made, 20);
}

}  // namespace
}  // namespace rv::test
