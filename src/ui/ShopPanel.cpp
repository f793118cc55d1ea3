/*
 * Runs the shop screen from a fixed pool of slot objects that are refilled for whichever tab is
 * open. Awake creates the slots, sorts the catalogue into one list per tab and wires the buttons;
 * OnEnable starts a timed sequence that reveals the pieces. A press arrives in OnButton by object
 * name and leads to a selection, a tab change, a purchase or equipping. BuildShopItems must run
 * before SelectItem, which looks for its item among the names and active states the refill has
 * set.
 */
#include "ui/ShopPanel.h"

#include <algorithm>
#include <exception>

#include "core/AudioManager.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "core/ArchiveData.h"
#include "progress/ShopItemManager.h"
#include "progress/TipDisplay.h"
#include "ui/ButtonCommands.h"
#include "ui/ShopItemIndex.h"
#include "ui/ShopPreview.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(ShopPanel);

namespace {

constexpr const char* kLog = "ShopPanel";
constexpr float kStep = 0.1f;

void ShowChild(SceneObject& parent, const char* aName, bool aShown) {
    if (Transform* child = parent.transform().Find(aName)) child->gameObject()->SetActive(aShown);
}

// IsEquip can throw for a faulty item; here that counts as not equippable, so the callers get a
// plain no instead of an exception.
bool Equippable(const std::string& anItem) {
    try {
        return ShopItemManager::IsEquip(anItem);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void ShopPanel::DescribeFields(FieldTable& f) {
    f.Add("creatCloneNum", &ShopPanel::creatCloneNum)
        .Add("itemTemplate", &ShopPanel::itemTemplate)
        .Add("currentItem", &ShopPanel::currentItem)
        .Add("background", &ShopPanel::background)
        .Add("header", &ShopPanel::header)
        .Add("shopPanel", &ShopPanel::shopPanel)
        .Add("topUI", &ShopPanel::topUI)
        .Add("information", &ShopPanel::information)
        .Add("informationHeader", &ShopPanel::informationHeader)
        .Add("informationDescription", &ShopPanel::informationDescription)
        .Add("buyButton", &ShopPanel::buyButton)
        .Add("buyButtonText", &ShopPanel::buyButtonText)
        .Add("owned", &ShopPanel::owned)
        .Add("equipBtn", &ShopPanel::equipBtn)
        .Add("hasEquipBtn", &ShopPanel::hasEquipBtn)
        .Add("cash", &ShopPanel::cash)
        .Add("modelPanel", &ShopPanel::modelPanel)
        .Add("contentGrid", &ShopPanel::contentGrid)
        .Add("scrollView", &ShopPanel::scrollView)
        .Add("leftArrow", &ShopPanel::leftArrow)
        .Add("rightArrow", &ShopPanel::rightArrow)
        .Add("light", &ShopPanel::light)
        .Add("titleEffect1", &ShopPanel::titleEffect1)
        .Add("titleEffect2", &ShopPanel::titleEffect2)
        .Add("titleEffect3", &ShopPanel::titleEffect3)
        .Add("shopBackButton", &ShopPanel::shopBackButton)
        .Add("preview", &ShopPanel::preview)
        .Add("slotSpacing", &ShopPanel::slotSpacing)
        .Add("slotRows", &ShopPanel::slotRows);
}

// --- set-up ------------------------------------------------------------------------------------------

void ShopPanel::Awake() {
    SceneObject* grid = contentGrid.get();
    if (!grid) Log::Error(kLog, "No \"contentGrid\": the shop has no item slots");
    for (int k = 0; grid && k < creatCloneNum; ++k) {
        SceneObject* slot = Loader::LoadTemplate(world(), itemTemplate, grid);
        if (!slot) break;  // the loader said why
        slot->transform().SetLocalScale({1, 1, 1});
        slot->SetActive(false);
        ShopItemIndex* index = slot->GetComponent<ShopItemIndex>();
        if (!index) index = slot->AddComponent<ShopItemIndex>();
        shopItems.emplace_back(index);
    }
    // Item numbers run from 1 up to and including kItemCount. Each item has its own try block, so
    // one that throws is logged and the loop goes on with the next.
    for (int n = 1; n <= ShopItemManager::kItemCount; ++n) {
        const std::string item = ShopItemManager::ItemName(n);
        try {
            // Every key a slot reads, so a faulty item is left out here and never half-shown.
            ShopItemManager::Price(item);
            ShopItemManager::IsEquip(item);
            // An item that is not listed keeps its place in its tab's list; its slot stays hidden.
            ShopItemManager::IsActive(item);
            switch (ShopItemManager::TypeNum(item)) {
                case ShopItemManager::kProp: propDataList.push_back(item); break;
                case ShopItemManager::kWeapon: weaponDataList.push_back(item); break;
                case ShopItemManager::kSkin: skinDataList.push_back(item); break;
                default: Log::Error(kLog, Str("ShopItems ", item, ": \"IsGun\" is not 0, 1 or 2; the item is not shown"));
            }
        } catch (const std::exception& e) {
            Log::Error(kLog, Str("ShopItems ", item, " is not shown: ", e.what()));
        }
    }
    WireButtons();
}

// Runs after the slots are created, so that their buttons get a listener too. The listener reads
// the object's name at the moment of the press, which matters because BuildShopItems renames a
// slot to the item it holds; a name captured here would soon be out of date.
void ShopPanel::WireButtons() {
    // The shop's own buttons report their names here; the back button belongs to the interface.
    for (Button* button : gameObject()->GetComponentsInChildren<Button>(true)) {
        SceneObject* object = button->gameObject();
        const bool back = shopBackButton && object == shopBackButton.get();
        Ref<ShopPanel> self(this);
        Ref<SceneObject> pressed(object);
        button->onClick.RemoveAllListeners();
        // The Refs are resolved at the press, so a press that arrives after the shop or the button
        // object is gone does nothing.
        button->onClick.AddListener([self, pressed, back] {
            ShopPanel* shop = self.get();
            SceneObject* o = pressed.get();
            if (!shop || !o) return;
            if (!back) shop->OnButton(o->name());
            else if (buttons) buttons->RunButton(o->name());
            else NotConnected("interfaceButton", o->name());
        });
    }
}

// --- opening -----------------------------------------------------------------------------------------

void ShopPanel::OnEnable() {
    // Start from nothing shown; the sequence brings the pieces in one after another. The done flag
    // is cleared first, so the back key has no effect until the opening has run through again.
    for (Transform* child : transform().children()) child->gameObject()->SetActive(false);
    sequenceDone_ = false;
    opening_ = StartSequence(OpenSequence());
}

void ShopPanel::OnDisable() {
    // A shop closed during its opening must not go on revealing pieces and selecting items.
    // Show(0) hides the preview model, and the next opening picks one again through SelectItem.
    StopSequence(opening_);
    if (ShopPreview* p = preview ? preview->GetComponent<ShopPreview>() : nullptr) p->Show(0);
}

Sequence ShopPanel::OpenSequence() {
    // Real time: the shop is a menu and must open the same way whatever the game speed was left at.
    Log::Info(kLog, "ShopPanelSequence started!");
    SetShown(background, true);
    SetShown(header, true);
    co_await RealSeconds(kStep);
    SetShown(shopPanel, true);
    // The slots must hold the tab's items before SelectItem can find one. Tab and item are the
    // ones last in use, so reopening the shop returns to them.
    BuildShopItems();
    SelectItem(currentItem);
    SetShown(modelPanel, true);
    SetShown(topUI, true);
    co_await RealSeconds(kStep);
    SetShown(information, true);
    co_await RealSeconds(kStep);
    SetShown(cash, true);
    co_await RealSeconds(kStep);
    SetShown(shopBackButton, true);
    sequenceDone_ = true;
    Log::Info(kLog, "ShopPanelSequence done!");
}

// --- slots -------------------------------------------------------------------------------------------

const std::vector<std::string>& ShopPanel::CurrentList() const {
    switch (currentType) {
        case ShopType::ShopProp: return propDataList;
        case ShopType::ShopSkin: return skinDataList;
        case ShopType::ShopWeapon: break;
    }
    return weaponDataList;
}

// An empty result means there is nothing to mark: the weapon tab has no equipped item here, and
// without the archive the choice is unknown.
std::string ShopPanel::EquippedForTab() const {
    if (currentType == ShopType::ShopWeapon || !ArchiveData::HasInstance()) return "";
    ArchiveData& archive = ArchiveData::GetInstance();
    return currentType == ShopType::ShopSkin ? archive.GetFirstCharacterName() : archive.GetFirstVelchile();
}

void ShopPanel::RefreshSlotMarkers(ShopItemIndex& aSlot) {
    const std::string equipped = EquippedForTab();
    ShowChild(*aSlot.gameObject(), "equiped", !equipped.empty() && equipped == aSlot.name);
}

// Refills the pooled slots from the open tab's list and rereads price, bought and equipped state,
// so it is called after a purchase, an equip or a tab change. All slots are hidden first because a
// shorter list leaves the later ones unused.
void ShopPanel::BuildShopItems() {
    for (const Ref<ShopItemIndex>& slot : shopItems)
        if (slot) slot->gameObject()->SetActive(false);
    const std::vector<std::string>& list = CurrentList();
    int shown = 0;  // hidden slots take no place in the row
    // k follows the list, while shown counts only the slots on display. With three items of which
    // the second is not listed, the slots get moveIndex 1, 2 and 3, but the first and third are
    // placed at positions 0 and 1, leaving no gap.
    for (size_t k = 0; k < list.size() && k < shopItems.size(); ++k) {
        ShopItemIndex* slot = shopItems[k].get();
        if (!slot) continue;
        const std::string& item = list[k];
        SceneObject& object = *slot->gameObject();
        slot->name = item;
        slot->moveIndex = static_cast<int32_t>(k) + 1;
        slot->isActive = ShopItemManager::IsActive(item);
        const bool bought = ShopItemManager::IsBought(item);
        if (Transform* icon = object.transform().Find("icon"))
            if (Image* image = icon->gameObject()->GetComponent<Image>())
                image->SetSprite(ShopItemManager::IconPath(item), "");
        if (Transform* price = object.transform().Find("Price"))
            if (Text* text = price->gameObject()->GetComponent<Text>())
                text->text = bought                               ? ""
                             : ShopItemManager::Price(item) == 0 ? XLocalization::Get("FreeText")
                                                                 : "$" + ShopItemManager::PriceAsString(item);
        ShowChild(object, "Check", bought);
        ShowChild(object, "New", ShopItemManager::CanAfford(item) && !bought);
        RefreshSlotMarkers(*slot);
        object.SetName(item);
        object.SetActive(slot->isActive);
        if (slot->isActive) PlaceSlot(object, shown++);
    }
    SizeGrid(shown);
    if (list.size() > shopItems.size())
        Log::Warning(kLog, Str(list.size(), " items for ", shopItems.size(), " slots; the rest are not shown"));
    if (ScrollView* view = scrollView ? scrollView->GetComponent<ScrollView>() : nullptr)
        view->horizontal = currentType != ShopType::ShopSkin;
}

// Clears the highlight of every slot and sets it on the one that holds the item, then updates the
// information box and remembers the choice. For a name outside the catalogue the box and
// currentItem keep the previous item.
void ShopPanel::SelectItem(const std::string& anItem) {
    for (const Ref<ShopItemIndex>& ref : shopItems) {
        ShopItemIndex* slot = ref.get();
        if (!slot) continue;
        SceneObject& object = *slot->gameObject();
        ShowChild(object, "Selector", false);
        object.transform().SetLocalScale({1, 1, 1});
        // Unused slots keep the item name of an earlier, longer tab, so the name alone is not
        // enough; the slot must also be switched on.
        if (slot->name != anItem || !object.activeSelf()) continue;
        object.transform().SetLocalScale({1.1f, 1.1f, 1.1f});
        ShowChild(object, "Selector", true);
        ShowChild(object, "New", false);
        RefreshSlotMarkers(*slot);
    }
    if (!ShopItemManager::IsCatalogueItem(anItem)) {
        Log::Warning(kLog, Str("SelectItem(", anItem, "): not a shop item"));
        return;
    }
    UpdateInformation(anItem);
    PlaySound("Interface/Equip");
    currentItem = anItem;
}

// --- information box ---------------------------------------------------------------------------------

void ShopPanel::UpdateInformation(const std::string& anItem) {
    informationShopItem = anItem;
    SetText(informationHeader, XLocalization::Get(anItem + "HeaderText"));
    SetText(informationDescription, XLocalization::Get(anItem + "DescriptionText"));
    SetText(buyButtonText, XLocalization::Get("BuyText") + " " + ShopItemManager::PriceAsString(anItem));
    // The look the hero wears is his, even the free one never bought: it offers no purchase.
    bool worn = false;
    if (ArchiveData::HasInstance() && ShopItemManager::TypeNum(anItem) == ShopItemManager::kSkin)
        worn = ArchiveData::GetInstance().GetFirstCharacterName() == anItem;
    const bool bought = worn || ShopItemManager::IsBought(anItem);
    // Not bought shows only the buy button, bought but not equippable shows only the owned mark,
    // and an equippable prop or skin shows either the equip button or the already equipped one.
    if (!bought) {
        SetShown(buyButton, true);
        SetShown(owned, false);
        SetShown(equipBtn, false);
        SetShown(hasEquipBtn, false);
    } else if (!ShopItemManager::IsEquip(anItem)) {
        SetShown(buyButton, false);
        SetShown(owned, true);
        SetShown(equipBtn, false);
        SetShown(hasEquipBtn, false);
    } else {
        SetShown(buyButton, false);
        SetShown(owned, false);
        const int32_t type = ShopItemManager::TypeNum(anItem);
        if (type != ShopItemManager::kWeapon && ArchiveData::HasInstance()) {
            ArchiveData& archive = ArchiveData::GetInstance();
            const std::string equipped =
                type == ShopItemManager::kProp ? archive.GetFirstVelchile() : archive.GetFirstCharacterName();
            SetShown(hasEquipBtn, equipped == anItem);
            SetShown(equipBtn, equipped != anItem);
        }
    }
    if (ShopPreview* p = preview ? preview->GetComponent<ShopPreview>() : nullptr)
        p->Show(ShopItemManager::ItemNumber(anItem));
}

// --- buttons -----------------------------------------------------------------------------------------

void ShopPanel::OnButton(const std::string& aName) {
    if (aName == "BuyButton") {
        // A copy, because SelectItem below writes both fields it may come from.
        const std::string item = informationShopItem.empty() ? currentItem : informationShopItem;
        if (ShopItemManager::Buy(item)) {
            PlaySound("Interface/Buy");
            // The purchase changes what the slots show, so they are refilled before the item is
            // selected again. An equippable item is put on at once; Equip then refills and selects
            // a second time.
            BuildShopItems();
            SelectItem(item);
            if (Equippable(item)) Equip();
        } else {
            PlaySound("Interface/Unavailable");
            if (tips) tips->ShowTips("NotEnoughCashText");
            else NotConnected("showTips", "NotEnoughCashText");
        }
    } else if (aName == "Equip") {
        Equip();
    } else if (aName == "topItem1") {
        SwitchTab(ShopType::ShopWeapon);
    } else if (aName == "topItem2") {
        SwitchTab(ShopType::ShopProp);
    } else if (aName == "topItem3") {
        SwitchTab(ShopType::ShopSkin);
    } else if (ShopItemManager::IsCatalogueItem(aName)) {
        SelectItem(aName);
    } else {
        Log::Warning(kLog, Str("OnButton(", aName, "): not a shop button or item"));
    }
}

// Puts on the item in the information box. A skin goes to the archive and the menu hero, a prop
// only to the archive, a weapon only to the showcase link.
void ShopPanel::Equip() {
    const std::string item = informationShopItem.empty() ? currentItem : informationShopItem;
    // Only what is owned can be worn; a stale box must not equip an unpaid item.
    if (!ShopItemManager::IsBought(item) || !Equippable(item)) {
        Log::Warning(kLog, Str("Equip: ", item, " is not owned or cannot be equipped"));
        return;
    }
    // By the item's own type: it decides where the choice is kept, whichever tab is open.
    const int32_t type = ShopItemManager::TypeNum(item);
    if (type == ShopItemManager::kSkin) {
        if (ArchiveData::HasInstance()) ArchiveData::GetInstance().SetFirstCharacterName(item);
        CallLink(changeMenuHero, "changeMenuHero", item);
    } else if (type == ShopItemManager::kProp) {
        if (ArchiveData::HasInstance()) ArchiveData::GetInstance().SetFirstVelchile(item);
    } else {
        CallLink(changeShowcaseWeapon, "changeShowcaseWeapon", item);
    }
    BuildShopItems();
    SelectItem(item);
}

// The tab is set first because BuildShopItems reads it, and the slots are refilled before the
// first one on show is chosen.
void ShopPanel::SwitchTab(ShopType aType) {
    currentType = aType;
    SetShown(titleEffect1, aType == ShopType::ShopWeapon);
    SetShown(titleEffect2, aType == ShopType::ShopProp);
    SetShown(titleEffect3, aType == ShopType::ShopSkin);
    SetShown(light, aType != ShopType::ShopSkin);
    BuildShopItems();
    // The offset scrolled to in the previous tab may lie beyond the end of a shorter list, so the
    // row starts from its beginning again.
    if (ScrollView* view = scrollView ? scrollView->GetComponent<ScrollView>() : nullptr) view->contentOffset = {0, 0};
    // The first slot on show: an unlisted item cannot be chosen.
    for (const Ref<ShopItemIndex>& slot : shopItems)
        if (slot && slot->isActive && slot->gameObject()->activeSelf()) {
            SelectItem(slot->name);
            break;
        }
}

// --- every frame -------------------------------------------------------------------------------------

void ShopPanel::UpdateArrows(float x) {
    if (currentType == ShopType::ShopSkin) {
        SetShown(leftArrow, false);
        SetShown(rightArrow, false);
        return;
    }
    // x is 0 at the start of the row and falls as it scrolls. Both tests run, and the second has
    // the last word on the right arrow: at -200 it is hidden and shown again in the same call, so
    // it ends up hidden only from -350 down. At 0 the left arrow is off and the right one on.
    if (x < 0) {
        SetShown(leftArrow, true);
        if (x <= -160) SetShown(rightArrow, false);
    }
    if (x > -350) {
        if (x >= 0) SetShown(leftArrow, false);
        SetShown(rightArrow, true);
    }
}

void ShopPanel::Update() {
    const ScrollView* view = scrollView ? scrollView->GetComponent<ScrollView>() : nullptr;
    // The minus sign turns the view's offset into the falling x that UpdateArrows expects. Without
    // a view x is 0, which gives the arrows of the start position.
    UpdateArrows(view ? -view->contentOffset.x : 0.0f);
    InputSystem* input = world().GetSystem<InputSystem>();
    // The release of the key counts, not the press, and only once the opening has finished.
    if (input && sequenceDone_ &&
        (input->raw().GetKeyUp(KeyCode::Back) || input->raw().GetKeyUp(KeyCode::Escape))) {
        if (buttons) buttons->RunButton("ShopBackButton");
        else NotConnected("interfaceButton", "ShopBackButton");
    }
}

// --- helpers -----------------------------------------------------------------------------------------

void ShopPanel::PlaceSlot(SceneObject& aSlot, int k) {
    // Columns of `slotRows`, filled top to bottom, so the row grows sideways and scrolls.
    RectTransform* rect = aSlot.GetComponent<RectTransform>();
    if (!rect) return;
    // A slotRows of 0 would divide by zero below, so at least one row is used; SizeGrid clamps the
    // same way.
    const int rows = std::max(1, slotRows);
    rect->anchorMin = rect->anchorMax = {0, 0};
    const int column = k / rows;
    const int row = k % rows;
    // The half step aims at the middle of the cell, after a margin of 8. With 2 rows and a spacing
    // of 150 by 165, k = 3 gives column 1 and row 1, so the position is (233, 255.5).
    rect->anchoredPosition = {slotSpacing.x * (static_cast<float>(column) + 0.5f) + 8.0f,
                              slotSpacing.y * (static_cast<float>(row) + 0.5f) + 8.0f};
}

void ShopPanel::SizeGrid(int aCount) {
    RectTransform* rect = contentGrid ? contentGrid->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const int rows = std::max(1, slotRows);
    // Rounds up, so a part-filled column counts in full: 5 slots in 2 rows give (5 + 1) / 2 = 3
    // columns and a width of 150 * 3 + 16 = 466. The 16 is PlaceSlot's margin of 8 on both sides.
    const int columns = (aCount + rows - 1) / rows;
    rect->sizeDelta.x = slotSpacing.x * static_cast<float>(columns) + 16.0f;
}

// --- shown state, texts and sounds ------------------------------------------------------------------

void ShopPanel::SetShown(Ref<SceneObject>& anObject, bool aShown) {
    if (anObject) anObject->SetActive(aShown);
}

// The object's own Text wins; otherwise one found among its descendants is used, so a bare label
// and a button can both be passed.
void ShopPanel::SetText(Ref<SceneObject>& anObject, const std::string& aText) {
    if (!anObject) return;
    if (Text* text = anObject->GetComponent<Text>()) text->text = aText;
    else if (Text* inner = anObject->GetComponentInChildren<Text>(true)) inner->text = aText;
}

void ShopPanel::PlaySound(const std::string& aName) {
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
    else Log::Info(kLog, Str("No audio manager to play ", aName));
}

// An unset link costs only a warning, and the caller carries on with its remaining steps.
void ShopPanel::CallLink(const std::function<void(const std::string&)>& aLink, const char* aWhat, const std::string& anArgument) {
    if (aLink) aLink(anArgument);
    else NotConnected(aWhat, anArgument);
}

void ShopPanel::NotConnected(const char* aWhat, const std::string& anArgument) {
    Log::Warning(kLog, Str(aWhat, " is not connected; \"", anArgument, "\" goes nowhere"));
}

}  // namespace rv
