/*
 * Registers the shop slot component and lists its three members by name in the field table.
 */
#include "ui/ShopItemIndex.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"

namespace rv {

RV_COMPONENT_KIND(ShopItemIndex);

void ShopItemIndex::DescribeFields(FieldTable& f) {
    f.Add("isActive", &ShopItemIndex::isActive).Add("moveIndex", &ShopItemIndex::moveIndex).Add("name", &ShopItemIndex::name);
}

}  // namespace rv
