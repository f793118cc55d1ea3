/*
 * Gathers system types as they register and lists them by order; equal orders keep their
 * registration order.
 */
#include "platform/scene/SystemRegistry.h"

#include <algorithm>

namespace rv {

SystemRegistry& SystemRegistry::Global() {
    // Created on first use, so static registrations in other sources find it ready.
    static SystemRegistry registry;
    return registry;
}

bool SystemRegistry::Register(SystemType type) {
    types_.push_back(std::make_unique<SystemType>(std::move(type)));
    return true;
}

std::vector<const SystemType*> SystemRegistry::All() const {
    std::vector<const SystemType*> out;
    for (auto& t : types_) out.push_back(t.get());
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
    return out;
}

}  // namespace rv
