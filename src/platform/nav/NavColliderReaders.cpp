/*
 * Turns one collider into world-space triangles through a single reader that the gatherer calls
 * for each component. The reader claims every collider, including those it adds nothing for, and
 * declines other components so that later readers may try them. Install has to run before a
 * gather, or colliders leave no trace in the geometry.
 */
#include "platform/nav/NavColliderReaders.h"

#include <algorithm>

#include "platform/nav/NavGeometryGatherer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"

namespace rv {

namespace {
bool ReadCollider(const Component& c, NavGeometry& g) {
    const auto* collider = dynamic_cast<const Collider*>(&c);
    if (!collider) return false;
    // A collider under a body moves (or may): it is not part of the static mesh.
    if (collider->isTrigger || c.gameObject()->GetComponentInParent<Rigidbody>()) return true;
    const Matrix4x4& m = c.transform().localToWorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
        g.AddBox(m, box->center, box->size);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
        std::vector<int> indices(mesh->triangles().begin(), mesh->triangles().end());
        g.AddMesh(m, mesh->vertices(), indices);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
        const float d = sphere->radius * 2.0f;
        g.AddBox(m, sphere->center, {d, d, d});
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        // A capsule shorter than its diameter counts as a sphere. Radius 0.5, height 2 and
        // direction 1 give {1, 2, 1}; height 0.4 gives {1, 1, 1}.
        const float d = capsule->radius * 2.0f;
        const float length = std::max(capsule->height, d);
        Vector3 size{d, d, d};
        size[std::clamp(capsule->direction, 0, 2)] = length;
        g.AddBox(m, capsule->center, size);
    }
    return true;
}
}  // namespace

void NavColliderReaders::Install() {
    // The static initialiser runs on the first call only, so repeated calls do not register the
    // reader twice.
    static const bool installed = NavGeometryGatherer::AddReader(ReadCollider);
    (void)installed;
}

}  // namespace rv
