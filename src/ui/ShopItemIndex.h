#pragma once
// One item slot of the shop screen: which item it shows and where it sits in its tab.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class ShopItemIndex : public Component {
public:
    static void DescribeFields(FieldTable& f);

    bool isActive = false;
    int32_t moveIndex = 0;  // slot position + 1
    std::string name;       // item name; the slot object takes it too, so a tap reports it
};

}  // namespace rv
