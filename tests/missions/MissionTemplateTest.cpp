// The thirty generated mission groups: each loads as "Mission<n>" with a start, its spawners, its
// props and one hidden package; what it puts in the city is enough to reach its target; bosses
// have their fight markers and triggers; vehicle missions keep their vehicle group.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "missions/MissionFixture.h"
#include "missions/Spawner.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"
#include "vehicles/VehicleManager.h"

namespace rv::test {
namespace {

using json = nlohmann::json;

// A file that can't be opened gives a null value, and text that doesn't parse gives a discarded
// one, since the last argument turns exceptions off. Iterating the null value yields nothing, so a
// lookup in an absent file counts zero and fails at the caller's expectation.
json ReadGenerated(const std::string& aRelative) {
    std::ifstream in(std::string(RAVOZI_GENERATED_DIR) + "/" + aRelative, std::ios::binary);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

// Depth first, parent before its children. The root itself is not passed to the visitor, so counts
// made with it cover what lies below the group.
void Descendants(SceneObject& aRoot, const std::function<void(SceneObject&)>& aVisit) {
    for (Transform* child : aRoot.transform().children()) {
        aVisit(*child->gameObject());
        Descendants(*child->gameObject(), aVisit);
    }
}

// The name may also be a slash-separated path, as the boss stages use it. Null means there is no
// such child, and callers assert on that before going further.
SceneObject* Child(SceneObject& aParent, const std::string& aName) {
    Transform* t = aParent.transform().Find(aName);
    return t ? t->gameObject() : nullptr;
}

// Groups loaded in a test's loop stay in the same world until that test ends, so checks search
// below the returned group and not the whole world.
class MissionTemplateTest : public MissionRulesTest {
protected:
    Resources resources{Resources::DefaultRoots()};
    World world;

    // The name must be a dictionary in the shared content, because the result is dereferenced
    // without a check.
    const Dictionary& Section(const char* aName) { return *Data::Shared->Get(aName).d(); }

    SceneObject* Load(int n) {
        std::shared_ptr<const Template> t;
        try {
            t = resources.LoadTemplate("Missions/Mission" + std::to_string(n));
        } catch (const std::exception& e) {
            // A template that throws becomes a recorded failure plus null, so the message is kept
            // and the caller's ASSERT_NE ends the test. A fatal assertion can't be used here, as
            // it needs a function returning void.
            ADD_FAILURE() << e.what();
            return nullptr;
        }
        return t ? t->Instantiate(world) : nullptr;
    }

    // A vehicle target comes in three forms: all traffic, all units, or one kind out of the "Unit"
    // group.
    static bool IsVehicleMission(const MissionData& m) {
        const auto& units = MissionManager::TargetGroup("Unit");
        return m.target == "Traffic" || m.target == "Unit" || std::find(units.begin(), units.end(), m.target) != units.end();
    }

    // Whether a report of `aType` counts towards the mission's target.
    static bool Counts(const MissionData& m, const std::string& aType) {
        // An empty group means the target is a single kind and must match exactly. Otherwise the
        // type must be a member, and the group's own name counts only if it is listed.
        const auto& group = MissionManager::TargetGroup(m.target);
        if (group.empty()) return aType == m.target;
        return std::find(group.begin(), group.end(), aType) != group.end();
    }

    // The city's buildings of one kind, from the generated level.
    int CityBuildings(const std::string& aType) {
        // Names are matched from their first character up to the underscore, so for a kind "A" the
        // building "A_3" counts, while "AB_3" and "BA_3" don't.
        json city = ReadGenerated("Prefabs/City/City.json");
        int count = 0;
        for (const json& group : city["children"])
            if (group["name"] == "Buildings")
                for (const json& b : group["children"])
                    if (b["name"].get<std::string>().rfind(aType + "_", 0) == 0) ++count;
        return count;
    }
};

TEST_F(MissionTemplateTest, EveryMissionLoadsWithItsStartSpawnersPropsAndOnePackage) {
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("Mission" + std::to_string(n));
        SceneObject* group = Load(n);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->name(), "Mission" + std::to_string(n));
        ASSERT_NE(Child(*group, "HammerSpawn"), nullptr);
        SceneObject* misc = Child(*group, "Misc");
        ASSERT_NE(misc, nullptr);

        int packages = 0, spawners = 0;
        Descendants(*group, [&](SceneObject& o) {
            // The object below the foot carries the same name, so without the parent check one
            // package would be counted twice.
            if (o.name() == "HiddenPackage" && o.transform().parent() == &misc->transform()) {
                ++packages;
                // The breakable that drops the package pick-up sits below the named foot.
                SceneObject* mesh = Child(o, "HiddenPackage");
                EXPECT_NE(mesh, nullptr);
            }
            if (auto* s = o.GetComponent<Spawner>()) {
                ++spawners;
                // A spawner holds just the name of its entry; a misspelt one would load without
                // complaint and is caught here.
                EXPECT_TRUE(Section("Spawners").ContainsKey(s->spawner)) << s->spawner;
            }
        });
        EXPECT_EQ(packages, 1);
        EXPECT_GT(spawners, 0);
        // Every prop breaks as a kind the destructibles know.
        for (Transform* prop : misc->transform().children()) {
            if (prop->gameObject()->name() == "HiddenPackage") continue;
            // Fatal, because the next line takes the first child. That child's name is the
            // destructible kind, whatever the prop itself is called.
            ASSERT_GT(prop->childCount(), 0) << prop->gameObject()->name();
            EXPECT_TRUE(Section("Destructibles").ContainsKey(prop->GetChild(0)->gameObject()->name())) << prop->gameObject()->name();
        }
    }
}

// Adds up what a mission can offer towards its target from spawners, props and city buildings, and
// compares it with the required amount. Vehicle missions are judged by their vehicle group
// instead.
TEST_F(MissionTemplateTest, EnoughTargetsToWinAndOnlyTheRecordsEnemies) {
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("Mission" + std::to_string(n));
        MissionData m = MissionManager::MissionFromContent(n);
        SceneObject* group = Load(n);
        ASSERT_NE(group, nullptr);
        int countable = 0;
        std::set<std::string> enemies(m.enemySet.begin(), m.enemySet.end());
        Descendants(*group, [&](SceneObject& o) {
            if (auto* s = o.GetComponent<Spawner>()) {
                const Dictionary& entry = *Section("Spawners").Get(s->spawner).d();
                const std::string subType = entry.Get("subType").s();
                // The target may be missing from the enemy set, as it is wanted by the mission
                // anyway; other enemies must be listed there.
                if (entry.Get("type").s() == "Enemy" && subType != m.target) {
                    EXPECT_TRUE(enemies.count(subType)) << subType << " is not in the record's enemy set";
                }
                // A spawner adds its whole amount: an entry with amount 4 adds 4, not 1.
                if (Counts(m, subType)) countable += entry.Get("amount").i();
            }
            // Props have no entry to look up, so they count by their object name, one apiece, and
            // only below "Misc".
            if (Child(*group, "Misc") && o.transform().IsChildOf(Child(*group, "Misc")->transform()) && Counts(m, o.name())) ++countable;
        });
        // City buildings stand outside the mission's group, so the walk above can't see them: 2 in
        // the group and 6 in the city make 8.
        if (Section("Destructibles").ContainsKey(m.target) && m.target.find("Building") != std::string::npos) {
            countable += CityBuildings(m.target);
        } else if (m.target == "RedBarrel") {
            EXPECT_GE(countable, m.targetAmount) << "the mission's own barrels alone suffice";
        }
        // This branch leaves through the continue, so the comparison at the end of the loop
        // doesn't apply to vehicle missions.
        if (IsVehicleMission(m)) {
            SceneObject* vehicles = Child(*group, m.target == "Traffic" ? "Traffic" : "Units");
            ASSERT_NE(vehicles, nullptr);
            int made = 0;
            for (Transform* t : vehicles->transform().children()) {
                // Scene children are turned into vehicle entry names first; both the content
                // lookup and the target count need the entry.
                const std::string entry = VehicleManager::EntryOfChild(t->gameObject()->name());
                EXPECT_TRUE(Section("Vehicles").ContainsKey(entry)) << t->gameObject()->name();
                if (Counts(m, entry)) ++made;
            }
            // Tanks and aircraft arrive with their kinds; until then their group stays empty.
            if (made > 0) {
                EXPECT_GE(made, m.targetAmount) << "vehicles to destroy";
            }
            continue;
        }
        EXPECT_GE(countable, m.targetAmount) << m.target;
    }
}

