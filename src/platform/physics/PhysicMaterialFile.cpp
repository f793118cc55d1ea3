/*
 * Turns the JSON text of a surface into a PhysicMaterial, starting from the default values and
 * overwriting one setting per key. An unknown key, a wrong type, a number out of range or an
 * unknown combine name throws ContentError with the file and a pointer such as /bounciness, so a
 * half-read material is not returned.
 */
#include "platform/physics/PhysicMaterialFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"

namespace rv {

namespace {

using nlohmann::json;

// A negative friction or a bounce above 1 would make the solver add energy.
constexpr double kMostFriction = 1000.0;

// A value that is not a number becomes -1 and so fails the same range test as a negative one. With
// a highest of 1.0, a value of 1.0 passes and 1.2 throws.
float NumberIn(const json& v, double highest, const std::string& file, const std::string& where) {
    const double d = v.is_number() ? v.get<double>() : -1.0;
    if (std::isnan(d) || d < 0.0 || d > highest)
        throw ContentError(file, where, "expected a number from 0 to " + std::string(highest == 1.0 ? "1" : "1000"));
    return static_cast<float>(d);
}

PhysicMaterialCombine CombineOf(const json& v, const std::string& file, const std::string& where) {
    if (v.is_string()) {
        const std::string& name = v.get_ref<const std::string&>();
        if (name == "Average") return PhysicMaterialCombine::Average;
        if (name == "Minimum") return PhysicMaterialCombine::Minimum;
        if (name == "Multiply") return PhysicMaterialCombine::Multiply;
        if (name == "Maximum") return PhysicMaterialCombine::Maximum;
    }
    throw ContentError(file, where, "expected Average, Minimum, Multiply or Maximum");
}

}  // namespace

PhysicMaterial PhysicMaterialFile::Parse(const std::string& text, const std::string& file) {
    json doc = JsonText::Parse(text, file);
    if (!doc.is_object()) throw ContentError(file, "", "expected an object of surface settings");
    PhysicMaterial m;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const std::string where = "/" + key;
        const json& v = it.value();
        // Lets a file carry a note; its value may be of any type, as it is not looked at.
        if (key == "comment") continue;
        if (key == "dynamicFriction") m.dynamicFriction = NumberIn(v, kMostFriction, file, where);
        else if (key == "staticFriction") m.staticFriction = NumberIn(v, kMostFriction, file, where);
        else if (key == "bounciness") m.bounciness = NumberIn(v, 1.0, file, where);
        else if (key == "frictionCombine") m.frictionCombine = CombineOf(v, file, where);
        else if (key == "bounceCombine") m.bounceCombine = CombineOf(v, file, where);
        else throw ContentError(file, where, "unknown surface setting");
    }
    return m;
}

}  // namespace rv
