/*
 * Prints vectors and quaternions as bracketed tuples and wraps comparisons in gtest
 * AssertionResults, so a test writes EXPECT_TRUE(Near(a, b)) and still gets a readable message.
 * The stream operators feed those failure messages and also the tests' own << text. Quaternions
 * are compared by the angle between them, not by component.
 */
#pragma once
// Tolerant comparisons for math tests, printing both values on failure.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

namespace rv {

// Lives in namespace rv so that argument-dependent lookup finds it when gtest prints a value.
inline std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Vector3::Approximately(actual, expected, tolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    // The tolerance is a radius on the length of the difference, not a limit for each component.
    if ((actual - expected).magnitude() <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q are the same rotation), within `degrees`.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float degrees = 0.05f) {
    float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison and so is reported as a failure.
    if (angle <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is " << angle << " degrees away from " << expected;
}

}  // namespace rv
