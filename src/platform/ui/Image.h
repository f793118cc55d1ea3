#pragma once
// A UI picture: a sprite from a sheet (or a plain colour when none is named), tinted by its
// colour, optionally filled part-way (horizontal, vertical or radial from the top, clockwise).
// Panels are images without a sprite.
#include <string>
#include <string_view>

#include "platform/scene/FieldTable.h"
#include "platform/ui/UIGraphic.h"

namespace rv {

struct Sprite;

class Image : public UIGraphic {
public:
    static void DescribeFields(FieldTable& f);

    std::string sheet;   // "Sprites/Vederi2Icons", or a single image path without ".png"
    std::string sprite;  // name inside the sheet ("" for a single image)
    std::string fillMethod = "None";  // None, Horizontal, Vertical, Radial360
    float fillAmount = 1.0f;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    bool preserveAspect = false;

    // Set every frame by some panels: assigning in place keeps the strings' room.
    void SetSprite(std::string_view sheetPath, std::string_view name) {
        sheet.assign(sheetPath);
        sprite.assign(name);
    }
    // Sizes the element to the sprite's pixels (canvas units); false when there is no sprite.
    bool SetNativeSize(UISystem& ui);
    // The sprite this image shows now, or null.
    const Sprite* ResolveSprite(UISystem& ui);

    void Emit(UISystem& ui, const RectTransform& rect, std::vector<UIQuad>& out) override;

private:
    const Sprite* cached_ = nullptr;
    std::string cachedSheet_, cachedSprite_;
    bool resolved_ = false;
    bool warnedFill_ = false;
};

}  // namespace rv
