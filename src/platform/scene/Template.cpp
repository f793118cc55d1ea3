/*
 * Builds live objects from a parsed tree in two passes. BuildNode creates the objects and
 * components and sets plain fields, but puts object references aside; BuildTree resolves those
 * once the whole tree exists. The lifecycle is suspended around both passes, so no component wakes
 * with half of its fields set.
 */
#include "platform/scene/Template.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

namespace {

struct PendingRef {
    Ref<SceneObject> base;
    Ref<Component> component;
    const Field* field;
    std::string path;
};

struct Placement {
    Vector3 position;
    Quaternion rotation;
};

SceneObject* BuildNode(World& world, const TemplateNode& node, SceneObject* parent, SceneObject* pathBase,
                       std::vector<PendingRef>& refs, const Placement* placement = nullptr) {
    SceneObject* o = world.CreateObject(node.name, parent);
    // A nested template's root becomes the base for everything below it, and the topmost object
    // serves when no base is given. A path "Arm/Hand" inside a nested template is thus searched
    // below that template's root, not below the outer one.
    if (node.pathRoot || !pathBase) pathBase = o;
    o->SetLayer(node.layer);
    o->SetTag(node.tag);
    // The placement replaces the position and rotation of the topmost node alone; the recursive
    // call below does not pass it on.
    o->transform().SetLocalPosition(placement ? placement->position : node.position);
    o->transform().SetLocalRotation(placement ? placement->rotation : node.rotation);
    o->transform().SetLocalScale(node.scale);
    o->SetActive(node.active);
    for (const TemplateComponent& tc : node.components) {
        Component* c = o->AddComponent(tc.type->name);
        if (!c) continue;
        void* record = tc.type->toRecord(c);
        for (auto& [field, value] : tc.values) {
            // The target may be a later sibling or child that is not built yet, so the path waits
            // in the list.
            if (field->kind == FieldKind::ObjectRef)
                refs.push_back({Ref<SceneObject>(pathBase), Ref<Component>(c), field, value.s});
            else
                field->set(record, value);
        }
    }
    for (const TemplateNode& child : node.children) BuildNode(world, child, o, pathBase, refs);
    return o;
}

}  // namespace

static SceneObject* BuildTree(World& world, const TemplateNode& node, SceneObject* parent, const Placement* placement) {
    std::vector<PendingRef> refs;
    world.SuspendLifecycle();
    SceneObject* root = BuildNode(world, node, parent, nullptr, refs, placement);
    // Object fields name a path below their template's root ("" is that root itself).
    for (PendingRef& r : refs) {
        Component* c = r.component.get();
        SceneObject* base = r.base.get();
        // Both ends are held as Ref and checked again here, before either is used.
        if (!c || !base) continue;
        SceneObject* target = base;
        if (!r.path.empty()) {
            Transform* t = base->transform().Find(r.path);
            target = t ? t->gameObject() : nullptr;
            if (!target)
                Log::Error("Template", Str("\"", base->name(), "\": ", c->typeName(), ".", r.field->name, " names no child \"",
                                          r.path, "\""));
        }
        // A path that finds nothing has been logged and sets the field to null; the rest of the
        // tree is still built.
        r.field->setObject(c->type()->toRecord(c), target);
    }
    world.ResumeLifecycle(root);
    return root;
}

SceneObject* Template::Build(World& world, const TemplateNode& node, SceneObject* parent) {
    return BuildTree(world, node, parent, nullptr);
}

SceneObject* Template::Instantiate(World& world, SceneObject* parent) const {
    // Without roots there is nothing to build and the result is null. With several, the first
    // alone is used.
    if (roots.empty()) return nullptr;
    return Build(world, roots.front(), parent);
}

SceneObject* Template::Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                                   SceneObject* parent) const {
    if (roots.empty()) return nullptr;
    Placement placed{position, rotation};
    if (parent) {
        // The position and rotation are world values, as callers place things in the world.
        placed.position = parent->transform().InverseTransformPoint(position);
        // Undoes the parent's rotation first: under a parent turned 90 degrees about an axis, a
        // wanted 120 degrees about the same axis becomes 30 locally.
        placed.rotation = Quaternion::Inverse(parent->transform().rotation()) * rotation;
    }
    return BuildTree(world, roots.front(), parent, &placed);
}

}  // namespace rv
