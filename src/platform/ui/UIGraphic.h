#pragma once
// Base of the drawn UI elements (images, texts): colour, whether pointers hit it, and the tint a
// selectable's state lays over the colour.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/UIQuad.h"
#include "platform/scene/Component.h"

namespace rv {

class RectTransform;
class UISystem;

class UIGraphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color drawColor() const { return color * tint_; }

    // Appends this element's quads for the current layout.
    virtual void Emit(UISystem& ui, const RectTransform& rect, std::vector<UIQuad>& out) = 0;

private:
    Color tint_ = Color::white();
};

}  // namespace rv
