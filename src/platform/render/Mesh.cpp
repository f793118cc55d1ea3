/*
 * Builds the primitive shapes as indexed triangle lists and derives normals, bounds and error
 * reports for any mesh. Each shape starts from an empty mesh, appends vertices through AddVertex,
 * joins them with AddQuad or AddTriangle, and ends with RecalculateBounds, since nothing refreshes
 * the bounds when the public arrays change. Winding is settled in AddTriangle alone, so shape code
 * may list corners in either direction but has to supply outward normals first. Round shapes share
 * AddRevolution for their walls and AddCap for flat ends.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Str.h"

namespace rv {

namespace {

// Appends one triangle wound clockwise when seen from the side `outward` points to (the front
// face convention of this left-handed engine).
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    // Swapping b and c reverses the sign of this cross product, so the dot product with `outward`
    // is enough to decide the winding.
    Vector3 n = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The cross product's length is twice the triangle's area, so this drops areas below about
    // 5e-7. At a sphere's top pole a and b of a quad coincide: a-b-c vanishes here and a-c-d
    // remains, which closes the pole without special code.
    if (n.sqrMagnitude() < 1e-12f) return;  // degenerate (poles, apex): draws nothing
    if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Keeps positions, normals and uvs the same length, which Validate demands of arrays that are not
// empty, and returns the new vertex's index.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Quad a-b-c-d around its perimeter; the outward side is taken from the vertex normals.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Only the sign of a dot product with this sum matters, so it is not normalised. The four
    // normals must already be stored.
    Vector3 outward = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
    AddTriangle(m, a, b, c, outward);
    AddTriangle(m, a, c, d, outward);
}

// Rings of a surface of revolution around Y: each row has a height offset, an angle from the top
// and a radius scale; consecutive rows are joined by quads.
struct Row {
    float y;
    float radius;
    Vector3 normalAt0;  // normal at angle 0 (x axis); rotated around Y for the other columns
    // Texture v shared by the whole ring; u comes from the column.
    float v;
};

// Expects `segments` above zero, as it is a divisor. Indices are offset by `base`, so the surface
// can be added to a mesh that already has vertices.
void AddRevolution(Mesh& m, const std::vector<Row>& rows, int segments) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const Row& r : rows) {
        // The column at j == segments repeats the position of column 0 but carries u = 1 instead
        // of 0; sharing one vertex would squeeze the whole texture backwards into the last
        // segment. A default sphere thus has 17 rows of 25 vertices, 425 in all.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(phi), s = std::sin(phi);
            Vector3 p{r.radius * c, r.y, r.radius * s};
            Vector3 n{r.normalAt0.x * c, r.normalAt0.y, r.normalAt0.x * s};
            AddVertex(m, p, n.normalized(), {static_cast<float>(j) / static_cast<float>(segments), r.v});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (uint32_t j = 0; j < stride - 1; ++j) {
            uint32_t a = base + static_cast<uint32_t>(i) * stride + j;
            AddQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

// A flat disc at height y facing `normalY` (+1 up, -1 down).
void AddCap(Mesh& m, float y, float radius, float normalY, int segments) {
    Vector3 n{0, normalY, 0};
    uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(phi), s = std::sin(phi);
        // Maps the rim to a circle of radius 0.5 around the texture's middle: angle 0 gives (1,
        // 0.5).
        AddVertex(m, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) AddTriangle(m, centre, first + j, first + j + 1, n);
}

}  // namespace

// The name is kept. The bounds fall back to zero through the empty case of RecalculateBounds, and
// the version moves on so that the emptied data is noticed.
void Mesh::Clear() {
    positions.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
    RecalculateBounds();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    // An incomplete triple at the end of the list is ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Indices out of range are skipped rather than read, so this can run before Validate.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised on purpose: its length grows with the triangle's area, which gives
        // large faces more weight in the sums below.
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    MarkChanged();
}

// Has to be called after positions are edited. It does not raise the version, so callers that
// changed vertices still need MarkChanged.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsCenter_ = boundsExtents_ = Vector3::zero();
        boundsRadius_ = 0.0f;
        return;
    }
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
    float r2 = 0.0f;
    // Needs a second pass because the centre is known only after the first. Measuring real
    // vertices gives a tighter radius than the box's half diagonal: 0.5 instead of 0.866 for the
    // unit sphere.
    for (const Vector3& p : positions) r2 = std::max(r2, (p - boundsCenter_).sqrMagnitude());
    boundsRadius_ = std::sqrt(r2);
}

// Stops at the first problem and leaves `error` untouched on success. A mesh with no vertices and
// no triangles passes.
bool Mesh::Validate(std::string& error) const {
    size_t n = positions.size();
    // An empty array counts as absent; otherwise it needs one entry per vertex, so 3 normals for 4
    // positions fail.
    auto optional = [&](size_t size, const char* what) {
        if (size != 0 && size != n) {
            error = Str(name.empty() ? "mesh" : name, ": ", what, " has ", size, " entries for ", n, " vertices");
            return false;
        }
        return true;
    };
    if (!optional(normals.size(), "normals") || !optional(tangents.size(), "tangents") ||
        !optional(colors.size(), "colours") || !optional(uvs.size(), "uvs"))
        return false;
    if (triangles.size() % 3 != 0) {
        error = Str(name.empty() ? "mesh" : name, ": triangle list length ", triangles.size(), " is not a multiple of 3");
        return false;
    }
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= n) {
            // `i` is the position in the index list, not the triangle's number; divide by 3 for
            // that.
            error = Str(name.empty() ? "mesh" : name, ": triangle index ", triangles[i], " at ", i, " is out of range (",
                        n, " vertices)");
            return false;
        }
    return true;
}

Mesh Mesh::Cube() {
    Mesh m;
    m.name = "cube";
    const Vector3 faceNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face gets four vertices of its own, 24 in total, because a corner shared by three faces
    // could hold only one normal.
    for (const Vector3& n : faceNormals) {
        // A viewer looking at the face (along -n) sees `up` as up and `right` to the right.
        Vector3 up = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        // For n = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0). On the top and bottom faces
        // the world's up is parallel to n and the product would be zero, hence the forward vector
        // there.
        Vector3 right = Vector3::Cross(up, -n);
        Vector3 c = n * 0.5f;
        uint32_t tl = AddVertex(m, c - right * 0.5f + up * 0.5f, n, {0, 1});
        uint32_t tr = AddVertex(m, c + right * 0.5f + up * 0.5f, n, {1, 1});
        uint32_t br = AddVertex(m, c + right * 0.5f - up * 0.5f, n, {1, 0});
        uint32_t bl = AddVertex(m, c - right * 0.5f - up * 0.5f, n, {0, 0});
        AddQuad(m, tl, tr, br, bl);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Sphere(int segments, int rings) {
    Mesh m;
    m.name = "sphere";
    std::vector<Row> rows;
    for (int i = 0; i <= rings; ++i) {
        // Runs from the top pole (0) to the bottom one (PI). With 16 rings, row 8 is the equator:
        // normal (1, 0, 0), radius 0.5, v 0.5.
        float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        Vector3 n{std::sin(theta), std::cos(theta), 0};
        rows.push_back({0.5f * n.y, 0.5f * n.x, n, 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    AddRevolution(m, rows, segments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Capsule(int segments, int rings) {
    Mesh m;
    m.name = "capsule";
    std::vector<Row> rows;
    // Upper hemisphere, then the lower one: the step between the two equators is the wall.
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= rings; ++i) {
            // `rings` counts per hemisphere. The first half covers 0 to PI/2 and the second PI/2
            // to PI, so the equator appears twice, at y 0.5 and -0.5.
            float theta = 0.5f * Mathf::PI * (static_cast<float>(i) / static_cast<float>(rings) + static_cast<float>(half));
            Vector3 n{std::sin(theta), std::cos(theta), 0};
            float y = 0.5f * n.y + (half == 0 ? 0.5f : -0.5f);
            // v follows the height, not the angle: y from 1 to -1 becomes 1 to 0.
            rows.push_back({y, 0.5f * n.x, n, (y + 1.0f) * 0.5f});
        }
    AddRevolution(m, rows, segments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(int segments) {
    Mesh m;
    m.name = "cylinder";
    AddRevolution(m, {{1.0f, 0.5f, {1, 0, 0}, 1.0f}, {-1.0f, 0.5f, {1, 0, 0}, 0.0f}}, segments);
    AddCap(m, 1.0f, 0.5f, 1.0f, segments);
    AddCap(m, -1.0f, 0.5f, -1.0f, segments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cone(int segments) {
    Mesh m;
    m.name = "cone";
    // The slant normal of a cone 2 m tall with base radius 0.5.
    Vector3 slant = Vector3{2.0f, 0.5f, 0.0f}.normalized();
    // The apex is a full ring of radius 0, so each column keeps its own slant normal there.
    AddRevolution(m, {{1.0f, 0.0f, slant, 1.0f}, {-1.0f, 0.5f, slant, 0.0f}}, segments);
    AddCap(m, -1.0f, 0.5f, -1.0f, segments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Plane(int divisions) {
    Mesh m;
    m.name = "plane";
    // At least one cell, which also keeps the divisions below away from zero.
    int d = std::max(1, divisions);
    for (int i = 0; i <= d; ++i)
        for (int j = 0; j <= d; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(d), v = static_cast<float>(i) / static_cast<float>(d);
            AddVertex(m, {10.0f * (u - 0.5f), 0.0f, 10.0f * (v - 0.5f)}, Vector3::up(), {u, v});
        }
    uint32_t stride = static_cast<uint32_t>(d + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(d); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(d); ++j) {
            uint32_t a = i * stride + j;
            AddQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    m.name = "quad";
    Vector3 n{0, 0, -1};
    uint32_t tl = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t tr = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t br = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t bl = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    AddQuad(m, tl, tr, br, bl);
    m.RecalculateBounds();
    return m;
}

// Has to list the same names as the chain in BuiltIn.
const std::vector<std::string>& Mesh::BuiltInNames() {
    static const std::vector<std::string> names = {"cube", "sphere", "capsule", "cylinder", "cone", "plane", "quad"};
    return names;
}

// On success the assignment replaces all of `out`, so its version becomes 1 again; for an unknown
// name `out` is left as it was.
bool Mesh::BuiltIn(std::string_view shape, Mesh& out) {
    if (shape == "cube") out = Cube();
    else if (shape == "sphere") out = Sphere();
    else if (shape == "capsule") out = Capsule();
    else if (shape == "cylinder") out = Cylinder();
    else if (shape == "cone") out = Cone();
    else if (shape == "plane") out = Plane();
    else if (shape == "quad") out = Quad();
    else return false;
    return true;
}

bool Mesh::BuiltInCoarse(std::string_view shape, int level, Mesh& out) {
    if (level < 1 || level > 2) return false;
    const int segments = level == 1 ? 12 : 8;
    // Level 1 gives 9 rows of 13 vertices (117), level 2 gives 7 rows of 9 (63).
    if (shape == "sphere") out = Sphere(segments, level == 1 ? 8 : 6);
    else if (shape == "capsule") out = Capsule(segments, level == 1 ? 4 : 3);
    else if (shape == "cylinder") out = Cylinder(segments);
    else if (shape == "cone") out = Cone(segments);
    else return false;
    return true;
}

}  // namespace rv
