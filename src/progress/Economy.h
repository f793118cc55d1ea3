#pragma once
// The one place the player's stock (cash, grenades, medical kits) changes. It listens to the bus's
// stock events, applies and saves each change exactly once, then tells the open displays, which
// only show it. The shop, rewards, the lucky draw and video rewards all announce through the bus.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/scene/WorldSystem.h"

namespace rv {

class TipDisplay;

class Economy : public WorldSystem {
public:
    enum class Stock { Cash = 0, Grenades = 1, MedicalKits = 2 };

    // What a display is told: the stock moved from `from` to `to`. A redisplay (after a cloud
    // restore) has from == to and amount 0.
    struct Change {
        Stock stock = Stock::Cash;
        int32_t from = 0;
        int32_t to = 0;
        int32_t amount = 0;
    };
    using Display = std::function<void(const Change&)>;
    using DisplayId = uint64_t;

    // The tip the interface shows for a change ("+ 500!!!"); unset, the tip is only logged.
    static inline TipDisplay* tips = nullptr;

    explicit Economy(EventManager& bus);
    ~Economy() override;
    Economy(const Economy&) = delete;
    Economy& operator=(const Economy&) = delete;

    // The stock as stored now: cash from GameData, grenades and kits from the preference store.
    static int32_t Count(Stock aStock);
    // Every level starts with at least kLevelGrenades grenades: a smaller stored count is raised
    // to it and stored, so the shop, the menus and the HUD all show the grenades the hero really
    // carries. Returns the count; 0 without a preference store.
    static constexpr int32_t kLevelGrenades = 5;
    static int32_t TopUpGrenades();
    // Applies `anAmount` once (counts never go below 0), saves, and notifies every display.
    // Returns the change as applied; nothing happens for an amount of 0.
    Change Apply(Stock aStock, int32_t anAmount);
    // Adds a shop item to the owned items once, saves with a cloud upload and shows the tip
    // `aTip`. False (nothing saved) when the item is owned already or has no name.
    static bool GrantItem(const std::string& anItem, const std::string& aTip);
    // Tells every display to show the stored values again (no change, no save).
    void Redisplay();

    DisplayId AddDisplay(Display aDisplay);
    void RemoveDisplay(DisplayId anId);
    size_t displayCount() const { return displays_.size(); }

    static std::string TipText(Stock aStock, int32_t anAmount);

private:
    void Notify(const Change& aChange);

    EventManager& bus_;
    EventManager::ListenerId money_ = 0, grenades_ = 0, kits_ = 0, reset_ = 0;
    std::vector<std::pair<DisplayId, Display>> displays_;
    DisplayId nextDisplay_ = 1;
};

}  // namespace rv
