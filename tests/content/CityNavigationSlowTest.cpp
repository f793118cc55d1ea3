// The whole generated city's navigation mesh: every street crossing on land is reachable from the
// hero's start, and so is a roof served by a ramp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "missions/city/CityBuilder.h"
#include "missions/city/CityDescription.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// The city is built in memory from its text description, parsed as a template, instantiated and
// then meshed, so the paths below run over the generator's current result. The steps depend on
// each other: the mesh is built from the world, so the city has to be in it first.
TEST(CityNavigationSlow, CrossingsAndARampedRoofAreReachableFromTheSpawn) {
    CityDescription d = CityDescription::Load(std::string(RAVOZI_SOURCE_DIR) + "/content/City/City.txt");
    Resources resources({std::string(RAVOZI_TEST_DATA)});
    auto t = TemplateParser(resources).ParseTemplateText(CityBuilder::BuildJson(d), "Prefabs/City/City.json", "City/City");
    World world;
    auto* nav = world.AddSystem<NavigationSystem>(world, std::string());
    SceneObject* city = t->Instantiate(world);
    ASSERT_TRUE(nav->BuildForScene()) << nav->lastError();
    const Vector3 spawn = world.Find("HammerSpawnDefault")->transform().position();

    int crossings = 0;
    // Crossings outnumber blocks by one along each axis, hence the inclusive bounds: 3 columns by
    // 2 rows have 4 x 3 = 12 crossings.
    for (int c = 0; c <= d.columns; ++c)
        for (int r = 0; r <= d.rows; ++r) {
            // A crossing touches the blocks c-1..c by r-1..r, and one that is not water makes it
            // land. At the city's edge some of the four fall outside the grid; crossing 0 0 has
            // block 0 0 alone.
            bool land = false;
            for (int bc = c - 1; bc <= c; ++bc)
                for (int br = r - 1; br <= r; ++br)
                    if (bc >= 0 && br >= 0 && bc < d.columns && br < d.rows && d.KindAt(bc, br) != CityDistrict::Kind::Water)
                        land = true;
            if (!land) continue;
            // A street starts at a multiple of the pitch, so half a road width more is its middle.
            // With a pitch of 60 and a road 10 wide, crossing 2 lies at 125.
            Vector3 at{static_cast<float>(c) * d.pitch() + d.roadWidth * 0.5f, 0.0f, static_cast<float>(r) * d.pitch() + d.roadWidth * 0.5f};
            NavPath path;
            EXPECT_EQ(nav->CalculatePath(spawn, at, path), NavPathStatus::Complete) << "crossing " << c << " " << r;
            ++crossings;
        }
    // Keeps the loop from passing without checking much: of the (columns + 1) x (rows + 1)
    // crossings, at most columns + rows may be skipped as water.
    EXPECT_GT(crossings, d.columns * d.rows);

    Transform* scenery = city->transform().Find("Street/StreetScenery");
    ASSERT_NE(scenery, nullptr);
    bool roofChecked = false;
    for (int i = 0; i < scenery->childCount() && !roofChecked; ++i) {
        Transform* ramp = scenery->GetChild(i);
        if (ramp->gameObject()->name() != "StreetRamp") continue;
        // The roof lies beside the ramp's high end, on one side or the other.
        Vector3 p = ramp->position();
        // The ramp's x scale is its length along the slope and p is its centre. A ramp 10 long at
        // 30 degrees covers about 8.66 on the ground and its top is 2.5 above p.y.
        float run = ramp->localScale().x * std::cos(ramp->eulerAngles().z * Mathf::Deg2Rad);
        float top = std::sin(ramp->eulerAngles().z * Mathf::Deg2Rad) * ramp->localScale().x * 0.5f + p.y;
        for (float dz : {-3.0f, 3.0f}) {
            NavMeshHit hit;
            Vector3 roof{p.x + run * 0.5f - 2.0f, top, p.z + dz};
            // A miss is no failure, since the roof may be on the other side. The height check
            // keeps a hit well below the ramp's top from counting as the roof.
            if (!nav->SamplePosition(roof, 0.6f, hit) || hit.position.y < top - 0.8f) continue;
            NavPath path;
            EXPECT_EQ(nav->CalculatePath(spawn, hit.position, path), NavPathStatus::Complete) << "roof beside the ramp at " << p.x << " " << p.z;
            roofChecked = true;
        }
    }
    EXPECT_TRUE(roofChecked) << "no ramp with a roof on the mesh beside it";
}

}  // namespace
}  // namespace rv
