#pragma once
// The skid trail of one wheel: a fixed ring of mark sections in world space, drawn as a strip of
// quads; the mesh is rebuilt only in frames in which a mark was added.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "vehicles/MarkSection.h"

namespace rv {

class Mesh;

class Skidmarks : public Component {
public:
    int32_t maxMarks = 1024;
    float markWidth = 0.5f;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;
    int32_t indexShift = 0;
    int32_t numMarks = 0;
    std::vector<MarkSection> skidmarks;
    bool updated = false;

    Skidmarks();
    // The new mark's index (to pass as `lastIndex` next time), or -1 when nothing was added. A
    // mark closer than `minDistance` to its predecessor adds nothing and returns the predecessor.
    int32_t AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int32_t lastIndex);
    // Fills `aMesh` from the ring (the segments whose predecessor is still stored).
    void BuildMesh(Mesh& aMesh) const;
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace rv
