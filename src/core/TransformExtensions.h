#pragma once
// Placement helpers: put an object under a parent with an identity local placement.
namespace rv {

class Transform;

class TransformExtensions {
public:
    TransformExtensions() = delete;
    // Child of `aParent` (null: the scene root) at local position 0, no rotation, scale 1.
    static void ResetToParent(Transform& transform, Transform* aParent);
    // The same placement without changing the parent.
    static void Reset(Transform& transform);
};

}  // namespace rv
