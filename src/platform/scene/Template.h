#pragma once
// A parsed object template (or scene): a tree of object descriptions with their components and
// checked field values. Nested templates are already expanded, so instantiating is only building.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class SceneObject;
class World;
struct ComponentType;

struct TemplateComponent {
    const ComponentType* type = nullptr;
    std::vector<std::pair<const Field*, FieldValue>> values;
};

struct TemplateNode {
    std::string name;
    int layer = 0;
    std::string tag = "Untagged";
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    // The root of a template file: object paths of fields below it are relative to it.
    bool pathRoot = false;
};

class Template {
public:
    std::string path;        // as asked for, e.g. "Effects/JumpSmoke_Prefab"
    std::string file;        // content file it came from
    std::vector<TemplateNode> roots;  // one for a template, many for a scene

    // Builds the template under `parent` (or at the root). Awake/OnEnable run once the whole tree
    // exists and every field is set.
    SceneObject* Instantiate(World& world, SceneObject* parent = nullptr) const;
    SceneObject* Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr) const;
    // Builds one root node (scenes build theirs one by one).
    static SceneObject* Build(World& world, const TemplateNode& node, SceneObject* parent);
};

}  // namespace rv
