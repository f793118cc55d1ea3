#pragma once
// Handle to a scene object or component that outlives frames. It reads as empty once its target
// is destroyed; never keep raw pointers across frames.
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace rv {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->life() : nullptr), target_(target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), target_(other.target_) {}

    T* get() const { return (life_ && life_->object) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        target_ = nullptr;
    }

    // Two handles are equal when they name the same target, or are both empty.
    template <typename U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Downcast; empty if the target is not a U.
    template <typename U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<ObjectLife> life_;
    T* target_ = nullptr;
};

}  // namespace rv
