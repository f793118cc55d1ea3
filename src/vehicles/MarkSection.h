#pragma once
// One section of a skid trail: where the tyre touched, its edges and how dark it is.
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace rv {

struct MarkSection {
    Vector3 pos;
    Vector3 normal;
    Vector4 tangent;
    Vector3 posl;
    Vector3 posr;
    float intensity = 0.0f;
    int32_t lastIndex = -1;
};

}  // namespace rv
