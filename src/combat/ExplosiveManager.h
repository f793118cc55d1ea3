#pragma once
// The hero's throwable kinds; the hero creates the class "Explosive" + member name.
#include <memory>
#include <string>

namespace rv {

class Explosive;

class ExplosiveManager {
public:
    ExplosiveManager() = delete;

    enum class EXPLOSIVES { Grenade = 0 };

    static std::string Name(EXPLOSIVES anExplosive);
    // "Grenade" -> EXPLOSIVES::Grenade; false for a name that is no member.
    static bool Parse(const std::string& aName, EXPLOSIVES& out);
    // A new "Explosive" + aName object, or null (logged) for a class that does not exist.
    static std::unique_ptr<Explosive> Create(const std::string& aName);
};

}  // namespace rv
