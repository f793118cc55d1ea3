#pragma once
// Turns the vehicle model description (content/Vehicles/Models.txt) into vehicle templates
// (engine JSON): a body named after the model carrying its collider, coloured primitive parts
// below it, and wheels named the way cars find them ("<model>WheelLF", "<model>WheelLB1", ...).
#include <map>
#include <string>

namespace rv {

class VehicleModelBuilder {
public:
    VehicleModelBuilder() = delete;
    // Model name -> template text. Bad lines are a ContentError naming `aFile` and the line.
    static std::map<std::string, std::string> Build(const std::string& aText, const std::string& aFile);
};

}  // namespace rv
