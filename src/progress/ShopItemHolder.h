#pragma once
// The hero as the shop sees him at mission set-up: the owned items he is handed.
#include <cstdint>

namespace rv {

class ShopItemHolder {
public:
    virtual ~ShopItemHolder() = default;

    virtual void GrantJetpack() = 0;
    // A weapon by its number in the weapon table.
    virtual void GrantWeapon(int32_t aWeapon) = 0;
};

}  // namespace rv
