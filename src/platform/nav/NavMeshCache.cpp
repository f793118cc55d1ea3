/*
 * Stores built meshes as a fixed header followed by the mesh bytes. Loading and saving turn a key
 * into a path and pass it to the static read and write functions, which work on any path and
 * report through an error string. An empty error with a null mesh means there was no file to open;
 * any other failure makes loading log the reason and delete the file, so the caller builds again.
 * Header fields are checked before the payload is allocated, and its hash before it is parsed.
 */
#include "platform/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"

namespace rv {

namespace {
// Eight characters with no terminator, so it is compared and copied by size, never as a string.
constexpr char kMagic[8] = {'R', 'V', 'N', 'A', 'V', 'C', '0', '1'};
// Bumped whenever the builder's output for the same input changes.
constexpr uint32_t kBuilderVersion = 1;

// Written to disk as raw memory, so field order, sizes and byte order are the file format; a
// change here makes existing files unreadable.
struct FileHeader {
    char magic[8];
    uint64_t key;
    uint64_t payloadSize;
    uint64_t payloadHash;
};

uint64_t HashOf(const std::vector<unsigned char>& bytes) {
    NavHash h;
    h.Bytes(bytes.data(), bytes.size());
    return h.value();
}
}  // namespace

uint64_t NavMeshCache::Key(const NavGeometry& geometry, const NavMeshSettings& settings) {
    NavHash h;
    // Hashing the version in gives a bumped builder new file names, so older meshes are no longer
    // looked up.
    h.Value(kBuilderVersion);
    geometry.HashInto(h);
    settings.HashInto(h);
    return h.value();
}

std::string NavMeshCache::PathFor(uint64_t key) const {
    char name[40];
    // Zero-padded to 16 hex digits: key 255 gives navmesh-00000000000000ff.bin, 28 characters and
    // a terminator.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return (std::filesystem::path(folder_) / name).string();
}

std::unique_ptr<NavMesh> NavMeshCache::ReadFile(const std::string& path, uint64_t key, std::string& error) {
    error.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    FileHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        error = "truncated header";
        return nullptr;
    }
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        error = "not a mesh cache file";
        return nullptr;
    }
    // The path need not come from PathFor, so the name alone does not prove which geometry the
    // file belongs to.
    if (header.key != key) {
        error = "written for other geometry";
        return nullptr;
    }
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    // The full header was just read, so the subtraction does not wrap: a 1000-byte file must
    // declare 968. This also keeps a corrupt size from driving the allocation below.
    if (ec || header.payloadSize != fileSize - sizeof header) {
        error = "size does not match its header";
        return nullptr;
    }
    std::vector<unsigned char> payload(header.payloadSize);
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()))) {
        error = "truncated";
        return nullptr;
    }
    if (HashOf(payload) != header.payloadHash) {
        error = "checksum mismatch";
        return nullptr;
    }
    // The checksum only catches accidents; anyone can write a file with a matching one.
    std::unique_ptr<NavMesh> mesh = NavMesh::FromBytes(payload, error);
    // Load takes an empty error for a missing file, so a rejected mesh must always carry a reason.
    if (!mesh && error.empty()) error = "not a mesh";
    return mesh;
}

bool NavMeshCache::WriteFile(const std::string& path, uint64_t key, const NavMesh& mesh, std::string& error) {
    // Beside the target, so the rename stays within one file system.
    const std::string temp = path + ".tmp";
    std::vector<unsigned char> payload = mesh.ToBytes();
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.payloadSize = payload.size();
    header.payloadHash = HashOf(payload);
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        // Flushing brings buffered write errors out before the check, which also catches a failed
        // open. The stream closes at the end of this block, before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            error = Str("Cannot write ", temp);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = Str("Cannot move the mesh into ", path);
        return false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMeshCache::Load(uint64_t key) const {
    if (!enabled()) return nullptr;
    const std::string path = PathFor(key);
    std::string error;
    std::unique_ptr<NavMesh> mesh = ReadFile(path, key, error);
    if (!mesh && !error.empty()) {
        Log::Warning("NavMeshCache", Str("Ignoring ", path, ": ", error, "; it will be rebuilt"));
        std::error_code ec;
        // The error code is ignored: a file that cannot be removed is just rejected again next
        // time.
        std::filesystem::remove(path, ec);
    }
    return mesh;
}

bool NavMeshCache::Save(uint64_t key, const NavMesh& mesh) const {
    if (!enabled()) return false;
    std::error_code ec;
    // A failure here is not checked, since it shows up as a failed write below.
    std::filesystem::create_directories(folder_, ec);
    std::string error;
    if (!WriteFile(PathFor(key), key, mesh, error)) {
        Log::Warning("NavMeshCache", Str(error, "; the mesh will be rebuilt next time"));
        return false;
    }
    return true;
}

}  // namespace rv
