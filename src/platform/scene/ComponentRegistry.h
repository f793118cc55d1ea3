#pragma once
// Component kinds by name ("TankAIController"), each with its factory and field table.
// A kind names itself with RV_COMPONENT_KIND in its .cpp file; the composition root
// (src/app/GameAssembly.cpp) registers every kind of the game and the engine, so nothing depends
// on static initialisers or on which object files the linker keeps.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // From the component to the record its field table describes.
    std::function<void*(Component*)> toRecord;
    FieldTable fields;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    template <typename T>
    bool Register(const char* name) {
        ComponentType type;
        type.name = name;
        type.create = [] { return Component::Make<T>(); };
        type.toRecord = [](Component* c) { return static_cast<void*>(static_cast<T*>(c)); };
        if constexpr (requires(FieldTable& f) { T::DescribeFields(f); }) T::DescribeFields(type.fields);
        return Add(std::move(type), std::type_index(typeid(T)));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(const std::type_info& type) const;
    std::vector<std::string> Names() const;

private:
    bool Add(ComponentType type, std::type_index index);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace rv

// Defines rv::RegisterComponentKind_T(ComponentRegistry&), which the composition root calls.
#define RV_COMPONENT_KIND(T)                                                                         \
    void RegisterComponentKind_##T(::rv::ComponentRegistry& registry) { registry.Register<T>(#T); } \
    static_assert(true)

// For kinds that exist only inside one test or benchmark program: registers at start-up.
#define RV_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool rv_registered_component_##T = ::rv::ComponentRegistry::Global().Register<T>(#T)
