#pragma once
// Reads a vehicle kind's record from its settings section ("CarSettings", "TankSettings", ...),
// entry = the vehicle's typeSetting. A missing entry is logged with the vehicle's name and the
// record keeps its defaults.
#include <string>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GenericFunctionsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"

namespace rv {

class KindSettings {
public:
    KindSettings() = delete;

    template <typename Record>
    static bool Read(const char* aSection, const std::string& anEntry, const std::string& anOwner, Record& aRecord) {
        if (Data::Shared && Data::Shared->ContainsKey(aSection) && Data::Shared->Get(aSection).d()->ContainsKey(anEntry)) {
            GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get(aSection).d()->Get(anEntry).d(), aRecord);
            return true;
        }
        Log::Error("Vehicle", Str(anOwner, ": no \"", aSection, "\" entry ", anEntry, "; it keeps the defaults"));
        return false;
    }
};

}  // namespace rv
