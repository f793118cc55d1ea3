/*
 * Lets the player pick a head picture from a grid. The icons are built on the first enable, and
 * each enable marks the saved picture again. Clicks reach Choose by button name and change only
 * the pending choice in chosen_; OnClickClose is what stores it.
 */
#include "ui/ChangeHeadPlane.h"

#include <charconv>

#include "core/ArchiveData.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayGamesServicesManager.h"
#include "ui/HeadIconItem.h"
#include "ui/PanelTools.h"
#include "ui/ResourceManager.h"

namespace rv {

RV_COMPONENT_KIND(ChangeHeadPlane);

void ChangeHeadPlane::DescribeFields(FieldTable& f) {
    f.Add("itemTemplate", &ChangeHeadPlane::itemTemplate);
    f.Add("itemSpacing", &ChangeHeadPlane::itemSpacing);
}

void ChangeHeadPlane::Build() {
    // Icons from an earlier enable are reused, so reopening the panel doesn't duplicate them.
    if (!items_.empty()) return;
    SceneObject* grid = PanelTools::Child(*this, "Icons");
    Resources* resources = world().resources();
    if (!grid || !resources) {
        Log::Warning("ChangeHeadPlane", "The picture chooser has no \"Icons\" to fill");
        return;
    }
    for (int n = 1; n <= ResourceManager::kHeadSpriteCount; ++n) {
        SceneObject* object = nullptr;
        try {
            object = resources->LoadTemplate(itemTemplate)->Instantiate(world(), grid);
        } catch (const ContentError& e) {
            Log::Error("ChangeHeadPlane", e.what());
            // A template that can't be loaded ends the build, since each icon uses the same one.
            return;
        }
        auto* item = object ? object->GetComponent<HeadIconItem>() : nullptr;
        if (!item) return;
        item->Show(n);
        if (auto* rect = object->GetComponent<RectTransform>()) {
            // Five icons to a row, centred on the middle column: picture 7 gets column 1 and row
            // 1, so it sits at minus one spacing across and plus one spacing in y.
            const int column = (n - 1) % 5, row = (n - 1) / 5;
            rect->anchoredPosition = {itemSpacing * (static_cast<float>(column) - 2.0f), itemSpacing * static_cast<float>(row)};
        }
        items_.emplace_back(item);
    }
}

void ChangeHeadPlane::OnEnable() {
    Build();
    // Without a preference store the choice is -1, which OnClickClose doesn't save.
    Choose(ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetSelfHeadSpriteIndex() : -1);
}

void ChangeHeadPlane::Choose(int anIndex) {
    chosen_ = anIndex;
    for (const Ref<HeadIconItem>& item : items_)
        if (HeadIconItem* i = item.get()) i->SetChosen(i->index == anIndex);
}

// Accepts only the prefix followed by a whole number in range, and returns false for other names
// so the caller can try them elsewhere. "HeadIcon3" chooses picture 3; "HeadIcon3x" fails because
// parsing stops before the end, and "HeadIcon0" because numbering starts at 1.
bool ChangeHeadPlane::Choose(const std::string& aButtonName) {
    constexpr std::string_view prefix = "HeadIcon";
    if (aButtonName.rfind(prefix, 0) != 0) return false;
    int n = 0;
    const char* digits = aButtonName.data() + prefix.size();
    auto [end, error] = std::from_chars(digits, aButtonName.data() + aButtonName.size(), n);
    if (error != std::errc() || end != aButtonName.data() + aButtonName.size() || n < 1 || n > ResourceManager::kHeadSpriteCount)
        return false;
    PanelTools::PlaySFX("Interface/Select");
    Choose(n);
    return true;
}

void ChangeHeadPlane::OnClickClose() {
    if (chosen_ >= 1) {
        // The services manager takes the change when there is one; the store is written directly
        // only in its absence.
        if (PlayGamesServicesManager* services = PlayGamesServicesManager::Instance()) services->ChangeHeadIconIndex(chosen_);
        else if (ArchiveData::HasInstance()) ArchiveData::GetInstance().SetSelfHeadSpriteIndex(chosen_);
    }
    gameObject()->SetActive(false);
}

}  // namespace rv
