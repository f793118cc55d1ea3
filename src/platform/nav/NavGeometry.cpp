/*
 * Builds one flat vertex array and one index array out of triangles, boxes and meshes, moving each
 * shape to world space as it is appended. New indices are offset by the vertices already present,
 * so shapes can be added in any sequence. Bounds and HashInto then read the result, and the hash
 * depends on the order of insertion.
 */
#include "platform/nav/NavGeometry.h"

#include <stdexcept>

#include "platform/core/Str.h"
#include "platform/nav/NavHash.h"

namespace rv {

int NavGeometry::AddVertex(const Vector3& v) {
    // Three floats make one vertex, so an array of 6 floats after the insert yields index 1.
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    int base = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const Matrix4x4& m, const Vector3& center, const Vector3& size) {
    Vector3 h = size * 0.5f;
    int base = vertexCount();
    // The bits of i pick the sign on each axis: with size {2, 4, 6} around the origin, corner 5 (x
    // and z bits) is (1, -2, 3).
    for (int i = 0; i < 8; ++i) {
        Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                      center.z + ((i & 4) ? h.z : -h.z)};
        AddVertex(m.MultiplyPoint3x4(local));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face runs clockwise seen from outside.
    static const int faces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : faces) {
        indices_.insert(indices_.end(), {base + f[0], base + f[1], base + f[2]});
        indices_.insert(indices_.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

void NavGeometry::AddBox(const Vector3& min, const Vector3& max) {
    AddBox(Matrix4x4::identity(), (min + max) * 0.5f, max - min);
}

void NavGeometry::AddMesh(const Matrix4x4& m, const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    // All checks come before the first append, so a throw leaves the geometry as it was.
    if (indices.size() % 3 != 0) throw std::invalid_argument(Str("mesh index count ", indices.size(), " is not a multiple of 3"));
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            throw std::invalid_argument(Str("mesh index ", i, " is outside its ", vertices.size(), " vertices"));
    int base = vertexCount();
    for (const Vector3& v : vertices) AddVertex(m.MultiplyPoint3x4(v));
    // With 8 vertices already stored, mesh index 2 becomes 10.
    for (int i : indices) indices_.push_back(base + i);
}

bool NavGeometry::Bounds(Vector3& min, Vector3& max) const {
    if (indices_.empty()) return false;
    min = {1e30f, 1e30f, 1e30f};
    max = {-1e30f, -1e30f, -1e30f};
    // Going through the indices leaves out vertices that no triangle uses. Links do not widen the
    // bounds either.
    for (int i : indices_) {
        Vector3 v{vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]};
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    return true;
}

void NavGeometry::HashInto(NavHash& h) const {
    h.Values(vertices_);
    h.Values(indices_);
    h.Value(static_cast<uint64_t>(links_.size()));
    // Links are hashed field by field, which keeps padding bytes inside the struct out of the key.
    for (const NavLinkDesc& l : links_) {
        h.Value(l.start);
        h.Value(l.end);
        h.Value(l.radius);
        h.Value(l.bidirectional);
        h.Value(l.id);
    }
}

}  // namespace rv
