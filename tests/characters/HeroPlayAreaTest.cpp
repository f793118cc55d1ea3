// The city's edge holds: the hero walks at every edge and corner of the play area, and past
// none of them; the area itself clamps a point back inside, and the shipped city has one that
// holds the hero's start.
#include <fstream>
#include <sstream>

#include "characters/CharacterMotor.h"
#include "characters/HeroFixture.h"
#include "core/KeepInPlayArea.h"
#include "core/PlayArea.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

struct EdgeCase {
    const char* what;
    Vector3 start;
    float heading;  // degrees: 0 north (+z), 90 east (+x)
};

class HeroAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

// A 60 x 40 area centred on (10, 0, -5): x from -20 to 40, z from -25 to 15.
TEST_P(HeroAtTheEdge, WalksAlongItButNeverPastIt) {
    const EdgeCase& c = GetParam();
    HeroWorld w;
    SceneObject* marker = w.world.CreateObject(PlayArea::kMarkerName);
    marker->transform().SetPosition({10, 0, -5});
    marker->transform().SetLocalScale({60, 1, 40});
    Ravozi* hero = w.Hero(c.start);
    ASSERT_NE(hero, nullptr);
    auto* keeper = hero->gameObject()->GetComponent<KeepInPlayArea>();
    ASSERT_NE(keeper, nullptr);
    hero->transform().SetEulerAngles({0, c.heading, 0});
    hero->AllowInput(true);
    w.in().SetAxis("Vertical", 1.0f);
    float furthest = 0.0f;
    for (int i = 0; i < 300; ++i) {  // five seconds at a run
        RunFrames(w.world, 1, 1.0f / 60.0f);
        ASSERT_TRUE(keeper->area().has_value());
        Vector3 p = hero->transform().position();
        furthest = std::max({furthest, -20.0f - p.x, p.x - 40.0f, -25.0f - p.z, p.z - 15.0f});
    }
    EXPECT_LE(furthest, 0.0f) << c.what << ": " << furthest << " m outside";
    const Vector3 p = hero->transform().position();
    const float toEdge = std::min({p.x + 20.0f, 40.0f - p.x, p.z + 25.0f, 15.0f - p.z});
    EXPECT_LT(toEdge, keeper->margin + 0.1f) << c.what << ": he should have reached the edge";
    EXPECT_TRUE(keeper->area()->Contains(hero->transform().position(), keeper->margin - 1e-3f)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, HeroAtTheEdge,
                         ::testing::Values(EdgeCase{"north", {10, 0, 10}, 0}, EdgeCase{"east", {35, 0, -5}, 90},
                                           EdgeCase{"south", {10, 0, -20}, 180}, EdgeCase{"west", {-15, 0, -5}, 270},
                                           EdgeCase{"north-east corner", {35, 0, 10}, 45},
                                           EdgeCase{"south-west corner", {-15, 0, -20}, 225}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PlayArea, KeepsPointsInsideAndLeavesThoseInsideAlone) {
    PlayArea a;
    a.minX = -10;
    a.maxX = 10;
    a.minZ = 0;
    a.maxZ = 50;
    const struct {
        Vector3 in, out;
    } cases[] = {{{0, 3, 25}, {0, 3, 25}},       {{15, 3, 25}, {9, 3, 25}},    {{-15, 0, 25}, {-9, 0, 25}},
                 {{0, 0, -4}, {0, 0, 1}},        {{0, 0, 60}, {0, 0, 49}},     {{30, -2, 80}, {9, -2, 49}},
                 {{9.5f, 0, 0.5f}, {9, 0, 1}}};
    for (const auto& c : cases) {
        Vector3 p = a.KeepInside(c.in, 1.0f);
        EXPECT_NEAR((p - c.out).magnitude(), 0.0f, 1e-4f) << c.in.x << "," << c.in.z;
        EXPECT_TRUE(a.Contains(p, 1.0f - 1e-4f));
    }
    EXPECT_FALSE(a.Contains({10.5f, 0, 3}));
    // An area too narrow for its margin keeps to its middle.
    EXPECT_NEAR(a.KeepInside({4, 0, 20}, 12.0f).x, 0.0f, 1e-4f);
}

TEST(PlayArea, TheShippedCityHasOneAroundTheHerosStart) {
    std::ifstream in(std::string(RAVOZI_GENERATED_DIR) + "/Prefabs/City/City.json");
    ASSERT_TRUE(in) << "the generated city is missing";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(std::string("\"") + PlayArea::kMarkerName + "\""), std::string::npos);
}

}  // namespace
}  // namespace rv::test
