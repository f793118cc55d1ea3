/*
 * Turns the bus's stock events into stored counts. The three amount listeners lead into Apply,
 * which reads the old count, clamps the new one, writes it, saves, shows a tip for a gain and then
 * calls the displays in turn. Cash lives in GameData and needs no store, while grenades and kits
 * go through ArchiveData, so each path checks that an instance exists before touching them. The
 * reset event takes the shorter way through Redisplay, which repeats the current counts without
 * changing them. TopUpGrenades and GrantItem are static and call no display.
 */
#include "progress/Economy.h"

#include <algorithm>
#include <limits>

#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/StorageSystem.h"
#include "core/ArchiveData.h"
#include "progress/TipDisplay.h"
#include "progress/UserData.h"

namespace rv {

namespace {

constexpr const char* kClass = "Economy";

// The sum arrives in 64 bits, so it cannot overflow before it is limited: 2147483000 + 1000
// becomes 2147483647, and 3 - 5 becomes 0.
int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

const char* StockName(Economy::Stock aStock) {
    switch (aStock) {
        case Economy::Stock::Cash: return "cash";
        case Economy::Stock::Grenades: return "grenades";
        case Economy::Stock::MedicalKits: return "medical kits";
    }
    return "?";
}

}  // namespace

// The handlers capture this object, so their ids are kept for the destructor to remove them with.
Economy::Economy(EventManager& bus) : bus_(bus) {
    money_ = bus_.AddEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, [this](int32_t a) { Apply(Stock::Cash, a); });
    grenades_ = bus_.AddEventListener<int32_t>(EventStringEnum::OnGrendaNumChanged, [this](int32_t a) { Apply(Stock::Grenades, a); });
    kits_ = bus_.AddEventListener<int32_t>(EventStringEnum::OnHealthNumChanged, [this](int32_t a) { Apply(Stock::MedicalKits, a); });
    reset_ = bus_.AddEventListener<>(EventStringEnum::OnMoneyResetChanged, [this] { Redisplay(); });
}

// Must undo every registration of the constructor, since a handler left on the bus would call into
// a destroyed object. The bus is held by reference and has to outlive this system.
Economy::~Economy() {
    bus_.RemoveEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, money_);
    bus_.RemoveEventListener<int32_t>(EventStringEnum::OnGrendaNumChanged, grenades_);
    bus_.RemoveEventListener<int32_t>(EventStringEnum::OnHealthNumChanged, kits_);
    bus_.RemoveEventListener<>(EventStringEnum::OnMoneyResetChanged, reset_);
}

int32_t Economy::Count(Stock aStock) {
    if (aStock == Stock::Cash) return GameData::cash;
    if (!ArchiveData::HasInstance()) return 0;
    ArchiveData& archive = ArchiveData::GetInstance();
    return aStock == Stock::Grenades ? archive.GetGrenadeNum() : archive.GetHealthNum();
}

// A stored 2 becomes 5, while a stored 8 stays 8. The write bypasses Apply, so no tip appears and
// no display is called.
int32_t Economy::TopUpGrenades() {
    if (!ArchiveData::HasInstance()) return 0;
    ArchiveData& archive = ArchiveData::GetInstance();
    const int32_t stored = archive.GetGrenadeNum();
    if (stored >= kLevelGrenades) return stored;
    archive.SetGrenadeNum(kLevelGrenades);
    Log::Info(kClass, Str("grenades ", stored, " -> ", kLevelGrenades, " (the start of a level)"));
    return kLevelGrenades;
}

