/*
 * Describes one slot of the wheel: its order, weight and prize come from named fields. The wheel
 * asks Excluded before drawing and moves the highlight with SetSelected.
 */
#include "ui/LuckDrawItem.h"

#include <algorithm>

#include "core/GameData.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(LuckDrawItem);

void LuckDrawItem::DescribeFields(FieldTable& f) {
    f.Add("itemIndex", &LuckDrawItem::itemIndex)
        .Add("drawWeight", &LuckDrawItem::drawWeight)
        .AddEnum("giftType", &LuckDrawItem::giftType, {"Coin", "Grenade", "MedicalBag", "Gun", "Character"})
        .Add("rewardNum", &LuckDrawItem::rewardNum)
        .Add("_rewardWeaponItem", &LuckDrawItem::_rewardWeaponItem);
}

bool LuckDrawItem::Excluded() const {
    // Only a gun with a named weapon can be excluded; it drops out of the draw once that name is
    // among the bought shop items.
    if (giftType != SignInGiftType::Gun || _rewardWeaponItem.empty()) return false;
    const auto& owned = GameData::boughtShopItems;
    return std::find(owned.begin(), owned.end(), _rewardWeaponItem) != owned.end();
}

void LuckDrawItem::SetSelected(bool aSelected) { PanelTools::Show(*this, "Image_SelectedFrame", aSelected); }

}  // namespace rv
