/*
 * Translates between district kinds and their words by scanning one table in both directions, so a
 * new kind needs a row here to be parsed and named.
 */
#include "missions/city/CityDistrict.h"

#include <array>
#include <utility>

namespace rv {

namespace {
constexpr std::array<std::pair<const char*, CityDistrict::Kind>, 8> kKinds{{
    {"Residential", CityDistrict::Kind::Residential},
    {"Downtown", CityDistrict::Kind::Downtown},
    {"Harbour", CityDistrict::Kind::Harbour},
    {"Park", CityDistrict::Kind::Park},
    {"Military", CityDistrict::Kind::Military},
    {"Airfield", CityDistrict::Kind::Airfield},
    {"Water", CityDistrict::Kind::Water},
    {"Plaza", CityDistrict::Kind::Plaza},
}};
}  // namespace

// Matching is case-sensitive. The output is written only on a match, so an unknown word leaves the
// caller's kind unchanged.
bool CityDistrict::ParseKind(const std::string& word, Kind& out) {
    for (const auto& [name, kind] : kKinds)
        if (word == name) {
            out = kind;
            return true;
        }
    return false;
}

const char* CityDistrict::KindName(Kind kind) {
    for (const auto& [name, k] : kKinds)
        if (k == kind) return name;
    return "?";
}

}  // namespace rv
