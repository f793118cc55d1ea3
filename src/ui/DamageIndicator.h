#pragma once
// Where the fire comes from: for each hit the hero takes, a red arc around the crosshair turned
// towards the shooter, kept pointing at him as the hero turns and fading out; each new hit also
// flashes the screen's edge (the HUD's hit flash). Its arcs are the children "Arc1", "Arc2" ...
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;
class SceneObject;

class DamageIndicator : public Component {
public:
    float showSeconds = 1.8f;  // an arc's life
    float holdSeconds = 0.5f;  // at full strength before it fades
    float radius = 150.0f;     // from the screen's centre, canvas units
    float sameShooter = 3.0f;  // hits from within this many metres of an arc's source renew that arc

    static void DescribeFields(FieldTable& f);
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Degrees clockwise from straight ahead (the top of the screen) at which fire from `aFrom`
    // reaches a hero at `aHero` seen along `aViewForward`, in (-180, 180].
    static float ScreenAngle(const Vector3& aViewForward, const Vector3& aHero, const Vector3& aFrom);
    // How many arcs show now.
    int shownArcs() const;
    // The angle the arc of the latest hit shows (degrees, as ScreenAngle).
    float latestAngle() const { return latestAngle_; }

private:
    struct Arc {
        Ref<SceneObject> object;
        Vector3 from;
        float age = 1e9f;
    };
    void CatchUp();
    Arc* ArcFor(const Vector3& aFrom);
    void Place(Arc& anArc, const Vector3& aViewForward, const Vector3& aHero);

    std::vector<Arc> arcs_;
    uint32_t seen_ = 0;
    const void* hero_ = nullptr;
    float latestAngle_ = 0.0f;
};

}  // namespace rv
