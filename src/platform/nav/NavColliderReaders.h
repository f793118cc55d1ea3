#pragma once
// The shape readers that turn the physics layer's static colliders into navigation geometry:
// boxes and triangle meshes as they are, spheres and capsules as their bounding boxes (they are
// obstacles, never floors). Triggers and colliders under a rigid body are not static geometry.
namespace rv {

class NavColliderReaders {
public:
    // Adds the readers once; called by the navigation system before it gathers.
    static void Install();
};

}  // namespace rv
