/*
 * Records where a wheel touched as numbered marks in a ring and turns linked pairs into quads.
 * AddSkidMark hands back an index that the caller passes in again to continue the trail, or -1 to
 * start a new one. Mark numbers keep rising and are reduced modulo the ring size, so old marks are
 * overwritten. LateUpdate rebuilds the mesh once, however many marks were added before it.
 */
#include "vehicles/Skidmarks.h"

#include <algorithm>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(Skidmarks);

Skidmarks::Skidmarks() : skidmarks(static_cast<size_t>(maxMarks)), mesh_(std::make_shared<Mesh>()) { mesh_->name = "Skidmarks"; }

void Skidmarks::Awake() {
    // maxMarks may have been changed since construction; at least one slot is kept, since the ring
    // size is used as a divisor.
    if (static_cast<int32_t>(skidmarks.size()) != maxMarks) skidmarks.assign(static_cast<size_t>(std::max(1, maxMarks)), MarkSection());
    if (MeshRenderer* r = gameObject()->GetComponent<MeshRenderer>()) r->SetMesh(mesh_);
}

int32_t Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int32_t lastIndex) {
    intensity = std::min(intensity, 1.0f);
    // A negative intensity ends the trail, while zero still stores a mark.
    if (intensity < 0.0f) return -1;
    const int32_t ring = static_cast<int32_t>(skidmarks.size());
    const Vector3 at = pos + normal * groundOffset;
    if (lastIndex != -1) {
        // A wheel standing still would make a zero-length section with no sideways direction.
        const MarkSection& previous = skidmarks[static_cast<size_t>(lastIndex % ring)];
        if (Vector3::Distance(previous.pos, at) < minDistance) return lastIndex;
    }
    MarkSection& mark = skidmarks[static_cast<size_t>(numMarks % ring)];
    mark.pos = at;
    mark.normal = normal;
    mark.intensity = intensity;
    mark.lastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& previous = skidmarks[static_cast<size_t>(lastIndex % ring)];
        // Travel along +z on ground with normal +y gives x = (-1, 0, 0), so a width of 0.5 puts
        // posl at -0.25 and posr at +0.25.
        const Vector3 x = Vector3::Cross(mark.pos - previous.pos, normal).normalized();
        const Vector3 half = x * (markWidth * 0.5f);
        mark.posl = mark.pos + half;
        mark.posr = mark.pos - half;
        mark.tangent = Vector4(x.x, x.y, x.z, 1.0f);
        if (previous.lastIndex == -1) {
            previous.tangent = mark.tangent;
            previous.posl = mark.pos + half;
            previous.posr = mark.pos - half;
        }
    }
    const int32_t index = numMarks;
    ++numMarks;
    updated = true;
    return index;
}

void Skidmarks::BuildMesh(Mesh& aMesh) const {
    aMesh.Clear();
    const int32_t ring = static_cast<int32_t>(skidmarks.size());
    for (const MarkSection& c : skidmarks) {
        // Skips trail starts and links to overwritten marks. With 1024 slots and 1030 marks, 0 to
        // 5 are gone and the test drops links to 6 or lower; joining to a lost mark would stretch
        // a quad to an unrelated place.
        if (c.lastIndex == -1 || c.lastIndex <= numMarks - ring) continue;
        const MarkSection& p = skidmarks[static_cast<size_t>(c.lastIndex % ring)];
        const uint32_t base = static_cast<uint32_t>(aMesh.positions.size());
        aMesh.positions.insert(aMesh.positions.end(), {p.posl, p.posr, c.posl, c.posr});
        aMesh.normals.insert(aMesh.normals.end(), {p.normal, p.normal, c.normal, c.normal});
        aMesh.tangents.insert(aMesh.tangents.end(), {p.tangent, p.tangent, c.tangent, c.tangent});
        const Color pc(0, 0, 0, p.intensity), cc(0, 0, 0, c.intensity);
        aMesh.colors.insert(aMesh.colors.end(), {pc, pc, cc, cc});
        aMesh.uvs.insert(aMesh.uvs.end(), {Vector2(0, 0), Vector2(0.25f, 0), Vector2(0, 1), Vector2(0.25f, 1)});
        // (a, c, b) and (c, d, b)
        aMesh.triangles.insert(aMesh.triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    aMesh.RecalculateBounds();
    aMesh.MarkChanged();
}

void Skidmarks::LateUpdate() {
    if (!updated) return;
    updated = false;
    BuildMesh(*mesh_);
}

}  // namespace rv
