#pragma once
// The result of a cover search.
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rv {

class CoverNodeScript;

struct CoverData {
    bool foundCover = false;
    Vector3 hidingPosition;
    Vector3 firingPosition;
    bool isDynamicCover = false;
    Ref<CoverNodeScript> coverNodeScript;
};

}  // namespace rv
