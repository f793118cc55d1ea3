/*
 * Stores each component kind once and finds it by name or by C++ type. The name map owns the
 * records and the type map only points into them, so both lookups give the same object.
 */
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rv {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vector2: return "vector2";
        case FieldKind::Vector3: return "vector3";
        case FieldKind::Color: return "color";
        case FieldKind::Quaternion: return "rotation";
        case FieldKind::FloatList: return "float list";
        case FieldKind::IntList: return "int list";
        case FieldKind::StringList: return "string list";
        case FieldKind::Vector3List: return "vector3 list";
        case FieldKind::ObjectRef: return "object path";
        case FieldKind::Enum: return "member name";
    }
    // Reached only by a value outside the enumeration, since each kind returns above.
    return "?";
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(ComponentType type, std::type_index index) {
    if (byName_.count(type.name)) {
        // Two kinds with one name is a build mistake; stop before anything can load the wrong one.
        std::fprintf(stderr, "[ComponentRegistry] component kind \"%s\" registered twice\n", type.name.c_str());
        std::abort();
    }
    // The record lives on the heap, so the raw pointer in byType_ stays valid when either map
    // rehashes.
    auto owned = std::make_unique<ComponentType>(std::move(type));
    byType_[index] = owned.get();
    // The key is copied out before ownership moves into the map.
    std::string name = owned->name;
    byName_[name] = std::move(owned);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only: an unregistered subclass of a registered kind gives null.
const ComponentType* ComponentRegistry::FindByType(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, type] : byName_) names.push_back(name);
    // The hash map has no fixed order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rv
