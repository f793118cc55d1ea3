#pragma once
// A plain bullet: straight flight, a direct hit, then back to its pool.
#include "combat/Projectile.h"

namespace rv {

class DefaultBullet : public Projectile {};

}  // namespace rv
