#pragma once
// Fetches content by path: object templates (instantiated), materials, textures, texts, sound
// clips and physics materials. Each returns null (or nothing) when the resource does not exist
// or has another kind; bad content is logged once with its file and gives nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/physics/PhysicMaterial.h"

namespace rv {

class AudioClip;
struct Material;
class SceneObject;
class Template;
class World;

class Loader {
public:
    Loader() = delete;

    // "Effects/JumpSmoke_Prefab" -> a new instance of Prefabs/Effects/JumpSmoke_Prefab.json, named
    // after the part behind the "/" ("JumpSmoke_Prefab").
    static SceneObject* LoadTemplate(World& world, std::string_view aPath, SceneObject* parent = nullptr);
    // The parsed template itself (pools clone from it).
    static std::shared_ptr<const Template> FindTemplate(World& world, std::string_view aPath);
    static std::string InstanceName(std::string_view aPath);
    static std::optional<std::string> LoadTextFile(World& world, std::string_view aPathTextFileName);
    // "Audio/" + name, through the world's audio facility.
    static std::shared_ptr<const AudioClip> LoadAudio(World& world, std::string_view anAudioSourceName);
    // "Materials/" + path: the shared material the render system keeps for it.
    static std::shared_ptr<Material> LoadMaterial(World& world, std::string_view aPathMaterialName);
    // "Textures/" + path (".png" when the path names none): the render system's texture, 0 when
    // there is none.
    static uint32_t LoadTexture(World& world, std::string_view aPathTextureName);
    // "PhysicMaterials/" + path + ".json".
    static std::optional<PhysicMaterial> LoadPhysicMaterial(World& world, std::string_view aPathPhysicMaterialName);

    // A resource of whatever kind its path names, by its first folder: "Prefabs/" a template,
    // "Materials/" a material, "Textures/" a texture, "Audio/" a clip, "PhysicMaterials/" a
    // physics material, anything else a text. Empty when it does not exist.
    using AnyResource = std::variant<std::monostate, std::shared_ptr<const Template>, std::shared_ptr<Material>, uint32_t,
                                     std::shared_ptr<const AudioClip>, PhysicMaterial, std::string>;
    static AnyResource LoadObject(World& world, std::string_view aPathObjectName);
};

}  // namespace rv
