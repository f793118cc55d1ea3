// Feeds arbitrary bytes (as a navigation mesh file in the data folder or the content may hold
// them) to NavMesh::FromBytes. Whatever the bytes, loading must not crash or allocate without
// bound; a mesh that loads must answer queries, and what it writes must load and write again to
// the very same bytes (Detour fills in the links on load, so the first write may differ).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (rv::Log::SetEnabled(false), true);
    (void)quiet;
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    std::unique_ptr<rv::NavMesh> mesh = rv::NavMesh::FromBytes(bytes, error);
    if (!mesh) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::vector<rv::Vector3> corners = mesh->Vertices();
    if (!corners.empty()) {
        const rv::Vector3 a = corners.front(), b = corners[corners.size() / 2], c = corners.back();
        rv::NavPath path;
        mesh->CalculatePath(a, c, path);
        mesh->CalculatePath(b, a + rv::Vector3{50.0f, 0.0f, 50.0f}, path);
        rv::NavMeshHit hit;
        mesh->Raycast(a, b, hit);
        mesh->SamplePosition(c, 2.0f, hit);
        mesh->VerticesNear(b, 5.0f);
    }
    const std::vector<unsigned char> written = mesh->ToBytes();
    std::unique_ptr<rv::NavMesh> again = rv::NavMesh::FromBytes(written, error);
    if (!again || again->ToBytes() != written) std::abort();
    mesh->SetLinkActive(1, false);
    mesh->SetLinkActive(1, true);
    return 0;
}
