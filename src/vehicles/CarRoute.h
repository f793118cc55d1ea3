#pragma once
// The lane a driven car follows: world points along the right-hand lane of the streets, driven in
// order and, when `loop` is set, round again from the first.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class CarRoute : public Component {
public:
    std::vector<Vector3> points;
    bool loop = true;

    static void DescribeFields(FieldTable& f);
    // The point after `anIndex` (the first again on a loop); -1 at the end of an open route.
    int Next(int anIndex) const;
    // The index of the point nearest `aPosition`; -1 for an empty route.
    int Nearest(const Vector3& aPosition) const;
};

}  // namespace rv
