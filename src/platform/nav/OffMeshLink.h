#pragma once
// A link between two points of the navigation mesh that agents cross by a move of their own
// (a leap, a vault). It starts at this object and ends at `end` (an object) or, without one, at
// `endPoint` in this object's local space. Links are built into the mesh at scene load.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class SceneObject;

class OffMeshLink : public Component {
public:
    static void DescribeFields(FieldTable& fields);

    Ref<SceneObject> end;
    Vector3 endPoint{0.0f, 0.0f, 2.0f};
    bool bidirectional = true;
    float radius = 0.5f;  // how far from the mesh each end may lie and still attach

    Vector3 startPosition() const;
    Vector3 endPosition() const;
    bool activated() const { return activated_; }
    // Agents stop planning across a link that is switched off; it stays in the mesh.
    void SetActivated(bool active);

    // The id the mesh knows this link by (0 until a mesh is built with it).
    uint32_t linkId() const { return linkId_; }
    void SetLinkId(uint32_t id) { linkId_ = id; }


private:
    bool activated_ = true;
    uint32_t linkId_ = 0;
};

}  // namespace rv
