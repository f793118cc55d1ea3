/*
 * Sells the catalogue items and hands the owned ones to the hero. Prices, names and flags are read
 * from the "ShopItems" section of the shared data, and ownership is a list of item names in
 * GameData::boughtShopItems. Buy does not take the cash itself: it sends a money event and checks
 * that GameData::cash fell by the price, so an economy must be listening on the same bus.
 * CheckCatalogue tests the content against the limits the other methods count on.
 */
#include "progress/ShopItemManager.h"

#include <algorithm>
#include <charconv>

#include "core/BattleMode.h"
#include "platform/scene/Component.h"
#include "progress/ShopItemHolder.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"

namespace rv {

namespace {

constexpr const char* kLog = "ShopItems";
constexpr std::string_view kPrefix = "ShopItem";

// Missing shared data is raised as EntryError, the same type DisplayName catches to fall back to
// the item's own name.
const Dictionary& Entry(const std::string& item) {
    if (!Data::Shared) throw EntryError("The shared data is not loaded; no shop item " + item);
    return *Data::Shared->Get("ShopItems").d()->Get(item).d();
}

int32_t IntOf(const std::string& item, const char* key) { return Entry(item).Get(key).i(); }

bool Owned(const std::string& item) {
    const auto& owned = GameData::boughtShopItems;
    return std::find(owned.begin(), owned.end(), item) != owned.end();
}

}  // namespace

std::string ShopItemManager::ItemName(int anItemNumber) { return std::string(kPrefix) + std::to_string(anItemNumber); }

// Accepts just the spelling ItemName produces, so one item cannot appear under two names.
// "ShopItem7" gives 7, while "ShopItem", "ShopItem07" and "ShopItem7x" give 0.
int ShopItemManager::ItemNumber(std::string_view anItem) {
    if (anItem.substr(0, kPrefix.size()) != kPrefix) return 0;
    std::string_view digits = anItem.substr(kPrefix.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // position is what rejects "7x".
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    // from_chars also reads a minus sign: "ShopItem-5" gets this far as -5 and is turned away by
    // the lower bound.
    return n >= 1 && n <= kItemCount ? n : 0;
}

// Not a plain query: it first adds the always-owned item to the list if it is missing, and
// InitializeShopItems calls it for that effect alone.
bool ShopItemManager::IsBought(const std::string& item) {
    std::vector<std::string>& owned = GameData::boughtShopItems;
    if (std::find(owned.begin(), owned.end(), kAlwaysOwned) == owned.end()) owned.emplace_back(kAlwaysOwned);
    // Packs are used up and bought again, so they never count as bought, even though Buy enters
    // their names in the list.
    if (item == kGrenadePack || item == kMedicalKitPack) return false;
    return Owned(item);
}

int32_t ShopItemManager::Price(const std::string& item) {
    const int32_t price = IntOf(item, "CashPrice");
    if (price == 0) Log::Info(kLog, Str("Price for: ", item, " returned 0!"));
    return price;
}

std::string ShopItemManager::PriceAsString(const std::string& item) {
    return GenericFunctionsScript::AddSeparatorInInt(Price(item), ",");
}

bool ShopItemManager::CanAfford(const std::string& item) { return Price(item) <= GameData::cash; }

std::string ShopItemManager::DisplayName(const std::string& item) {
    try {
        return Entry(item).Get("Name").s();
    } catch (const EntryError&) {
        return item;
    }
}

// Refusals come first and change nothing. After them the item is entered, the charge is sent and
// checked, and a charge that did not arrive is undone. Without a `bus` the game's shared event
// manager is used.
bool ShopItemManager::Buy(const std::string& item, EventManager* bus) {
    if (!IsCatalogueItem(item)) {
        Log::Warning(kLog, Str("NOT bought. ", item, " is not sold in the shop."));
        return false;
    }
    if (IsBought(item)) {
        Log::Info(kLog, Str("NOT bought. You already own ", item, "!"));
        return false;
    }
    const int32_t price = Price(item);
    if (!CanAfford(item)) {
        Log::Info(kLog, Str("NOT bought. ", item, " Price is: ", price, ". You own: ", GameData::cash));
        return false;
    }
    if ((item == kGrenadePack || item == kMedicalKitPack) && !ArchiveData::HasInstance()) {
        // The pack's contents live in the preference store; charging without it would sell nothing.
        Log::Error(kLog, Str("NOT bought. ", item, ": no preference store to keep the pack in."));
        return false;
    }
    EventManager& events = bus ? *bus : EventDispatcher::GetInstance().GetEventManagerInstance();
    // Owned before the charge, so the save that follows the charge keeps the item.
    const bool added = !Owned(item);
    // A pack bought before is already in the list and is not entered twice. `added` remembers
    // this, so undoing a failed purchase does not remove an older entry.
    if (added) GameData::boughtShopItems.push_back(item);
    // With 500 cash and a price of 120, the listeners must leave exactly 380 by the time
    // TriggerEvent returns. Any other amount counts as a failed charge, and the cash is put back
    // to 500.
    const int32_t cashBefore = GameData::cash;
    events.TriggerEvent(EventStringEnum::OnMoneyNumChanged, -price);
    if (GameData::cash != cashBefore - price) {
        // Nobody applied the charge: handing the item out anyway would be a free, unsaved purchase.
        if (added) GameData::boughtShopItems.pop_back();
        GameData::cash = cashBefore;
        Log::Error(kLog, Str("NOT bought. ", item, ": the charge of ", price, " was not applied (no economy listens)."));
        return false;
    }
    // A free item moves no cash, so the economy saves nothing for it: the new ownership is saved here.
    if (price == 0 && ArchiveData::HasInstance()) UserData::Save(true);
    // Sent only once the charge has held, so a failed purchase adds no grenades or medical kits.
    if (item == kGrenadePack) events.TriggerEvent(EventStringEnum::OnGrendaNumChanged, kPackSize);
    if (item == kMedicalKitPack) events.TriggerEvent(EventStringEnum::OnHealthNumChanged, kPackSize);
    Log::Info(kLog, Str("Bought: ", item, ". Congratualations on your new purchase."));
    return true;
}

// Despite the key's name this is a type from 0 to 2, not a yes or no; CheckCatalogue limits how
// many active items share one type.
int32_t ShopItemManager::TypeNum(const std::string& item) { return IntOf(item, "IsGun"); }

bool ShopItemManager::IsActive(const std::string& item) { return IntOf(item, "IsActive") == 1; }

bool ShopItemManager::IsEquip(const std::string& item) { return IntOf(item, "IsEquip") == 1; }

void ShopItemManager::InitializeShopItems() {
    IsBought(kAlwaysOwned);  // a profile always holds the first item
    auto* hero = dynamic_cast<ShopItemHolder*>(Scripts::hammer.get());
    if (!hero) {
        Log::Error(kLog, "InitializeShopItems() without a hero: no owned item applied");
        return;
    }
    const bool battle = BattleMode::Active();
    // The hero receives items from this copy, so a change to the owned list during a grant cannot
    // invalidate the loop.
    const std::vector<std::string> owned = GameData::boughtShopItems;  // granting must not disturb the walk
    for (const std::string& item : owned) {
        const int n = ItemNumber(item);
        if (item == kAlwaysOwned) {
            // In battle mode the jetpack is held back, while owned weapons are still granted.
            if (!battle) hero->GrantJetpack();
        } else if (n >= 12 && n <= 20) {
            // Items 12 to 20 are weapons 1 to 9 of the weapon table: ShopItem12 grants weapon 1
            // and ShopItem20 weapon 9. Other items are skipped, as are unknown names, whose number
            // is 0.
            hero->GrantWeapon(n - 11);
        }
    }
}

// Collects faults instead of stopping at the first. Unknown keys are looked for first, then each
// catalogue number is checked for its entry and values.
void ShopItemManager::CheckCatalogue(const Dictionary& shared, std::string_view name, std::vector<std::string>& faults) {
    const DicEntry* section = shared.Find("ShopItems");
    if (!section || section->type != EntryType::DICT) return;  // reported as a missing section
    const std::string where = Str(name, " section ShopItems");
    for (const auto& [key, value] : *section->d())
        if (!IsCatalogueItem(key))
            faults.push_back(Str(where, ": \"", key, "\" is outside the catalogue ShopItem1 .. ShopItem", kItemCount,
                                 " and would never be listed or sold"));
    int listed[3] = {0, 0, 0};
    for (int n = 1; n <= kItemCount; ++n) {
        const std::string item = ItemName(n);
        const DicEntry* entry = section->d()->Find(item);
        if (!entry || entry->type != EntryType::DICT) {
            faults.push_back(Str(where, ": missing item \"", item, "\" (DICT)"));
            continue;
        }
        const Dictionary& d = *entry->d();
        // Returns -1 for a missing or mistyped value, which the tests below treat as no value, so
        // one fault is not reported twice. A number outside its range is reported but returned
        // unchanged.
        auto integer = [&](const char* key, int low, int high) -> int {
            const DicEntry* v = d.Find(key);
            if (!v || v->type != EntryType::INT) {
                faults.push_back(Str(where, " item ", item, ": \"", key, "\" must be an INT"));
                return -1;
            }
            if (v->i() < low || v->i() > high)
                faults.push_back(Str(where, " item ", item, ": \"", key, "\" is ", v->i(), ", outside ", low, " .. ", high));
            return v->i();
        };
        integer("CashPrice", 0, 1'000'000'000);
        const int type = integer("IsGun", 0, 2);
        const int active = integer("IsActive", 0, 1);
        const int equip = integer("IsEquip", 0, 1);
        const DicEntry* display = d.Find("Name");
        if (!display || display->type != EntryType::STRING)
            faults.push_back(Str(where, " item ", item, ": \"Name\" must be a STRING"));
        if ((item == kGrenadePack || item == kMedicalKitPack) && equip == 1)
            faults.push_back(Str(where, " item ", item, ": a pack cannot be equipped"));
        // The range is tested again because `integer` hands back bad values too: an IsGun of 5
        // would index past the three counters.
        if (type >= 0 && type <= 2 && active == 1) ++listed[type];
    }
    for (int type = 0; type < 3; ++type)
        if (listed[type] > kSlotsPerTab)
            faults.push_back(Str(where, ": ", listed[type], " listed items of type ", type, "; a tab shows at most ", kSlotsPerTab));
}

}  // namespace rv
