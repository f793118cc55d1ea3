#pragma once
// Triangle mesh data on the CPU: built-in primitives and dynamic meshes that game code fills
// (skid marks, tracks). The renderer uploads it when its version changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace rv {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // empty: computed by RecalculateNormals or treated as up
    std::vector<Vector4> tangents;  // optional
    std::vector<Color> colors;      // optional; white when empty
    std::vector<Vector2> uvs;       // optional; (0,0) is the bottom left of a texture
    std::vector<uint32_t> triangles;

    // Drops every vertex and triangle (the mesh stays usable).
    void Clear();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    // Checks that triangle indices and optional arrays match the positions; says what is wrong.
    bool Validate(std::string& error) const;
    // Marks the data changed so the renderer uploads it again.
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }

    // Local bounds: centre and half extents, and the radius of the enclosing sphere around centre.
    const Vector3& boundsCenter() const { return boundsCenter_; }
    const Vector3& boundsExtents() const { return boundsExtents_; }
    float boundsRadius() const { return boundsRadius_; }

    // Built-in shapes, unit sized and centred like the usual primitives: cube 1 m, sphere
    // diameter 1, capsule 2 m tall with radius 0.5, cylinder and cone 2 m tall (radius 0.5),
    // plane 10x10 facing +Y, quad 1x1 facing -Z (towards a default camera).
    static Mesh Cube();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Capsule(int segments = 24, int rings = 8);
    static Mesh Cylinder(int segments = 24);
    static Mesh Cone(int segments = 24);
    static Mesh Plane(int divisions = 10);
    static Mesh Quad();
    // A built-in shape by name ("cube", "sphere", ...); false for an unknown name.
    static bool BuiltIn(std::string_view shape, Mesh& out);
    // Coarser versions of the round built-in shapes for objects that cover few pixels: level 1
    // has half the segments, level 2 a third. False for level 0, an unknown name or a shape
    // without segments (cube, plane, quad).
    static bool BuiltInCoarse(std::string_view shape, int level, Mesh& out);
    static const std::vector<std::string>& BuiltInNames();

private:
    uint32_t version_ = 1;
    Vector3 boundsCenter_;
    Vector3 boundsExtents_;
    float boundsRadius_ = 0.0f;
};

}  // namespace rv
