/*
 * Gives a transform an identity local placement; when it also changes parent, that comes first, so
 * the reset values are relative to the new parent.
 */
#include "core/TransformExtensions.h"

#include "platform/scene/Transform.h"

namespace rv {

void TransformExtensions::ResetToParent(Transform& transform, Transform* aParent) {
    transform.SetParent(aParent, false);
    Reset(transform);
}

void TransformExtensions::Reset(Transform& transform) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(Quaternion::identity());
    transform.SetLocalScale({1, 1, 1});
}

}  // namespace rv
