#pragma once
// The shop screen: three tabs of item slots, an information box with a buy or equip button, the
// stock counters and a 3D preview of the selected item. Buying goes through ShopItemManager and
// the economy; this screen only shows the result.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class ButtonCommands;
class TipDisplay;

class FieldTable;
class ShopItemIndex;
class ShopPreview;

class ShopPanel : public Component {
public:
    enum class ShopType { ShopWeapon = 0, ShopProp = 1, ShopSkin = 2 };

    static void DescribeFields(FieldTable& f);

    // --- links to the menus (connected at boot); an unset link is logged once when needed ----
    // The menu hero wears this skin item / shows this weapon item.
    static inline std::function<void(const std::string&)> changeMenuHero;
    static inline std::function<void(const std::string&)> changeShowcaseWeapon;
    // The interface's tip (a localization key or a text).
    static inline TipDisplay* tips = nullptr;
    // The interface's command table, for the shop's own back button ("ShopBackButton").
    static inline ButtonCommands* buttons = nullptr;

    ShopType currentType = ShopType::ShopWeapon;
    std::string currentItem = "ShopItem12";
    int32_t creatCloneNum = 15;
    std::string itemTemplate = "UI/ShopItemSlot";
    Vector2 slotSpacing{150.0f, 165.0f};
    int32_t slotRows = 2;
    std::vector<Ref<ShopItemIndex>> shopItems;
    std::vector<std::string> weaponDataList;
    std::vector<std::string> propDataList;
    std::vector<std::string> skinDataList;
    std::string informationShopItem;

    Ref<SceneObject> background, header, shopPanel, topUI, information, informationHeader, informationDescription;
    Ref<SceneObject> buyButton, buyButtonText, owned, equipBtn, hasEquipBtn, cash, modelPanel, contentGrid, scrollView;
    Ref<SceneObject> leftArrow, rightArrow, light, shopBackButton;
    Ref<SceneObject> titleEffect1, titleEffect2, titleEffect3;  // the three tab highlights
    Ref<SceneObject> preview;  // the object carrying the ShopPreview (modelList lives there)

    bool sequenceDone() const { return sequenceDone_; }

    // The shop's buttons ("BuyButton", "Equip", "topItem1" .. "topItem3"); any other name is
    // taken as a tapped slot's item.
    void OnButton(const std::string& aName);
    void BuildShopItems();
    void SelectItem(const std::string& anItem);
    void UpdateInformation(const std::string& anItem);
    void SwitchTab(ShopType aType);
    const std::vector<std::string>& CurrentList() const;
    // The equipped skin or prop for the current tab; "" on the weapon tab.
    std::string EquippedForTab() const;
    // Scroll arrows from the grid's horizontal offset (x <= 0 as the content moves left).
    void UpdateArrows(float anOffsetX);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Sequence OpenSequence();
    void Equip();
    void WireButtons();
    void SetShown(Ref<SceneObject>& anObject, bool aShown);
    void SetText(Ref<SceneObject>& anObject, const std::string& aText);
    void RefreshSlotMarkers(ShopItemIndex& aSlot);
    void PlaceSlot(SceneObject& aSlot, int aPosition);
    void SizeGrid(int aCount);
    void PlaySound(const std::string& aName);
    static void CallLink(const std::function<void(const std::string&)>& aLink, const char* aWhat, const std::string& anArgument);
    static void NotConnected(const char* aWhat, const std::string& anArgument);
    SequenceHandle opening_{};
    bool sequenceDone_ = false;
};

}  // namespace rv
