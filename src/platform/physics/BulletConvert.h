#pragma once
// Conversions between the engine's math types and Bullet's (physics sources only).
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"

namespace rv {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Kinds of Bullet object, kept in the object's user index.
namespace PhysicsObjectKind {
constexpr int StaticCollider = 1;
constexpr int Trigger = 2;
constexpr int Character = 3;
constexpr int Body = 4;
}  // namespace PhysicsObjectKind

}  // namespace rv
