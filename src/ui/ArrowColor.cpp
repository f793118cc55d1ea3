/*
 * Blinks the UI image of its object through a named repeating call, which OnEnable starts and
 * OnDisable cancels by the same name.
 */
#include "ui/ArrowColor.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

void ArrowColor::OnEnable() {
    if (!gameObject()->GetComponent<UIGraphic>()) {
        Log::Warning("ArrowColor", "\"" + gameObject()->name() + "\" has no image to blink.");
        return;
    }
    InvokeRepeating("Blink", kInterval, kInterval, [this] { Blink(); });
}

void ArrowColor::OnDisable() { CancelInvoke("Blink"); }

void ArrowColor::Blink() {
    UIGraphic* image = gameObject()->GetComponent<UIGraphic>();
    if (!image) return;
    faded_ = !faded_;
    // Faded alpha is 1 - 0.588 = 0.412; either branch replaces whatever tint the image had.
    image->color = faded_ ? Color{1.0f, 1.0f, 1.0f, 1.0f - kAlphaDrop} : Color::white();
}

RV_COMPONENT_KIND(ArrowColor);

}  // namespace rv
