/*
 * Builds Bullet shapes from triangle geometry: a convex hull of the vertices, or a bounding-volume
 * tree over the triangles. Geometry arrives through SetMesh, either directly or from the built-in
 * mesh a name selects, and each arrival raises a version number. That number is part of the
 * signature, so the physics layer can tell that the shape it holds is out of date and ask for a
 * new one. The stored vertices stay unscaled; the scale and its signs are applied when a shape is
 * built.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {

RV_COMPONENT_KIND(MeshCollider);

namespace {
// A bounding-volume tree over its own copy of the (scaled) triangles; Bullet's mesh shape only
// points at the data, so the two live and die together here.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The data must be complete before the shape exists, because the Bullet base class takes the
    // index array in its constructor, which runs before data_ is set. The scale is baked into the
    // points here, so the tree carries no scaling of its own.
    static OwnedMeshShape* Create(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles,
                                  const Vector3& scale) {
        auto* data = new Data;
        data->points.reserve(vertices.size() * 3);
        for (const Vector3& v : vertices) data->points.insert(data->points.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
        data->indices.assign(triangles.begin(), triangles.end());
        data->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(data->indices.size() / 3), data->indices.data(), 3 * sizeof(int),
            static_cast<int>(vertices.size()), data->points.data(), 3 * sizeof(float));
        return new OwnedMeshShape(data);
    }
    ~OwnedMeshShape() override { delete data_; }

private:
    struct Data {
        std::vector<float> points;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };
    explicit OwnedMeshShape(Data* data) : btBvhTriangleMeshShape(data->array.get(), true, true), data_(data) {}
    Data* data_;
};

// A reflection (negative scale) turns the triangles over; flip them back so fronts stay fronts.
bool Mirrors(const Vector3& signedScale) { return signedScale.x * signedScale.y * signedScale.z < 0.0f; }
}  // namespace

void MeshCollider::DescribeFields(FieldTable& fields) {
    DescribeColliderFields<MeshCollider>(fields);
    fields.Add("convex", &MeshCollider::convex).Add("mesh", &MeshCollider::mesh);
}

void MeshCollider::Awake() { LoadNamedMesh(); }

// Runs from Awake and again from each Signature call, so a name changed later is picked up at the
// next check. The name is remembered before the lookup, so an unknown one is logged once and not
// at each check.
void MeshCollider::LoadNamedMesh() {
    if (mesh.empty() || mesh == loadedName_) return;
    loadedName_ = mesh;
    Mesh source;
    if (!Mesh::BuiltIn(mesh, source)) {
        Log::Error("MeshCollider", Str("unknown built-in mesh \"", mesh, "\" on \"", gameObject()->name(), "\""));
        return;
    }
    SetMesh(source);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    // Drop a trailing partial triangle and any index past the vertices rather than read outside.
    triangles.resize(triangles.size() / 3 * 3);
    for (size_t i = 0; i < triangles.size(); i += 3)
        if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() || triangles[i + 2] >= vertices.size()) {
            Log::Error("MeshCollider", Str("triangle ", i / 3, " indexes past the ", vertices.size(), " vertices; mesh refused"));
            // A refused mesh becomes an empty one, and the version below still rises, so the
            // former shape gets replaced.
            vertices.clear();
            triangles.clear();
            break;
        }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ++meshVersion_;
}

void MeshCollider::SetMesh(const Mesh& source) { SetMesh(source.positions, source.triangles); }

btCollisionShape* MeshCollider::BuildShape(const Vector3& scale) const {
    Vector3 signedScale = gameObject()->transform().lossyScale();
    // The scale handed in is absolute, so the signs come from the transform: scale (2, 1, 1) with
    // a lossy scale of (-2, 1, 1) gives s = (-2, 1, 1).
    Vector3 s{std::fabs(scale.x) * Mathf::Sign(signedScale.x), std::fabs(scale.y) * Mathf::Sign(signedScale.y),
              std::fabs(scale.z) * Mathf::Sign(signedScale.z)};
    // Without triangles even a collider that is not convex takes the hull path, and without
    // vertices the hull gets a single point at the origin, so it is not left empty.
    if (convex || triangles_.empty()) {
        auto* hull = new btConvexHullShape();
        for (const Vector3& v : vertices_) hull->addPoint(btVector3(v.x * s.x, v.y * s.y, v.z * s.z), false);
        if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        if (vertices_.size() > 8) hull->optimizeConvexHull();
        return hull;
    }
    std::vector<uint32_t> tris = triangles_;
    if (Mirrors(signedScale))
        for (size_t i = 0; i < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    return OwnedMeshShape::Create(vertices_, tris, s);
}

ShapeSignature MeshCollider::Signature() const {
    const_cast<MeshCollider*>(this)->LoadNamedMesh();
    ShapeSignature s;
    s.values = {4, convex ? 1.0f : 0.0f, static_cast<float>(meshVersion_)};
    return s;
}

bool MeshCollider::ContainsLocalPoint(const Vector3& p, const Vector3&) const {
    // Open triangle soups have no inside.
    if (!convex || !shape()) return false;
    const auto* hull = static_cast<const btConvexShape*>(shape());
    btGjkEpaSolver2::sResults results;
    btTransform identity = btTransform::getIdentity();
    // Treats p as a sphere of radius zero; the distance turns negative once the point is inside
    // the hull.
    return btGjkEpaSolver2::SignedDistance(ToBt(p), 0.0f, hull, identity, results) < 0.0f;
}

// The absolute value at the end makes the winding irrelevant. A triangle (1,0,0), (0,1,0), (0,0,1)
// at scale 2 has a triple product of 8 and so adds 8 / 6.
float MeshCollider::ScaledVolume(const Vector3& scale) const {
    // Signed tetrahedra from the origin; exact for closed meshes, a fair guess otherwise.
    double volume = 0.0;
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vector3 a = Vector3::Scale(vertices_[triangles_[i]], scale);
        Vector3 b = Vector3::Scale(vertices_[triangles_[i + 1]], scale);
        Vector3 c = Vector3::Scale(vertices_[triangles_[i + 2]], scale);
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(std::fabs(volume));
}

}  // namespace rv
