#pragma once
// A triangle mesh: static geometry (bounding-volume tree; ray casts hit front faces only, the
// side Cross(b - a, c - a) points to), or with `convex` set the convex hull of its vertices, which
// may also ride on a moving body. `mesh` names a built-in primitive ("cube", "plane", ...) so
// templates get their collider from the primitive they draw; SetMesh gives any geometry.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace rv {

class Mesh;

class MeshCollider : public Collider {
public:
    bool convex = false;
    std::string mesh;

    static void DescribeFields(FieldTable& fields);

    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    void SetMesh(const Mesh& source);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    void Awake() override;

protected:
    btCollisionShape* BuildShape(const Vector3& scale) const override;
    ShapeSignature Signature() const override;
    bool ContainsLocalPoint(const Vector3& p, const Vector3& scale) const override;
    float ScaledVolume(const Vector3& scale) const override;

private:
    void LoadNamedMesh();
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    uint32_t meshVersion_ = 0;
    std::string loadedName_;
};

}  // namespace rv