Economy::Change Economy::Apply(Stock aStock, int32_t anAmount) {
    // Starts with `from` equal to `to`, so both early returns below report a stock that did not
    // move.
    Change change{aStock, Count(aStock), Count(aStock), anAmount};
    if (anAmount == 0) return change;
    if (aStock != Stock::Cash && !ArchiveData::HasInstance()) {
        // Without the store the change could not be kept; granting it for this run only would
        // vanish on the next start, so it is refused and said.
        Log::Error(kClass, Str("No preference store: ", anAmount, " ", StockName(aStock), " not applied"));
        change.amount = 0;
        return change;
    }
    const int32_t to = Clamped(static_cast<int64_t>(change.from) + anAmount);
    // A difference means the clamp took effect. With 3 grenades and an amount of -5, `to` is 0
    // while `amount` keeps the requested -5, so displays should use `from` and `to` for the real
    // movement.
    if (to != static_cast<int64_t>(change.from) + anAmount)
        Log::Warning(kClass, Str(StockName(aStock), " ", change.from, " + ", anAmount, " is out of range; kept at ", to));
    if (aStock == Stock::Cash) GameData::cash = to;
    else if (aStock == Stock::Grenades) ArchiveData::GetInstance().SetGrenadeNum(to);
    else ArchiveData::GetInstance().SetHealthNum(to);
    change.to = to;
    Log::Info(kClass, Str(StockName(aStock), " ", change.from, " -> ", to));

    // Only cash can reach the other branch, because the remaining stocks were refused above
    // without a store.
    if (ArchiveData::HasInstance()) UserData::Save(true);
    else Log::Error(kClass, "No preference store: the cash change lasts for this run only");

    if (anAmount > 0) {
        const std::string tip = TipText(aStock, anAmount);
        if (tips) tips->ShowTips(tip);
        else Log::Info(kClass, Str("Tip (no interface to show it): ", tip));
    }
    // Comes last, so a display that calls Count already reads the new value.
    Notify(change);
    return change;
}

bool Economy::GrantItem(const std::string& anItem, const std::string& aTip) {
    std::vector<std::string>& owned = GameData::boughtShopItems;
    if (anItem.empty() || std::find(owned.begin(), owned.end(), anItem) != owned.end()) return false;
    owned.push_back(anItem);
    Log::Info(kClass, "granted " + anItem);
    if (ArchiveData::HasInstance()) UserData::Save(false);
    else Log::Error(kClass, "No preference store: " + anItem + " is owned for this run only");
    if (tips) tips->ShowTips(aTip);
    else Log::Info(kClass, Str("Tip (no interface to show it): ", aTip));
    return true;
}

// Sends one notification per stock with equal ends and amount 0, which a display can tell apart
// from a real change.
void Economy::Redisplay() {
    for (Stock stock : {Stock::Cash, Stock::Grenades, Stock::MedicalKits}) {
        const int32_t now = Count(stock);
        Notify({stock, now, now, 0});
    }
}

// Ids count up from 1 and are not reused, so a late RemoveDisplay with an old id cannot hit a
// newer display.
Economy::DisplayId Economy::AddDisplay(Display aDisplay) {
    const DisplayId id = nextDisplay_++;
    displays_.emplace_back(id, std::move(aDisplay));
    return id;
}

void Economy::RemoveDisplay(DisplayId anId) {
    std::erase_if(displays_, [anId](const auto& d) { return d.first == anId; });
}

std::string Economy::TipText(Stock aStock, int32_t anAmount) {
    switch (aStock) {
        case Stock::Cash: return Str("+ ", anAmount, "!!!");
        case Stock::Grenades: return Str("+ ", anAmount, " Grenades!!!");
        case Stock::MedicalKits: return Str("+ ", anAmount, " Supplies!!!");
    }
    return "";
}

void Economy::Notify(const Change& aChange) {
    // A display may close (and remove itself) while it is told.
    const auto snapshot = displays_;
    // A display removed during this round is still called from the copy, so what it captured must
    // live until the round ends. One added during the round first hears the next change.
    for (const auto& [id, display] : snapshot) display(aChange);
}

// After the stored-progress accessors bind, so the first change can be saved.
RV_SYSTEM_KIND(Economy, SystemOrder::Storage + 2, [](World& world, const EngineConfig&) -> WorldSystem* {
    if (!world.GetSystem<StorageSystem>()) return nullptr;
    return world.AddSystem<Economy>(EventDispatcher::GetInstance().GetEventManagerInstance());
});

}  // namespace rv
