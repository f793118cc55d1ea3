#pragma once
// A way round the defenders' flank: the points a flanking soldier walks through, in order.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class FlankingRoute : public Component {
public:
    std::vector<Vector3> route;  // world positions

    static void DescribeFields(FieldTable& f);
};

}  // namespace rv
