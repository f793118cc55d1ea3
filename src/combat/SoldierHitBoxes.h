#pragma once
// How shots and blasts reach the battle soldiers' hit boxes, above the combat layer. The soldiers
// answer once their wiring has run.
namespace rv {

class SceneObject;

class SoldierHitBoxes {
public:
    virtual ~SoldierHitBoxes() = default;

    // A plain amount (kill type 0) for the hit box on `anObject`; false without one.
    virtual bool Damage(SceneObject& anObject, float anAmount) = 0;
};

}  // namespace rv