TEST_F(MissionTemplateTest, BossMissionsCarryTheirFightAndTheirTriggers) {
    // The expected trigger counts depend on whether these component types are registered: one of a
    // kind per boss mission if so, none if not.
    const bool cinematic = ComponentRegistry::Global().Find("TriggerInterface") != nullptr;
    const bool activation = ComponentRegistry::Global().Find("BossActivationTrigger") != nullptr;
    std::set<int> bossMissions;
    for (int n = 1; n <= 30; ++n) {
        MissionData m = MissionManager::MissionFromContent(n);
        if (m.target != "EnemyJuggernaut" && m.target != "EnemyKatie" && m.target != "EnemyBigBoss") continue;
        bossMissions.insert(n);
        SCOPED_TRACE("Mission" + std::to_string(n));
        SceneObject* group = Load(n);
        ASSERT_NE(group, nullptr);
        // For mission 5 the first stage is "BossMission5/BossDummies/Stage1". It is asserted
        // separately because the loop below would otherwise pass without checking a thing.
        const std::string script = "BossMission" + std::to_string(n) + "/BossDummies/Stage";
        ASSERT_NE(Child(*group, script + "1"), nullptr);
        // Stages are numbered from 1 without gaps; the loop ends at the first number that has no
        // stage.
        for (int k = 1; SceneObject* stage = Child(*group, script + std::to_string(k)); ++k) {
            SCOPED_TRACE("Stage" + std::to_string(k));
            bool threshold = false;
            int markers = 0;
            for (Transform* node : stage->transform().children()) {
                const std::string& name = node->gameObject()->name();
                if (name.rfind("StageSwitchHealth", 0) == 0) threshold = true;
                // Counts a marker only when it carries the next number in line. Children
                // StageSwitchHealth, Dummy1, Dummy2 give 2, which equals 3 - 1; with Dummy2 ahead
                // of Dummy1 the count stops at 1 and the check below fails.
                if (name.rfind("Dummy" + std::to_string(markers + 1), 0) == 0) ++markers;
                if (name.find("SpawnEnemies") != std::string::npos) {
                    // Fatal, since the spawner is looked up on the first child right after.
                    ASSERT_GT(node->childCount(), 0) << name << " calls no reinforcements";
                    EXPECT_NE(node->GetChild(0)->gameObject()->GetComponent<Spawner>(), nullptr);
                }
            }
            EXPECT_TRUE(threshold);
            EXPECT_EQ(markers, static_cast<int>(stage->transform().childCount()) - 1) << "markers out of order";
        }
        // The boss himself comes from a spawner of his own type.
        bool bossSpawner = false;
        Descendants(*group, [&](SceneObject& o) {
            if (auto* s = o.GetComponent<Spawner>())
                bossSpawner |= Section("Spawners").Get(s->spawner).d()->Get("subType").s() == m.target;
        });
        EXPECT_TRUE(bossSpawner);

        // Triggers, read from the template text: the shot's camera marker and the boss it names.
        json text = ReadGenerated("Prefabs/Missions/Mission" + std::to_string(n) + ".json");
        int shots = 0, switches = 0;
        // Only the group's direct children are read, and a node without components counts as
        // having an empty list.
        for (const json& node : text["children"])
            for (const json& c : node.value("components", json::array())) {
                if (c["type"] == "TriggerInterface") {
                    ++shots;
                    EXPECT_EQ(c["bossName"], m.target + "_Prefab");
                    // The camera marker is tied to the trigger by name alone: the trigger's name
                    // followed by "Camera_Dummy", directly below the group.
                    EXPECT_NE(Child(*group, c["triggerName"].get<std::string>() + "Camera_Dummy"), nullptr);
                }
                if (c["type"] == "BossActivationTrigger") ++switches;
            }
        EXPECT_EQ(shots, cinematic ? 1 : 0);
        EXPECT_EQ(switches, activation ? 1 : 0);
    }
    // Pins the exact missions, so a changed target name can't quietly empty the loop above.
    EXPECT_EQ(bossMissions, (std::set<int>{5, 10, 20, 24, 30}));
}

TEST_F(MissionTemplateTest, TheGameSceneHoldsAllThirtyUnderTheMissionHolder) {
    json scene = json::parse(ReadContentFile("Scenes/Game.json"));
    std::vector<std::string> templates;
    for (const json& o : scene["objects"])
        if (o.value("name", std::string()) == "Mission")
            for (const json& child : o.value("children", json::array())) {
                // A child without a template adds an empty string, which keeps the positions
                // aligned and shows up in the comparison below. A missing "active" counts as
                // switched on and fails.
                templates.push_back(child.value("template", std::string()));
                // Switched off until the set-up picks one: no other mission's spawner ever starts.
                EXPECT_FALSE(child.value("active", true)) << templates.back();
            }
    // Fatal, because the loop indexes thirty entries. Order matters too: mission n must sit at
    // position n - 1.
    ASSERT_EQ(templates.size(), 30u);
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(templates[static_cast<size_t>(n - 1)], "Missions/Mission" + std::to_string(n));
}

}  // namespace
}  // namespace rv::test
