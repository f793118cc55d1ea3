/*
 * Builds world-space boxes from mesh bounds: a renderer's local box is carried corner by corner
 * into world space, and the boxes of an object's renderers are merged. Renderers without a usable
 * mesh are passed over.
 */
#include "vehicles/RenderBounds.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace rv {
namespace {

bool RendererBounds(MeshRenderer& aRenderer, Bounds& out) {
    Mesh builtIn;
    const Mesh* mesh = aRenderer.dynamicMesh().get();
    if (!mesh) {
        if (!Mesh::BuiltIn(aRenderer.mesh, builtIn)) return false;
        mesh = &builtIn;
    }
    const Transform& t = aRenderer.transform();
    const Vector3 c = mesh->boundsCenter(), e = mesh->boundsExtents();
    bool first = true;
    // Bits 0, 1 and 2 pick the sign on x, y and z: corner 5 is +x, -y, +z. All eight are needed
    // because a rotated box can reach furthest at any of them.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 local(c.x + ((corner & 1) ? e.x : -e.x), c.y + ((corner & 2) ? e.y : -e.y), c.z + ((corner & 4) ? e.z : -e.z));
        Vector3 p = t.TransformPoint(local);
        // The first point replaces the box, so its old contents never widen the result.
        if (first) out = Bounds(p, Vector3::zero()), first = false;
        else out.Encapsulate(p);
    }
    return true;
}

}  // namespace

bool RenderBounds::Of(SceneObject& anObject, Bounds& out) {
    bool any = false;
    for (MeshRenderer* r : anObject.GetComponentsInChildren<MeshRenderer>()) {
        Bounds b;
        if (!RendererBounds(*r, b)) continue;
        if (!any) out = b, any = true;
        else out.Encapsulate(b);
    }
    return any;
}

Bounds RenderBounds::OfSelf(SceneObject& anObject) {
    Bounds b(anObject.transform().position(), Vector3::zero());
    if (MeshRenderer* r = anObject.GetComponent<MeshRenderer>()) RendererBounds(*r, b);
    return b;
}

}  // namespace rv
