#pragma once
// A dropped bomb: one push along its up axis, then gravity; bursts large where it lands.
#include "combat/Shell.h"

namespace rv {

class Bomb : public Shell {
public:
    static constexpr float kPush = 450.0f;

protected:
    void Launch() override;
    std::string BurstExplosion() const override { return "DefaultMedium"; }
    std::string BurstAreaDamage() const override { return "Large"; }
};

}  // namespace rv
