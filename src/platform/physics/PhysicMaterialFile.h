#pragma once
// Reads a physics material from content/PhysicMaterials/<Name>.json: an object with any of
// "dynamicFriction", "staticFriction", "bounciness" (numbers) and "frictionCombine",
// "bounceCombine" ("Average", "Minimum", "Multiply" or "Maximum"); what is left out keeps the
// default surface.
#include <string>

#include "platform/physics/PhysicMaterial.h"

namespace rv {

class PhysicMaterialFile {
public:
    // Throws ContentError naming `file` and the JSON pointer of the fault.
    static PhysicMaterial Parse(const std::string& text, const std::string& file);
    // "Ice" -> "PhysicMaterials/Ice.json".
    static std::string PathFor(const std::string& name) { return "PhysicMaterials/" + name + ".json"; }
};

}  // namespace rv
