#pragma once
// Connects the vehicles to the layers below that call into them: the hero's look for a vehicle,
// getting in, conjuring his own; the damage entry of shots and blasts; buildings crushing them.
namespace rv {

class VehicleWiring {
public:
    VehicleWiring() = delete;
    static void Connect();
};

}  // namespace rv
