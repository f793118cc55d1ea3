/*
 * Folds a world's frame count, random state and object trees into one 64-bit number. Of feeds in
 * the frame and random digest, then HashTree takes each root depth first, parent before children,
 * so a change of order alters the result just as a change of value does.
 */
#include "platform/scene/WorldHash.h"

#include <cstring>
#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace rv {

namespace {

// FNV-1a over the exact bytes: the same floats hash the same, any difference shows.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void Float(float f) {
        if (f == 0.0f) f = 0.0f;  // -0 and 0 are one place
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    // The terminating zero is hashed too, which keeps neighbouring texts apart: "ab" then "c"
    // differs from "a" then "bc".
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
};

void HashTree(const Transform& t, Digest& d) {
    const SceneObject& o = *t.gameObject();
    d.Text(o.name());
    // Stored as exactly 0 or 1 in one byte, so the hashed size is fixed.
    const unsigned char active = o.activeInHierarchy() ? 1 : 0;
    d.Bytes(&active, 1);
    const Vector3& p = t.localPosition();
    const Quaternion& q = t.localRotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) d.Float(f);
    for (const Transform* child : t.children()) HashTree(*child, d);
}

}  // namespace

uint64_t WorldHash::Of(World& world) {
    Digest d;
    const uint64_t frame = world.time().frameCount();
    d.Bytes(&frame, sizeof frame);
    const uint64_t random = world.random().StateDigest();
    d.Bytes(&random, sizeof random);
    for (const SceneObject* root : world.RootObjects()) HashTree(root->transform(), d);
    return d.value;
}

}  // namespace rv
