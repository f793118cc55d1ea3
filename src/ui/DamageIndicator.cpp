/*
 * Turns the hero's recorded hits into arcs that point at the shooters. Update takes the hits
 * numbered above seen_, gives each an arc through ArcFor and then places the arcs again every
 * frame, so they follow a turning view. The hit number is what tells new from old; CatchUp moves
 * that mark to the present when the indicator is enabled or the hero changes.
 */
#include "ui/DamageIndicator.h"

#include <cmath>

#include "camera/CameraManager.h"
#include "characters/Ravozi.h"
#include "core/Scripts.h"
#include "platform/math/Mathf.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePanel.h"

namespace rv {

RV_COMPONENT_KIND(DamageIndicator);

namespace {
Ravozi* Hero() { return Ravozi::Current(); }
}  // namespace

void DamageIndicator::DescribeFields(FieldTable& f) {
    f.Add("showSeconds", &DamageIndicator::showSeconds)
        .Add("holdSeconds", &DamageIndicator::holdSeconds)
        .Add("radius", &DamageIndicator::radius)
        .Add("sameShooter", &DamageIndicator::sameShooter);
}

void DamageIndicator::Awake() {
    // The children must be numbered from 1 without a gap, since the first missing name ends the
    // search. The huge age makes an unused arc both expired and the first choice for a new hit.
    for (int i = 1;; ++i) {
        Transform* child = transform().Find("Arc" + std::to_string(i));
        if (!child) break;
        child->gameObject()->SetActive(false);
        arcs_.push_back(Arc{Ref<SceneObject>(child->gameObject()), Vector3::zero(), 1e9f});
    }
}

// Hits taken while the HUD was hidden are old news once it shows.
void DamageIndicator::OnEnable() { CatchUp(); }

void DamageIndicator::CatchUp() {
    Ravozi* hero = Hero();
    hero_ = hero;
    seen_ = hero ? hero->hurtCount() : 0;
}

float DamageIndicator::ScreenAngle(const Vector3& aViewForward, const Vector3& aHero, const Vector3& aFrom) {
    Vector3 ahead(aViewForward.x, 0.0f, aViewForward.z);
    ahead = ahead.normalized();
    if (ahead == Vector3::zero()) ahead = Vector3::forward();
    // The view's right on the ground: a view along (0, 0, 1) gives (1, 0, 0), so a shooter on that
    // side reads +90.
    const Vector3 right(ahead.z, 0.0f, -ahead.x);
    const Vector3 to(aFrom.x - aHero.x, 0.0f, aFrom.z - aHero.z);
    if (to.sqrMagnitude() < 1e-6f) return 0.0f;
    float a = std::atan2(Vector3::Dot(to, right), Vector3::Dot(to, ahead)) * Mathf::Rad2Deg;
    return a <= -180.0f ? 180.0f : a;
}

int DamageIndicator::shownArcs() const {
    int n = 0;
    for (const Arc& a : arcs_)
        if (a.object && a.object->activeSelf()) ++n;
    return n;
}

DamageIndicator::Arc* DamageIndicator::ArcFor(const Vector3& aFrom) {
    Arc* oldest = nullptr;
    for (Arc& a : arcs_) {
        // A live arc with a near source wins over an older one, so steady fire from one shooter
        // keeps one arc. Null comes back only when there are no arcs.
        if (a.age < showSeconds && (a.from - aFrom).magnitude() <= sameShooter) return &a;
        if (!oldest || a.age > oldest->age) oldest = &a;
    }
    return oldest;
}

void DamageIndicator::Place(Arc& anArc, const Vector3& aViewForward, const Vector3& aHero) {
    SceneObject* object = anArc.object.get();
    if (!object) return;
    const bool shown = anArc.age < showSeconds;
    if (object->activeSelf() != shown) object->SetActive(shown);
    if (!shown) return;
    const float a = ScreenAngle(aViewForward, aHero, anArc.from);
    const float r = a * Mathf::Deg2Rad;
    // Canvas y runs downwards: with the default radius angle 0 gives (0, -150), the top, and angle
    // 90 gives (150, 0).
    if (auto* rect = object->GetComponent<RectTransform>()) rect->anchoredPosition = {std::sin(r) * radius, -std::cos(r) * radius};
    object->transform().SetLocalEulerAngles({0.0f, 0.0f, -a});
    if (auto* image = object->GetComponent<Image>()) {
        // With the defaults age 1.15 gives 1 - 0.65 / 1.3 = 0.5. The floor on the divisor covers a
        // hold time as long as the show time.
        float fade = anArc.age <= holdSeconds ? 1.0f : 1.0f - (anArc.age - holdSeconds) / std::max(0.01f, showSeconds - holdSeconds);
        image->color.a = Mathf::Clamp01(fade);
    }
}

void DamageIndicator::Update() {
    Ravozi* hero = Hero();
    if (hero != hero_) CatchUp();
    if (!hero) return;
    const float dt = time().deltaTime();
    // Aged before the new hits are read, so a fresh arc is placed at age 0.
    for (Arc& a : arcs_) a.age += dt;

    const Vector3 at = hero->transform().position();
    SceneObject* camera = CameraManager::activeCamera.get();
    const Vector3 view = camera ? camera->transform().forward() : hero->transform().forward();
    bool hurt = false;
    for (const HeroHurt& h : hero->recentHurts()) {
        if (h.number <= seen_) continue;
        seen_ = h.number;
        hurt = true;
        latestAngle_ = ScreenAngle(view, at, h.from);
        if (Arc* arc = ArcFor(h.from)) {
            arc->from = h.from;
            arc->age = 0.0f;
        }
    }
    // Also passes over hits that are counted but no longer listed.
    seen_ = std::max(seen_, hero->hurtCount());
    if (hurt)
        if (GamePanel* panel = gameObject()->GetComponentInParent<GamePanel>()) panel->ActivateHit(1);
    for (Arc& a : arcs_) Place(a, view, at);
}

}  // namespace rv
