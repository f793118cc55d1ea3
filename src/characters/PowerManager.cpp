/*
 * Turns the power name of a hero record into an enum value with Parse, and that value into a new
 * Power object with Create.
 */
#include "characters/PowerManager.h"

#include <array>

#include "characters/PowerFastMo.h"
#include "characters/PowerNone.h"
#include "characters/PowerSlowMo.h"
#include "characters/PowerSuperJump.h"

namespace rv {
namespace {
// Listed in enum order, because Parse casts the index: "SuperJump" at index 3 is
// POWERS::SuperJump.
constexpr std::array<const char*, 4> kNames = {"None", "FastMo", "SlowMo", "SuperJump"};
}

std::string PowerManager::Name(POWERS aPower) { return kNames.at(static_cast<size_t>(aPower)); }

bool PowerManager::Parse(const std::string& aName, POWERS& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (aName == kNames[i]) {
            out = static_cast<POWERS>(i);
            return true;
        }
    return false;
}

std::unique_ptr<Power> PowerManager::Create(POWERS aPower) {
    switch (aPower) {
        case POWERS::None: return std::make_unique<PowerNone>();
        case POWERS::FastMo: return std::make_unique<PowerFastMo>();
        case POWERS::SlowMo: return std::make_unique<PowerSlowMo>();
        case POWERS::SuperJump: return std::make_unique<PowerSuperJump>();
    }
    // Reached by a value outside the enum. Create thus never returns null, and Ravozi calls
    // Initialize on the result unchecked.
    return std::make_unique<PowerNone>();
}

}  // namespace rv
