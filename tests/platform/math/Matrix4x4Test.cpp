/*
 * Checks matrix layout, composition, inversion, projection and view construction. Expected points
 * are mostly computed without matrices, by scaling, rotating and adding vectors directly, so a
 * mistake in matrix code does not cancel itself out. A shared table of transforms drives the TRS,
 * inverse and view tests. Together they pin the conventions callers depend on: column vectors, a
 * camera looking along +Z and clip depth from -1 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "platform/math/Matrix4x4.h"

namespace rv {
namespace {

// Stops at the first element outside the tolerance and reports its index in the column-major
// array, so element 12 is the X translation.
testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return testing::AssertionSuccess();
}

// One transform to test, with the Euler angles in degrees.
struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The rows go from identity through a plain yaw to a mixed rotation with uneven scale, then a
// mirror in X whose determinant is negative. The first two have unit scale, which the view test
// relies on.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 9}, {30, -45, 10}, {2, 0.5f, 3}},
    {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
};

TEST(Matrix4x4, IsColumnMajorWithTranslationInTheLastColumn) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // The call operator takes row then column, so (0, 3) reads m[3 * 4 + 0], the same element as
    // m[12].
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_TRUE(Near(t.GetPosition(), {1, 2, 3}));
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 p{0.5f, -2, 7};
    for (const TrsCase& c : kTrsCases) {
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, r, c.scale);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), c.position + r * Vector3::Scale(c.scale, p)));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.position + r * Vector3::Scale(c.scale, p)));
        // A direction is scaled and rotated but not moved, so the position is absent from the
        // expected value.
        EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vector3::Scale(c.scale, p)));
        // The rightmost factor acts on the point first, hence scale on the right and translation
        // on the left.
        EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(c.scale)));
    }
}

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity()));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint({3, 4, 5})), {3, 4, 5}));
    }
    // A projection has a bottom row other than 0, 0, 0, 1, so this reaches parts of the general
    // inverse that the TRS rows do not. The tolerance is ten times wider.
    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(projection * projection.inverse(), Matrix4x4::identity(), 1e-3f));
}

TEST(Matrix4x4, SingularInverseIsTheZeroMatrix) {
    // Scaling Y by 0 makes the determinant 0, so no inverse exists. Callers get all zeros instead
    // of infinities or NaN.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    for (float v : flat.inverse().m) EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    Matrix4x4 t = m.transpose();
    // Exact comparison is fine here because transposing moves values without any arithmetic.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(t(row, col), m(col, row));
}

TEST(Matrix4x4Projection, PerspectiveMapsNearToMinusOneAndFarToPlusOne) {
    const float nearPlane = 0.3f, farPlane = 500.0f, fov = 60.0f, aspect = 16.0f / 9.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, nearPlane, farPlane);
    // MultiplyPoint divides by w, so the z it returns is already the normalised depth.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, nearPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, farPlane}).z, 1.0f, 1e-4f);
    // Depth grows with distance in between.
    EXPECT_LT(p.MultiplyPoint({0, 0, 10}).z, p.MultiplyPoint({0, 0, 20}).z);
    // The edges of the field of view land on the edges of the screen; +X stays right, +Y stays up.
    float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad) * 10.0f;
    // The field of view is vertical and the aspect widens X. At depth 10 the half height is
    // tan(30) * 10, about 5.77, and the half width about 10.26; that corner must land on (1, 1).
    EXPECT_TRUE(Near(p.MultiplyPoint({halfHeight * aspect, halfHeight, 10}), {1, 1, p.MultiplyPoint({0, 0, 10}).z}));
    EXPECT_TRUE(Near(p.MultiplyPoint({-halfHeight * aspect, -halfHeight, 10}), {-1, -1, p.MultiplyPoint({0, 0, 10}).z}));
    // Clip w is the view depth, so points behind the camera have negative w and get clipped.
    EXPECT_EQ(p(3, 2), 1.0f);
    // With no constant term, w is the view depth alone; a nonzero value here would skew the
    // perspective divide.
    EXPECT_EQ(p(3, 3), 0.0f);
}

TEST(Matrix4x4Projection, OrthoMapsTheBoxOntoTheUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, 100}), {1, 1, 1}));
    // A pixel-style box of 800 by 600 puts its middle, (400, 300), at the origin.
    EXPECT_TRUE(Near(Matrix4x4::Ortho(0, 800, 0, 600, -1, 1).MultiplyPoint({400, 300, 0}), {0, 0, 0}));
}

TEST(Matrix4x4View, ViewMatrixPutsTheCameraAtTheOriginLookingDownPlusZ) {
    for (const TrsCase& c : kTrsCases) {
        // A view matrix is built from position and rotation alone, so rows with another scale
        // cannot match the TRS inverse below.
        if (c.scale != Vector3::one()) continue;
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 view = Matrix4x4::View(c.position, r);
        EXPECT_TRUE(Near(view.MultiplyPoint(c.position), Vector3::zero()));
        EXPECT_TRUE(Near(view.MultiplyPoint(c.position + r * Vector3{0, 0, 5}), {0, 0, 5}));
        EXPECT_TRUE(Near(view.MultiplyPoint(c.position + r * Vector3::right()), {1, 0, 0}));
        EXPECT_TRUE(NearMatrix(view, Matrix4x4::TRS(c.position, r, Vector3::one()).inverse()));
    }
}

TEST(Matrix4x4View, LookAtCentresTheTargetOnScreen) {
    Vector3 eye{10, 5, -3}, target{-2, 1, 8};
    Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    // The view looks along +Z, so a centred target sits on that axis at its full distance from the
    // eye, here sqrt(281), about 16.76.
    EXPECT_TRUE(Near(view.MultiplyPoint(target), {0, 0, Vector3::Distance(eye, target)}));
    // A point above the target reads as up on screen.
    EXPECT_GT(view.MultiplyPoint(target + Vector3::up()).y, 0.0f);
    // The view must be on the right, since it acts before the projection.
    Vector3 ndc = (Matrix4x4::Perspective(60, 1, 0.1f, 100) * view).MultiplyPoint(target);
    EXPECT_NEAR(ndc.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-4f);
    // When eye and target coincide there is no direction to look in; the result keeps the axes
    // unrotated and just moves the eye to the origin.
    EXPECT_TRUE(NearMatrix(Matrix4x4::LookAt(eye, eye), Matrix4x4::Translate(-eye)));
}

}  // namespace
}  // namespace rv
