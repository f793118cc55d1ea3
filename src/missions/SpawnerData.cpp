/*
 * Turns a "Spawners" content entry into a record. The field table covers the plain members; the
 * two enumerations are read separately, by name or number, and a wrong value throws instead of
 * falling back to the default.
 */
#include "missions/SpawnerData.h"

#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GenericFunctionsScript.h"
#include "platform/core/Str.h"

namespace rv {

void SpawnerData::DescribeFields(FieldTable& f) {
    f.Add("entry", &SpawnerData::entry)
        .Add("subType", &SpawnerData::subType)
        .Add("interval", &SpawnerData::interval)
        .Add("intervalTimer", &SpawnerData::intervalTimer)
        .Add("amount", &SpawnerData::amount)
        .Add("unlimitedAmount", &SpawnerData::unlimitedAmount)
        .Add("inRange", &SpawnerData::inRange)
        .Add("range", &SpawnerData::range)
        .Add("minMaxOffset", &SpawnerData::minMaxOffset);
}

namespace {

// The data texts name enumeration members; their numbers are accepted too.
template <typename Enum>
Enum ReadEnum(const Dictionary& anEntry, const char* aKey, Enum aDefault, const std::string& aName, int aCount,
              bool (*parse)(const std::string&, Enum&)) {
    const DicEntry* e = anEntry.Find(aKey);
    if (!e) return aDefault;
    Enum out = aDefault;
    if (e->type == EntryType::STRING && parse(e->s(), out)) return out;
    // A number must lie below the count: with aCount 3, 0 to 2 pass and 3 throws.
    if (e->type == EntryType::INT && e->i() >= 0 && e->i() < aCount) return static_cast<Enum>(e->i());
    throw EntryError(Str("Spawners entry ", aName, ": ", aKey, " is no member of its enumeration."));
}

}  // namespace

SpawnerData SpawnerData::FromEntry(const std::string& aName, const Dictionary& anEntry) {
    SpawnerData data;
    GenericFunctionsScript::ParseDictionaryToClass(anEntry, data);
    // The counts 3 and 5 must grow with the enumerations and their name tables.
    data.type = ReadEnum(anEntry, "type", data.type, aName, 3, &SpawnerManager::ParseType);
    data.rotation = ReadEnum(anEntry, "rotation", data.rotation, aName, 5, &SpawnerManager::ParseRotation);
    data.entry = aName;
    // Set after parsing, because it depends on the interval read: with interval 2, the first spawn
    // comes after 2 seconds in range.
    data.intervalTimer = data.interval;
    return data;
}

}  // namespace rv
