#include "ui/HitMarker.h"

#include <algorithm>

#include "combat/ProjectileManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace rv {

RV_COMPONENT_KIND(HitMarker);

void HitMarker::DescribeFields(FieldTable& f) {
    f.Add("hitSeconds", &HitMarker::hitSeconds).Add("killSeconds", &HitMarker::killSeconds);
}

void HitMarker::Awake() {
    image_ = Ref<Image>(gameObject()->GetComponent<Image>());
    Show();
}

// Shots that landed while the HUD was hidden are not marked when it comes back.
void HitMarker::OnEnable() {
    landed_ = ProjectileManager::heroShotsLanded;
    kills_ = ProjectileManager::heroShotKills;
    timer_ = 0.0f;
    Show();
}

void HitMarker::Update() {
    timer_ = std::max(0.0f, timer_ - time().deltaTime());
    if (ProjectileManager::heroShotKills != kills_) {
        kills_ = ProjectileManager::heroShotKills;
        kill_ = true;
        timer_ = length_ = killSeconds;
    }
    if (ProjectileManager::heroShotsLanded != landed_) {
        landed_ = ProjectileManager::heroShotsLanded;
        // A plain hit never cuts a kill's mark short.
        if (!showsKill()) {
            kill_ = false;
            timer_ = length_ = hitSeconds;
        }
    }
    Show();
}

void HitMarker::Show() {
    Image* image = image_.get();
    if (!image) return;
    image->SetEnabled(timer_ > 0.0f);
    if (timer_ <= 0.0f) return;
    const float t = timer_ / std::max(0.01f, length_);  // 1 when fresh, 0 when gone
    image->color = kill_ ? Color(1.0f, 0.2f, 0.15f, std::min(1.0f, t * 2.0f)) : Color(1.0f, 1.0f, 1.0f, std::min(1.0f, t * 2.0f));
    // It lands large and settles on the crosshair.
    const float scale = 1.0f + 0.35f * t * (kill_ ? 1.6f : 1.0f);
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace rv
