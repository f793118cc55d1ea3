/*
 * Turns gadget names into enum values and objects, and looks names up among the hero's gadgets.
 * Name and Parse share one table, while Create has its own list of names, so a new kind has to be
 * entered in both.
 */
#include "characters/GadgetManager.h"

#include <array>

#include "characters/GadgetCashForKills.h"
#include "characters/GadgetMagnet.h"
#include "characters/GadgetPigeon.h"
#include "characters/GadgetRabbitsFoot.h"
#include "characters/GadgetRapidFire.h"
#include "characters/GadgetTimeFreeze.h"
#include "characters/Ravozi.h"
#include "core/Scripts.h"

namespace rv {
namespace {
// The position is the enum value, so the order must match GADGETS: index 2 is Magnet.
constexpr std::array<const char*, 5> kNames = {"TimeFreeze", "Pigeon", "Magnet", "CashForKills", "RapidFire"};
}

std::string GadgetManager::Name(GADGETS aGadget) { return kNames.at(static_cast<size_t>(aGadget)); }

// On failure `out` keeps its old value. "RabbitsFoot" fails here although Create makes it, since
// it has no enum member.
bool GadgetManager::Parse(const std::string& aName, GADGETS& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (aName == kNames[i]) {
            out = static_cast<GADGETS>(i);
            return true;
        }
    return false;
}

std::unique_ptr<Gadget> GadgetManager::Create(const std::string& aName) {
    if (aName == "TimeFreeze") return std::make_unique<GadgetTimeFreeze>();
    if (aName == "Pigeon") return std::make_unique<GadgetPigeon>();
    if (aName == "Magnet") return std::make_unique<GadgetMagnet>();
    if (aName == "CashForKills") return std::make_unique<GadgetCashForKills>();
    if (aName == "RapidFire") return std::make_unique<GadgetRapidFire>();
    if (aName == "RabbitsFoot") return std::make_unique<GadgetRabbitsFoot>();
    return nullptr;
}

bool GadgetManager::GadgetOwned(const std::string& aGadgetname) {
    auto* hero = Ravozi::Current();
    if (!hero) return false;
    for (const auto& g : hero->gadgets)
        if (g->type == aGadgetname) return true;
    return false;
}

}  // namespace rv
