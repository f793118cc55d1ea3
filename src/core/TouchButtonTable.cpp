/*
 * Keeps one fixed table from touch button names to virtual buttons, with a lookup by name and a
 * list of the distinct virtual buttons derived from it. Both lists are function-local statics,
 * filled on first use and then unchanged, so the pointers and references handed out stay valid
 * while the program runs.
 */
#include "core/TouchButtonTable.h"

#include <algorithm>
#include <cstring>

namespace rv {

const std::vector<TouchButtonTable::Entry>& TouchButtonTable::Entries() {
    using C = OnClick;
    // Several touch buttons may drive one virtual button; three rows share "Fire2".
    static const std::vector<Entry> entries = {
        {"PrimaryFireButton", "Fire1", true, true, C::Release},
        {"Weapon", "Fire1", true, true, C::Release},
        {"SecondaryFireButton", "Fire2", true, true, C::Release},
        {"Explosive", "Fire2", true, true, C::Release},
        // Boost stays on when the thumb slides off, so a driver can steer with the same thumb.
        {"AddSpeedButton", "Fire2", true, false, C::Release},
        {"JumpButton", "Jump", true, true, C::Release},
        {"DriftButton", "Jump", true, true, C::Release},
        {"CrouchButton", "Crouch", true, true, C::Release},
        {"HammerTimeButton", "HammerTime", true, true, C::Release},
        {"GrendaBuyButton", "GrendaBuy", true, true, C::Nothing},
        {"VehicleEnter", "Use", false, false, C::Press},
        {"VehicleExit", "Use", false, false, C::Press},
        {"CycleWeaponButton", "NextPrimaryWeapon", false, false, C::Press},
    };
    return entries;
}

const TouchButtonTable::Entry* TouchButtonTable::Find(std::string_view aTouchButton) {
    for (const Entry& e : Entries())
        if (aTouchButton == e.touchButton) return &e;
    return nullptr;
}

const std::vector<const char*>& TouchButtonTable::VirtualButtons() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        // Keeps the first appearance of each name, which turns the 13 rows into 8 names. strcmp
        // compares the text because equal literals need not share an address.
        for (const Entry& e : Entries())
            if (std::none_of(out.begin(), out.end(), [&](const char* n) { return std::strcmp(n, e.virtualButton) == 0; }))
                out.push_back(e.virtualButton);
        return out;
    }();
    return names;
}

}  // namespace rv
