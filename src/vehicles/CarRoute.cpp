/*
 * Finds the way point to start from and the one that follows, for CarAIController to steer by.
 */
#include "vehicles/CarRoute.h"

#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(CarRoute);

void CarRoute::DescribeFields(FieldTable& f) { f.Add("points", &CarRoute::points).Add("loop", &CarRoute::loop); }

int CarRoute::Next(int anIndex) const {
    const int n = static_cast<int>(points.size());
    if (n == 0) return -1;
    // With three points on a loop, 1 leads to 2 and 2 back to 0.
    if (anIndex + 1 < n) return anIndex + 1;
    return loop ? 0 : -1;
}

int CarRoute::Nearest(const Vector3& aPosition) const {
    int best = -1;
    float bestSqr = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        // Squared distances order the points the same way without a square root; on a tie the
        // lower index stays.
        const float d = (points[i] - aPosition).sqrMagnitude();
        if (best < 0 || d < bestSqr) best = static_cast<int>(i), bestSqr = d;
    }
    return best;
}

}  // namespace rv
