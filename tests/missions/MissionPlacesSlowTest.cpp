// Every point the thirty missions put in the city stands on the city's navigation mesh: the
// spawners, props and hidden packages can be walked to from the mission's start, and the boss's
// fight markers stand on walkable ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "missions/Spawner.h"
#include "platform/core/Str.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace rv {
namespace {

// Goes depth first, parent before children, and never visits aRoot itself. The child list is being
// iterated during the call, so the visitors here only read the tree.
void Descendants(SceneObject& aRoot, const std::function<void(SceneObject&)>& aVisit) {
    for (Transform* child : aRoot.transform().children()) {
        aVisit(*child->gameObject());
        Descendants(*child->gameObject(), aVisit);
    }
}

TEST(MissionPlacesSlow, EveryPointIsOnTheNavigationMeshAndReachableFromTheStart) {
    Resources resources(Resources::DefaultRoots());
    World world;
    auto* nav = world.AddSystem<NavigationSystem>(world, std::string());
    resources.LoadTemplate("City/City")->Instantiate(world);
    // The mesh is built once, from the city alone, before a mission group is loaded, so no
    // mission's props shape the ground they are tested against.
    ASSERT_TRUE(nav->BuildForScene()) << nav->lastError();

    int walkedTo = 0;
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("Mission" + std::to_string(n));
        SceneObject* group = resources.LoadTemplate("Missions/Mission" + std::to_string(n))->Instantiate(world);
        Transform* startMarker = group->transform().Find("HammerSpawn");
        ASSERT_NE(startMarker, nullptr);
        NavMeshHit startHit;
        ASSERT_TRUE(nav->SamplePosition(startMarker->position(), 1.5f, startHit)) << "the start is off the mesh";

        // On the mesh: a walkable point within 1.5 m across and 1 m up or down.
        auto onMesh = [&](const std::string& what, const Vector3& p, NavMeshHit& hit) {
            // The search distance of 2 covers the corner of the tolerance: 1.5 across and 1 up is
            // sqrt(3.25), about 1.8 away. Across and height are then judged apart.
            bool found = nav->SamplePosition(p, 2.0f, hit);
            float across = std::hypot(hit.position.x - p.x, hit.position.z - p.z);
            bool near = found && across <= 1.5f && std::fabs(hit.position.y - p.y) <= 1.0f;
            EXPECT_TRUE(near) << what << " at " << p.x << " " << p.y << " " << p.z << " is off the mesh"
                              << (found ? Str(" (nearest ", across, " m away)") : std::string());
            return near;
        };
        auto reachable = [&](const std::string& what, const Vector3& p) {
            NavMeshHit hit;
            // A point off the mesh has already been reported by onMesh, so it neither counts as
            // walked to nor gets a path.
            if (!onMesh(what, p, hit)) return;
            NavPath path;
            ++walkedTo;
            // The path joins the two sampled mesh points, not the raw positions, which may hover
            // off the ground.
            EXPECT_EQ(nav->CalculatePath(startHit.position, hit.position, path), NavPathStatus::Complete)
                << what << " at " << p.x << " " << p.z << " cannot be walked to from the start";
        };

        Transform* misc = group->transform().Find("Misc");
        ASSERT_NE(misc, nullptr);
        for (Transform* prop : misc->children()) reachable(prop->gameObject()->name(), prop->position());
        Descendants(*group, [&](SceneObject& o) {
            const std::string& name = o.name();
            if (o.GetComponent<Spawner>() && name != "SpawnerReinforcements") reachable(name, o.transform().position());
            // Fight markers and reinforcement spawners need ground but no path from the start.
            // They are tested half a unit lower: a marker at height 0.5 is compared at 0.
            if (name.rfind("Dummy", 0) == 0 || name == "SpawnerReinforcements") {
                NavMeshHit hit;
                onMesh(name, o.transform().position() - Vector3{0, 0.5f, 0}, hit);
            }
        });
        // Removed at once, so the next mission is loaded into a world holding just the city.
        world.DestroyImmediate(group);
    }
    // Keeps the test from passing on empty groups: at least 121 points must have been found on the
    // mesh.
    EXPECT_GT(walkedTo, 30 * 4) << "far fewer points than the missions place";
}

}  // namespace
}  // namespace rv
