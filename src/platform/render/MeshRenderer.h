#pragma once
// Draws a mesh with a material at its object's transform. The mesh is a built-in shape by name
// ("cube", "sphere", "capsule", "cylinder", "cone", "plane", "quad") or a dynamic Mesh set in
// code. Several renderers in a template make a composite model. The material fields are read once, when the material is first needed (first draw
// or first material() call); after that use material() (this object's own copy) or
// SetSharedMaterial (one material for many renderers).
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    // A shared material file (content/Materials/<name>.json); when set, the fields below are unused.
    std::string materialName;
    Color color = Color::white();
    std::string texture;  // resource path or "generated:..." (see Material)
    Color emission = Color::black();
    std::string blend = "Opaque";  // "Opaque", "Alpha" (or "Transparent"), "Additive"
    bool lit = true;
    bool fog = true;
    bool doubleSided = false;
    Vector2 textureOffset = Vector2::zero();
    Vector2 textureScale = Vector2::one();
    Vector2 textureScroll = Vector2::zero();

    static void DescribeFields(FieldTable& f);

    // This renderer's own material; a shared one is copied first (so changes stay on this object).
    Material& material();
    const Material& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Replaces the built-in shape with a mesh owned by game code (changes show after MarkChanged).
    void SetMesh(std::shared_ptr<Mesh> dynamicMesh) { dynamicMesh_ = std::move(dynamicMesh); }
    const std::shared_ptr<Mesh>& dynamicMesh() const { return dynamicMesh_; }

private:
    friend class RenderSystem;
    void BuildMaterialFromFields();
    // The render system's record of how long the object has held its pose.
    uint32_t seenPoseVersion_ = ~0u;
    int stillFrames_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    std::shared_ptr<Mesh> dynamicMesh_;
};

}  // namespace rv
