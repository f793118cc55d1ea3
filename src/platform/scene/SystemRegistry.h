#pragma once
// Frame-loop systems by name, each with a factory and an order. Each system names itself with
// RV_SYSTEM_KIND; the composition root (src/app/GameAssembly.cpp) registers them in run order, so
// the engine assembles a world without knowing each one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/WorldSystem.h"

namespace rv {

struct EngineConfig;

// Orders of the built-in facilities; a system's phase hooks run in ascending order.
namespace SystemOrder {
constexpr int Storage = 50;  // first: others may read preferences while they install
constexpr int Input = 100;
constexpr int UI = 200;
constexpr int Scenes = 250;
constexpr int Physics = 300;
constexpr int Navigation = 400;
constexpr int Animation = 500;
constexpr int Audio = 600;
constexpr int Services = 700;
constexpr int Render = 900;
}  // namespace SystemOrder

struct SystemType {
    std::string name;
    int order = 0;
    // Adds the system to the world; may decline (return nullptr) for a configuration it does not serve.
    std::function<WorldSystem*(World&, const EngineConfig&)> install;
};

class SystemRegistry {
public:
    static SystemRegistry& Global();
    bool Register(SystemType type);
    // Sorted by order.
    std::vector<const SystemType*> All() const;

private:
    std::vector<std::unique_ptr<SystemType>> types_;
};

}  // namespace rv

// Usage: RV_SYSTEM_KIND(PhysicsWorld, SystemOrder::Physics,
//            [](World& w, const EngineConfig& c) -> WorldSystem* { return w.AddSystem<PhysicsWorld>(); });
// defines rv::RegisterSystemKind_PhysicsWorld(SystemRegistry&), which the composition root calls.
// Systems of one order run in the order the root registers them.
#define RV_SYSTEM_KIND(Name, Order, Install)                                  \
    void RegisterSystemKind_##Name(::rv::SystemRegistry& registry) {          \
        registry.Register(::rv::SystemType{#Name, Order, Install});           \
    }                                                                         \
    static_assert(true)
