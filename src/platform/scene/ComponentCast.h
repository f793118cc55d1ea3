#pragma once
// dynamic_cast from a component to one of its kinds, with the answer kept per concrete type. The
// frame asks "is this a Collider, a RectTransform, a Button?" of the same few dozen kinds many
// thousand times, and a failed dynamic_cast walks the class tree comparing type names as strings.
// The answer for a concrete type never changes, so a small table per kind asked for remembers it.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Component.h"

namespace rv {

template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else if constexpr (!requires { static_cast<T*>(c); }) {
        // Interfaces beside Component (and virtual bases) need the real cross-cast.
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        struct Known {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        // Keyed by the type's own record: objects of one concrete type share it.
        static thread_local Known known[16];
        const std::type_info* type = &typeid(*c);
        Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 15u];
        if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
        return slot.is ? static_cast<T*>(c) : nullptr;
    }
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace rv
