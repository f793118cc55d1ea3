#pragma once
// Fetches content by path: object templates (instantiated), texts and sound clips. Each returns
// null (or nothing) when the resource does not exist; a template with bad content throws
// ContentError naming the file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rv {

class AudioClip;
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
};

}  // namespace rv
