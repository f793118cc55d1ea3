#pragma once
// The gadget kinds the pick-ups name, their creation by name, and whether the hero carries one.
#include <memory>
#include <string>

namespace rv {

class Gadget;

class GadgetManager {
public:
    GadgetManager() = delete;

    enum class GADGETS { TimeFreeze = 0, Pigeon = 1, Magnet = 2, CashForKills = 3, RapidFire = 4 };

    static std::string Name(GADGETS aGadget);
    // "Pigeon" -> GADGETS::Pigeon; false for a name that is no member.
    static bool Parse(const std::string& aName, GADGETS& out);
    // A new gadget of that name ("RabbitsFoot" too), or null for a name that is none.
    static std::unique_ptr<Gadget> Create(const std::string& aName);
    static void Initialize() {}
    // Whether the hero carries a gadget of that name (active or not); false without a hero.
    static bool GadgetOwned(const std::string& aGadgetname);
};

}  // namespace rv
