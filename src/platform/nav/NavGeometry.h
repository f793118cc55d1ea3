#pragma once
// A triangle soup of static walkable geometry plus the off-mesh links, in world space: the
// input of a navigation mesh build and of its cache key.
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/nav/NavLinkDesc.h"

namespace rv {

class NavHash;

class NavGeometry {
public:
    // Triangles face up when their corners run clockwise seen from above (the engine's front-face
    // rule in a left-handed world); faces pointing down never become walkable.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A box of `size` centred at `center` in the local space of `localToWorld`.
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size);
    // An axis-aligned box in world space from its two corners.
    void AddBox(const Vector3& min, const Vector3& max);
    // Mesh triangles (index triples) in the local space of `localToWorld`.
    void AddMesh(const Matrix4x4& localToWorld, const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    void AddLink(const NavLinkDesc& link) { links_.push_back(link); }

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<NavLinkDesc>& links() const { return links_; }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }
    // Bounds of the triangles; false when there are none.
    bool Bounds(Vector3& min, Vector3& max) const;
    void HashInto(NavHash& h) const;

private:
    int AddVertex(const Vector3& v);
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<NavLinkDesc> links_;
};

}  // namespace rv
