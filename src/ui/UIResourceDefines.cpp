/*
 * Translates between window types, their names and template paths by searching one constant table
 * from either side, so a new window needs its row there.
 */
#include "ui/UIResourceDefines.h"

#include <array>
#include <utility>

namespace rv {

namespace {

constexpr std::array<std::pair<UIType, std::string_view>, 9> kWindows{{
    {UIType::StartGame, "StartGame"},
    {UIType::GameMenu, "GameMenu"},
    {UIType::Loading, "Loading"},
    {UIType::MapChoosePlane, "MapChoosePlane"},
    {UIType::ShopPlane, "ShopPlane"},
    {UIType::Setting, "Setting"},
    {UIType::MoreGame, "MoreGame"},
    {UIType::LeaderBoard, "LeaderBoard"},
    {UIType::SelfProfile, "SelfProfile"},
}};

}  // namespace

std::string_view UIResourceDefines::Name(UIType type) {
    for (const auto& [t, name] : kWindows)
        if (t == type) return name;
    // The empty name is what Path turns into nullopt, so no bare folder path gets out.
    return {};
}

std::optional<std::string> UIResourceDefines::Path(UIType type) {
    std::string_view name = Name(type);
    if (name.empty()) return std::nullopt;
    return UIRelativePath + std::string(name);
}

// The match is exact, including case: "ShopPlane" is found, "shopplane" gives UnKnown.
UIType UIResourceDefines::FromName(std::string_view name) {
    for (const auto& [t, n] : kWindows)
        if (n == name) return t;
    return UIType::UnKnown;
}

}  // namespace rv
