/*
 * Checks the built-in shapes, the validation of meshes and the recalculation of normals and
 * bounds. A parameterised test runs each listed shape through the same checks of size, normals and
 * winding. Other tests spoil a good mesh in one way at a time, or compare the coarse versions of
 * round shapes with the full ones. Winding is judged by the sign of a cross product, following the
 * left-handed, clockwise-is-front rule.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

// One row of the parameterised test; its name is both the argument to BuiltIn and the suffix of
// the test's name.
struct ShapeCase {
    const char* name;
    Vector3 extents;  // expected half size of the bounds
    bool flat;        // one-sided shapes: winding is checked against the face normal only
};

class BuiltInMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshTest, IsValidSizedAndWoundClockwiseFromOutside) {
    const ShapeCase& c = GetParam();
    Mesh m;
    ASSERT_TRUE(Mesh::BuiltIn(c.name, m));
    std::string error;
    ASSERT_TRUE(m.Validate(error)) << error;
    // An empty mesh would pass the loops below without a single check, so it is ruled out first.
    ASSERT_FALSE(m.triangles.empty());
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_NEAR(m.boundsExtents().x, c.extents.x, 1e-3f);
    EXPECT_NEAR(m.boundsExtents().y, c.extents.y, 1e-3f);
    EXPECT_NEAR(m.boundsExtents().z, c.extents.z, 1e-3f);
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-3f);
    // Front faces are clockwise seen from outside: the geometric normal points away from the centre
    // (convex shapes) and agrees with the vertex normals.
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        const Vector3& a = m.positions[m.triangles[t]];
        const Vector3& b = m.positions[m.triangles[t + 1]];
        const Vector3& d = m.positions[m.triangles[t + 2]];
        Vector3 geometric = Vector3::Cross(b - a, d - a);
        // Only the sign of the dot product matters, so the three normals are summed without being
        // scaled back to unit length.
        Vector3 shaded = m.normals[m.triangles[t]] + m.normals[m.triangles[t + 1]] + m.normals[m.triangles[t + 2]];
        EXPECT_GT(Vector3::Dot(geometric, shaded), 0.0f) << c.name << " triangle " << t / 3;
        if (!c.flat) {
            // In a flat shape this vector lies in the plane and its dot product with the normal is
            // zero, which would fail the check; that is why such shapes skip it.
            Vector3 centroid = (a + b + d) / 3.0f - m.boundsCenter();
            EXPECT_GT(Vector3::Dot(geometric, centroid), 0.0f) << c.name << " triangle " << t / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshTest,
                         ::testing::Values(ShapeCase{"cube", {0.5f, 0.5f, 0.5f}, false},
                                           ShapeCase{"sphere", {0.5f, 0.5f, 0.5f}, false},
                                           ShapeCase{"capsule", {0.5f, 1.0f, 0.5f}, false},
                                           ShapeCase{"cylinder", {0.5f, 1.0f, 0.5f}, false},
                                           ShapeCase{"cone", {0.5f, 1.0f, 0.5f}, false},
                                           ShapeCase{"plane", {5.0f, 0.0f, 5.0f}, true},
                                           ShapeCase{"quad", {0.5f, 0.5f, 0.0f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, BuiltInNamesAllResolveAndUnknownDoesNot) {
    for (const std::string& name : Mesh::BuiltInNames()) {
        Mesh m;
        EXPECT_TRUE(Mesh::BuiltIn(name, m)) << name;
    }
    Mesh m;
    EXPECT_FALSE(Mesh::BuiltIn("teapot", m));
}

TEST(MeshTest, ValidateNamesWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
        const char* message;
    };
    // The first case adds three indices, so the count stays a multiple of 3 and only the range
    // check can object. The second adds a single index that is in range, so only the count is
    // wrong.
    const Case cases[] = {
        {"index out of range", [](Mesh& m) { m.triangles.push_back(99); m.triangles.push_back(0); m.triangles.push_back(1); },
         "out of range"},
        {"ragged triangle list", [](Mesh& m) { m.triangles.push_back(0); }, "not a multiple of 3"},
        {"short normals", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
        {"short colours", [](Mesh& m) { m.colors.assign(2, Color::white()); }, "colours"},
    };
    for (const Case& c : cases) {
        // Each case spoils a new quad, so faults do not add up, and the name set next has to turn
        // up in the message.
        Mesh m = Mesh::Quad();
        m.name = "skid";
        c.spoil(m);
        std::string error;
        EXPECT_FALSE(m.Validate(error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("skid"), std::string::npos) << error;
    }
}

TEST(MeshTest, DynamicMeshNormalsBoundsAndVersion) {
    Mesh m;
    // With a at the origin, (0, 0, 2) x (2, 0, 0) = (0, 4, 0), so this vertex order faces up.
    m.positions = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
    m.triangles = {0, 1, 2};
    uint32_t v = m.version();
    m.RecalculateNormals();
    m.RecalculateBounds();
    EXPECT_GT(m.version(), v);
    // Clockwise from above in a left-handed world: the normal points up.
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    EXPECT_NEAR(m.boundsCenter().x, 1.0f, 1e-5f);
    // The bounds run from 0 to 2 in x and z around the centre (1, 0, 1), so a corner is sqrt(1 +
    // 1) away.
    EXPECT_NEAR(m.boundsRadius(), std::sqrt(2.0f), 1e-4f);
    m.Clear();
    EXPECT_TRUE(m.positions.empty());
    EXPECT_EQ(m.boundsRadius(), 0.0f);
}

TEST(MeshTest, CoarseShapesKeepTheirSizeWithFewerTriangles) {
    for (const char* name : {"sphere", "capsule", "cylinder", "cone"}) {
        Mesh full, half, third;
        ASSERT_TRUE(Mesh::BuiltIn(name, full));
        ASSERT_TRUE(Mesh::BuiltInCoarse(name, 1, half)) << name;
        ASSERT_TRUE(Mesh::BuiltInCoarse(name, 2, third)) << name;
        EXPECT_LT(half.triangles.size(), full.triangles.size()) << name;
        EXPECT_LT(third.triangles.size(), half.triangles.size()) << name;
        std::string error;
        EXPECT_TRUE(third.Validate(error)) << name << ": " << error;
        // The coarse outline must reach as far as the full one, so a change of level does not
        // change the shape's size.
        EXPECT_NEAR(third.boundsRadius(), full.boundsRadius(), 1e-4f) << name;
    }
    Mesh m;
    // Coarse versions exist for round shapes at levels 1 and 2 only. Level 0 is refused too, so a
    // caller wanting full detail has to use BuiltIn.
    EXPECT_FALSE(Mesh::BuiltInCoarse("cube", 1, m));
    EXPECT_FALSE(Mesh::BuiltInCoarse("sphere", 0, m));
    EXPECT_FALSE(Mesh::BuiltInCoarse("sphere", 3, m));
}

}  // namespace
}  // namespace rv
