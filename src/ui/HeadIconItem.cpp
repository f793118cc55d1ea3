/*
 * Numbers one head picture: Show(7) stores 7, names the object "HeadIcon7" and loads that number's
 * sprite. Without an "Icon" child or its image, the number and name still change.
 */
#include "ui/HeadIconItem.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/PanelTools.h"
#include "ui/ResourceManager.h"

namespace rv {

RV_COMPONENT_KIND(HeadIconItem);

void HeadIconItem::Show(int anIndex) {
    index = anIndex;
    gameObject()->SetName("HeadIcon" + std::to_string(anIndex));
    if (SceneObject* icon = PanelTools::Child(*this, "Icon"))
        if (auto* image = icon->GetComponent<Image>()) image->SetSprite(ResourceManager::HeadSpritePath(anIndex), "");
}

void HeadIconItem::SetChosen(bool aChosen) { PanelTools::Show(*this, "Selected", aChosen); }

}  // namespace rv
