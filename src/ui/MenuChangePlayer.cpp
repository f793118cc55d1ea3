/*
 * Stands the hero preview on the menu stage and shows one of its models at a time. Awake collects
 * the models, moves the preview to the stage and shows the saved skin. Later changes go through
 * ChangePlayer, which turns a skin name into an index, and ShowPlayer, which swaps the model and
 * hands it a weapon. The index kept in nowIndex tells ResetRotation which model to turn.
 */
#include "ui/MenuChangePlayer.h"

#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"
#include "progress/ShopItemManager.h"
#include "ui/Change.h"

namespace rv {

RV_COMPONENT_KIND(MenuChangePlayer);

namespace {
constexpr const char* kLog = "MenuChangePlayer";
}

void MenuChangePlayer::DescribeFields(FieldTable& f) {
    f.Add("stageName", &MenuChangePlayer::stageName).Add("stagePosition", &MenuChangePlayer::stagePosition);
}

int MenuChangePlayer::SkinIndex(const std::string& aSkin) {
    // The position in this list is used as an index into playerList, so the models must stand in
    // the same order under the preview. The numbering skips one: "ShopItem29" gives -1.
    static const char* const skins[] = {"ShopItem25", "ShopItem26", "ShopItem27", "ShopItem28", "ShopItem30"};
    for (int i = 0; i < 5; ++i)
        if (aSkin == skins[i]) return i;
    return -1;
}

std::string MenuChangePlayer::PreviewWeapon() {
    std::string weapon = "DesertEagle";
    const DicEntry* items = Data::Shared ? Data::Shared->Find("ShopItems") : nullptr;
    if (!items || items->type != EntryType::DICT) return weapon;
    for (const std::string& item : GameData::boughtShopItems) {
        const DicEntry* entry = items->d()->Find(item);
        if (!entry || entry->type != EntryType::DICT) continue;
        const DicEntry* type = entry->d()->Find("IsGun");
        const DicEntry* name = entry->d()->Find("Name");
        // The loop does not stop at a match, so the last gun in the bought list wins: gun A, a
        // non-gun, then gun B ends with B.
        if (type && type->type == EntryType::INT && type->i() == 1 && name && name->type == EntryType::STRING)
            weapon = name->s();
    }
    return weapon;
}

void MenuChangePlayer::Awake() {
    Instance = Ref<MenuChangePlayer>(this);
    // Children without a Change are passed over and take no index.
    for (Transform* child : transform().children())
        if (child->gameObject()->GetComponent<Change>()) playerList.emplace_back(child->gameObject());
    if (playerList.size() != 5)
        Log::Warning(kLog, Str("The preview holds ", playerList.size(), " hero models instead of 5"));
    if (!stageName.empty()) {
        if (SceneObject* stage = world().Find(stageName)) {
            transform().SetParent(&stage->transform(), false);
            // Set after the new parent, because a local position is measured from it.
            transform().SetLocalPosition(stagePosition);
        } else {
            Log::Warning(kLog, "No \"" + stageName + "\" to stand on; the preview stays where it was made");
        }
    }
    std::string skin;
    if (ArchiveData::HasInstance()) {
        ArchiveData& archive = ArchiveData::GetInstance();
        skin = archive.GetFirstCharacterName();
        if (skin.empty()) {
            skin = kDefaultSkin;
            // An archive with no skin chosen gets the default stored, so that the saved skin
            // agrees with the model shown.
            archive.SetFirstCharacterName(skin);
        }
    } else {
        skin = kDefaultSkin;
    }
    const int index = SkinIndex(skin);
    // An unknown saved name falls back to the first model, and the archive keeps the name.
    ShowPlayer(index < 0 ? 0 : index);
    // Needs ShowPlayer first, which sets the index of the model to turn.
    ResetRotation();
}

void MenuChangePlayer::OnDestroy() {
    // A newer preview may have replaced this one, and its entry must stay.
    if (Instance.get() == this) Instance.reset();
}

void MenuChangePlayer::ChangePlayer(const std::string& aSkin) {
    const int index = SkinIndex(aSkin);
    if (index < 0) return;
    ShowPlayer(index);
}

void MenuChangePlayer::ShowPlayer(int anIndex) {
    // A bad index leaves both the current model and nowIndex as they were.
    if (anIndex < 0 || anIndex >= static_cast<int>(playerList.size())) {
        Log::Warning(kLog, Str("No hero model ", anIndex));
        return;
    }
    nowIndex = anIndex;
    for (Ref<SceneObject>& player : playerList)
        if (player) player->SetActive(false);
    SceneObject* shown = playerList[static_cast<size_t>(anIndex)].get();
    if (!shown) return;
    shown->SetActive(true);
    if (Change* change = shown->GetComponent<Change>())
        change->ShowWeapon(PreviewWeapon(), ShopItemManager::IsBought(ShopItemManager::kAlwaysOwned));
}

void MenuChangePlayer::ResetRotation() {
    if (nowIndex < 0 || nowIndex >= static_cast<int>(playerList.size())) return;
    if (SceneObject* shown = playerList[static_cast<size_t>(nowIndex)].get())
        shown->transform().SetLocalEulerAngles({0.0f, kMenuYaw, 0.0f});
}

}  // namespace rv
