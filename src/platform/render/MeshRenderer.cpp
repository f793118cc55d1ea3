/*
 * Connects a renderer's content fields to the material it draws with. The material is built on
 * first use, from a shared file if one is named and loads, otherwise from the fields.
 * `ownsMaterial_` records whether it may be edited in place: material() copies a shared one first,
 * while sharedMaterial() only reads.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(MeshRenderer);

// The strings are the keys used in content and can differ from the member, as "material" does for
// materialName.
void MeshRenderer::DescribeFields(FieldTable& f) {
    f.Add("mesh", &MeshRenderer::mesh)
        .Add("material", &MeshRenderer::materialName)
        .Add("color", &MeshRenderer::color)
        .Add("texture", &MeshRenderer::texture)
        .Add("emission", &MeshRenderer::emission)
        .Add("blend", &MeshRenderer::blend)
        .Add("lit", &MeshRenderer::lit)
        .Add("fog", &MeshRenderer::fog)
        .Add("doubleSided", &MeshRenderer::doubleSided)
        .Add("textureOffset", &MeshRenderer::textureOffset)
        .Add("textureScale", &MeshRenderer::textureScale)
        .Add("textureScroll", &MeshRenderer::textureScroll);
}

void MeshRenderer::BuildMaterialFromFields() {
    // The object is checked first because world() is needed to find the render system.
    if (!materialName.empty() && gameObject()) {
        if (auto* render = world().GetSystem<RenderSystem>())
            if (auto shared = render->LoadMaterial(materialName)) {
                material_ = std::move(shared);
                // Other renderers may hold this same material, so it must not be changed through
                // this one.
                ownsMaterial_ = false;
                return;
            }
        // Missing or bad files are reported by the render system; the fields stand in.
    }
    auto m = std::make_shared<Material>();
    m->name = gameObject() ? gameObject()->name() : "";
    m->color = color;
    m->texturePath = texture;
    m->emission = emission;
    if (!Material::ParseBlend(blend, m->blend))
        Log::Error("MeshRenderer", Str(m->name, ": unknown blend \"", blend, "\" (use Opaque, Alpha or Additive); drawing opaque"));
    m->lit = lit;
    m->fog = fog;
    m->doubleSided = doubleSided;
    m->textureOffset = textureOffset;
    m->textureScale = textureScale;
    m->textureScroll = textureScroll;
    material_ = std::move(m);
    ownsMaterial_ = true;
}

// The reference belongs to the current material; fetch it again after SetSharedMaterial.
Material& MeshRenderer::material() {
    if (!material_) BuildMaterialFromFields();
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

const Material& MeshRenderer::sharedMaterial() const {
    // Filling the cache does not change what the renderer stands for, hence the cast.
    if (!material_) const_cast<MeshRenderer*>(this)->BuildMaterialFromFields();
    return *material_;
}

// Null is ignored and the present material stays. Called before first use, this means the fields
// are never read.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) return;
    material_ = std::move(material);
    ownsMaterial_ = false;
}

}  // namespace rv
