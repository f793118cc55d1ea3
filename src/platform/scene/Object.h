#pragma once
// Base of everything that lives in a world (scene objects and components). It owns the shared
// life record that handles watch, so a handle reads as empty once the thing is destroyed.
#include <cstdint>
#include <memory>

namespace rv {

class Object;

struct ObjectLife {
    Object* object = nullptr;  // null once destroyed
};

class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})), id_(NextId()) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    // True between Destroy and the end-of-frame release.
    bool isDestroyPending() const { return destroyPending_; }

protected:
    // Called once the owner releases it: handles empty from here on.
    void MarkDead() { life_->object = nullptr; }

private:
    friend class World;
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
    std::shared_ptr<ObjectLife> life_;
    uint64_t id_;
    bool destroyPending_ = false;
};

}  // namespace rv
