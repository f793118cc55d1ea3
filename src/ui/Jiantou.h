#pragma once
// A first-time guide arrow towards the vehicles: it goes away for good the first time the hero
// sits in a vehicle.
#include "platform/scene/Component.h"

namespace rv {

class Jiantou : public Component {
public:
    void Update() override;
    bool done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace rv
