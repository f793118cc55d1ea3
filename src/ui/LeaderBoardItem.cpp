/*
 * Writes one entry's values into the row's named children. Since pooled rows are refilled, every
 * call rewrites the texts, the badge's visibility and the head, so nothing visible stays from the
 * previous entry.
 */
#include "ui/LeaderBoardItem.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/PanelTools.h"
#include "ui/ResourceManager.h"

namespace rv {

RV_COMPONENT_KIND(LeaderBoardItem);

void LeaderBoardItem::Show(int32_t aRank, int64_t aScore, const PlayerProfile& aProfile, int aHeadPicture) {
    itemRank = aRank;
    score = aScore;
    profile = aProfile;
    PanelTools::SetText(*this, "Text_Rank", std::to_string(aRank));
    PanelTools::SetText(*this, "Text_Name", aProfile.displayName.empty() ? "Player" : aProfile.displayName);
    PanelTools::SetText(*this, "Text_KillNum", std::to_string(aScore));
    // Ranks 1 to 3 get a badge picture; for rank 4 the badge is hidden and its sprite is left
    // alone, as it cannot be seen.
    const bool badge = aRank >= 1 && aRank <= 3;
    PanelTools::Show(*this, "Image_Rank", badge);
    if (SceneObject* rank = PanelTools::Child(*this, "Image_Rank"))
        if (auto* image = rank->GetComponent<Image>(); image && badge) image->SetSprite(ResourceManager::LeaderBoardRankPath(aRank), "");
    if (SceneObject* head = PanelTools::Child(*this, "Image_Head"))
        if (auto* image = head->GetComponent<Image>()) image->SetSprite(ResourceManager::HeadSpritePath(aHeadPicture), "");
}

}  // namespace rv
