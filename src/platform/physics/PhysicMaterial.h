#pragma once
// Surface response of a collider: friction at rest and while sliding, bounciness, and how two
// touching surfaces combine their values (the higher-ranked mode of the two wins:
// Maximum > Multiply > Minimum > Average).
namespace rv {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
        PhysicMaterialCombine mode = modeA > modeB ? modeA : modeB;
        switch (mode) {
            case PhysicMaterialCombine::Minimum: return a < b ? a : b;
            case PhysicMaterialCombine::Multiply: return a * b;
            case PhysicMaterialCombine::Maximum: return a > b ? a : b;
            case PhysicMaterialCombine::Average: break;
        }
        return (a + b) * 0.5f;
    }
};

}  // namespace rv
