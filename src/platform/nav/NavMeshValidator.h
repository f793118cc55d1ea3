#pragma once
// Checks navigation mesh data from a file before Detour sees it. Detour trusts its input: a count
// or an index out of range makes it read and write outside the tile, and mesh parameters out of
// range make it allocate without bound. Every field Detour follows is checked here.
#include <cstddef>
#include <string>

struct dtNavMeshParams;

namespace rv {

struct NavMeshSettings;

class NavMeshValidator {
public:
    // The largest mesh the builder makes: tile and polygon indices share 22 bits of a reference.
    static constexpr int kMaxTileBits = 14;
    static constexpr int kIndexBits = 22;
    // Coordinates beyond this many metres from the origin are taken for garbage: Detour turns
    // positions into tile and grid numbers with plain casts.
    static constexpr float kMaxCoordinate = 1.0e7f;
    static constexpr float kMinTileWidth = 0.1f;

    // Empty when Detour can take these parameters, otherwise what is wrong with them.
    static std::string CheckParams(const dtNavMeshParams& params);
    // Empty when `settings` are the ones these parameters were built with (the tile edge is the
    // tile size in cells): queries size their search boxes by the agent, and a tile far smaller
    // than the agent would make them visit millions of grid cells.
    static std::string CheckSettingsFit(const dtNavMeshParams& params, const NavMeshSettings& settings);
    // Empty when `data` (`size` bytes) is a tile Detour can add to a mesh made with `params`.
    static std::string CheckTile(const unsigned char* data, size_t size, const dtNavMeshParams& params);
};

}  // namespace rv
