/*
 * Checks which receiver a projectile hit reaches, chosen by the struck object's layer and the
 * friendly flag, and which impact effect it leaves. The table test builds a target with recording
 * receivers, applies one hit and compares every record with the row. The other tests cover the
 * effect name by damage and on mobile, then hits whose receiver, damage entry or struck object is
 * absent.
 */
#include "combat/CombatFixture.h"

namespace rv::test {
namespace {

// The layer and friendly flag are the input and the rest is the expected outcome. False flags are
// asserted too, so a hit that reaches an extra receiver fails the row.
struct DispatchCase {
    const char* layer;
    bool friendly;
    bool characterHit;
    bool vehicleHit;
    bool propHit;
    bool soldierHit;
    const char* impact;  // the effect under "Effects", "" for none
};

class ProjectileDamageTable : public ::testing::TestWithParam<DispatchCase> {};

// The effect object the hit left under the holder, or "".
std::string ImpactLeft() {
    // Returns on the first child, which is enough because the table applies a single hit before
    // asking.
    for (Transform* t : ImpactManager::impactHolder->transform().children()) return t->gameObject()->name();
    return "";
}

TEST_P(ProjectileDamageTable, PicksTheDamageEntryByLayer) {
    const DispatchCase& c = GetParam();
    CombatWorld w;
    int layer = Layers::NameToLayer(c.layer);
    // Stops a row whose layer name isn't known before the negative number reaches SetLayer.
    ASSERT_GE(layer, 0) << c.layer;
    SceneObject* hitObject = nullptr;
    CombatTestCharacter* character = nullptr;
    CombatTestVehicle* vehicle = nullptr;
    CombatTestProp* prop = nullptr;
    if (std::string(c.layer) == "Vehicles") {
        SceneObject* body = w.world.CreateObject("Tank");
        body->SetLayer(layer);
        vehicle = body->AddComponent<CombatTestVehicle>();
        // The hit lands on a child while the receiver sits on its parent, so the row passes only
        // if the vehicle is found up the hierarchy.
        hitObject = w.world.CreateObject("Turret", body);
        hitObject->SetLayer(layer);
    } else {
        hitObject = w.world.CreateObject("Thing");
        hitObject->SetLayer(layer);
        // Both receivers share one object, so the layer alone must decide between them; a wrong
        // choice shows up in the other one's hits.
        character = hitObject->AddComponent<CombatTestCharacter>();
        prop = hitObject->AddComponent<CombatTestProp>();
    }
    ProjectileData pd;
    // Above 5, so rows that hit a character expect the large blood effect.
    pd.damage = 7.0f;
    HitData hit;
    hit.result = true;
    hit.gameObject = hitObject;
    hit.position = {1, 2, 3};
    ProjectileManager::ProjectileDamage(pd, hit, c.friendly);

    // A receiver that wasn't built for this layer is null and counts as not hit.
    EXPECT_EQ(character && !character->hits.empty(), c.characterHit);
    EXPECT_EQ(vehicle && !vehicle->hits.empty(), c.vehicleHit);
    EXPECT_EQ(prop && !prop->hits.empty(), c.propHit);
    EXPECT_EQ(!w.soldierHits.empty(), c.soldierHit);
    EXPECT_EQ(ImpactLeft(), c.impact);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ProjectileDamageTable,
    ::testing::Values(
        // layer, friendly, character, vehicle, prop, soldier, impact effect
        DispatchCase{"Ravozi", true, false, false, false, false, ""},
        DispatchCase{"Ravozi", false, true, false, false, false, "BloodSplatsLarge_Prefab"},
        DispatchCase{"Enemies", true, true, false, false, false, "BloodSplatsLarge_Prefab"},
        DispatchCase{"Vehicles", false, false, true, false, false, "Sparks_Prefab"},
        DispatchCase{"Destructibles", false, false, false, true, false, "WoodSplinters_Prefab"},
        DispatchCase{"Buildings", true, false, false, true, false, "WoodSplinters_Prefab"},
        DispatchCase{"NPC", true, false, false, false, true, ""},
        DispatchCase{"NPCGood", false, false, false, false, true, ""},
        DispatchCase{"Default", false, false, false, false, false, "Ricochet_Prefab"},
        DispatchCase{"Projectiles", false, false, false, false, false, ""},
        DispatchCase{"PickUps", false, false, false, false, false, ""}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        // Names must be unique within the suite, so a layer can appear once per friendly value, as
        // in NPCFriendly. They may hold only letters, digits and underscores.
        return std::string(info.param.layer) + (info.param.friendly ? "Friendly" : "Hostile");
    });

TEST(ProjectileDamage, ImpactNameFollowsTheDamageAndTouchDevicesUseTheLightEffect) {
    CombatWorld w;
    CombatTestCharacter* enemy = w.Target("Enemy", {0, 0, 0}, GameLayers::Enemies);
    ProjectileData pd;
    HitData hit;
    hit.gameObject = enemy->gameObject();
    // Pins the upper edge of the medium effect: exactly 5 is still medium and 5.01 is already
    // large.
    for (auto [damage, expected] : std::vector<std::pair<float, std::string>>{
             {1.0f, "BloodSplatsSmall_Prefab"}, {5.0f, "BloodSplatsMedium_Prefab"}, {5.01f, "BloodSplatsLarge_Prefab"}}) {
        // Refilled on each pass so damage from earlier passes can't add up and affect the next
        // hit.
        enemy->characterData.health = 1000.0f;
        pd.damage = damage;
        // Effects pile up under the holder, so each pass expects one more child than before and
        // reads the newest, at the back.
        int before = ImpactManager::impactHolder->transform().childCount();
        ProjectileManager::ProjectileDamage(pd, hit, false);
        auto& kids = ImpactManager::impactHolder->transform().children();
        ASSERT_EQ(static_cast<int>(kids.size()), before + 1);
        EXPECT_EQ(kids.back()->gameObject()->name(), expected) << damage;
    }
    GameData::mobile = true;
    // The damage is still 5.01, which gave the large effect a moment ago, so the different name
    // comes from the mobile flag alone.
    ProjectileManager::ProjectileDamage(pd, hit, false);
    EXPECT_EQ(ImpactManager::impactHolder->transform().children().back()->gameObject()->name(), "BloodSplatsLQ_Prefab");
}

TEST(ProjectileDamage, MissingReceiversAreSkippedAndUninstalledEntriesSaySo) {
    CombatWorld w;
    // On the enemy layer but without a character component: the hit must pass without a crash and
    // without leaving an effect.
    SceneObject* corpse = w.world.CreateObject("Corpse");
    corpse->SetLayer(GameLayers::Enemies);
    ProjectileData pd;
    pd.damage = 50.0f;
    HitData hit;
    hit.gameObject = corpse;
    ProjectileManager::ProjectileDamage(pd, hit, false);
    EXPECT_EQ(ImpactManager::impactCounter, 0);

    DamageEntries::destructible = nullptr;
    SceneObject* prop = w.world.CreateObject("Crate_1");
    prop->SetLayer(GameLayers::Destructibles);
    hit.gameObject = prop;
    LogCapture log;
    ProjectileManager::ProjectileDamage(pd, hit, false);
    EXPECT_TRUE(log.Contains("No damage entry for destructibles")) << "an uninstalled entry is never silent";
    EXPECT_EQ(ImpactManager::impactCounter, 0);

    // A hit with no struck object has nothing to assert; the test passes if the call returns
    // normally.
    HitData nothing;
    ProjectileManager::ProjectileDamage(pd, nothing, false);
}

}  // namespace
}  // namespace rv::test
