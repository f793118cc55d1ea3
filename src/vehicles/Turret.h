#pragma once
// A fixed gun emplacement: a turret that turns on its base with twin guns below it. Its body is
// frozen in place; it does nothing by itself per frame (its controller aims and fires).
#include <string>

#include "vehicles/TurretData.h"
#include "vehicles/Vehicle.h"

namespace rv {

class Turret : public Vehicle {
public:
    TurretData turretData;

    void InitializeSpecific() override;

protected:
    // The part names below the vehicle: "<prefab>/<prefab>Turret", its guns and their flashes.
    void SetUpEmplacement(const std::string& aGuns, const std::string& aFlash1, const std::string& aFlash2);
};

}  // namespace rv
