#pragma once
// Built navigation meshes on disk, one file per key (a hash of the geometry, the links and the
// settings). Files are checked before use and written through a temporary file and a rename,
// so a crash mid-write never leaves a file that loads as a broken mesh. The same file form holds
// the meshes shipped with the content.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/nav/NavMesh.h"

namespace rv {

class NavGeometry;

class NavMeshCache {
public:
    // An empty folder turns the cache off.
    explicit NavMeshCache(std::string folder) : folder_(std::move(folder)) {}

    static uint64_t Key(const NavGeometry& geometry, const NavMeshSettings& settings);
    std::string PathFor(uint64_t key) const;
    bool enabled() const { return !folder_.empty(); }

    // Null when there is no usable file; a damaged one is logged and removed.
    std::unique_ptr<NavMesh> Load(uint64_t key) const;
    // False (with a log line) when the file cannot be written.
    bool Save(uint64_t key, const NavMesh& mesh) const;

    // One mesh file. Null with the reason in `error` when it is missing (`error` empty), damaged,
    // or written for another key; every field of the mesh is checked before Detour sees it.
    static std::unique_ptr<NavMesh> ReadFile(const std::string& path, uint64_t key, std::string& error);
    static bool WriteFile(const std::string& path, uint64_t key, const NavMesh& mesh, std::string& error);

private:
    std::string folder_;
};

}  // namespace rv
