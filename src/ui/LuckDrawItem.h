#pragma once
// One slot of the prize wheel: its place on the wheel, its chance, and what it pays. The values
// are set in the panel's layout; the child "Image_SelectedFrame" lights while the wheel is on it.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "ui/SignInGiftType.h"

namespace rv {

class FieldTable;

class LuckDrawItem : public Component {
public:
    static void DescribeFields(FieldTable& f);

    int32_t itemIndex = 0;
    int32_t drawWeight = 0;
    SignInGiftType giftType = SignInGiftType::Coin;
    int32_t rewardNum = 0;
    std::string _rewardWeaponItem;

    // A gun prize whose weapon the player owns already: never drawn.
    bool Excluded() const;
    void SetSelected(bool aSelected);
};

}  // namespace rv
