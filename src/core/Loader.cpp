#include "core/Loader.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"

namespace rv {

std::string Loader::InstanceName(std::string_view aPath) {
    size_t slash = aPath.find('/');
    if (slash == std::string_view::npos) return std::string(aPath);
    std::string_view rest = aPath.substr(slash + 1);
    return std::string(rest.substr(0, rest.find('/')));
}

std::shared_ptr<const Template> Loader::FindTemplate(World& world, std::string_view aPath) {
    Resources* resources = world.resources();
    if (!resources || !Resources::IsSafePath(aPath)) return nullptr;
    if (!resources->Resolve(TemplateParser::TemplateFileFor(std::string(aPath)))) return nullptr;
    try {
        return resources->LoadTemplate(aPath);
    } catch (const ContentError& e) {
        // Met in play (an effect, a projectile): the broken template is told once and shows
        // nothing, as a missing one does, instead of stopping the game.
        if (resources->MarkBroken(aPath)) Log::Error("Loader", e.what());
        return nullptr;
    }
}

SceneObject* Loader::LoadTemplate(World& world, std::string_view aPath, SceneObject* parent) {
    std::shared_ptr<const Template> found = FindTemplate(world, aPath);
    if (!found) return nullptr;
    SceneObject* instance = found->Instantiate(world, parent);
    if (instance) instance->SetName(InstanceName(aPath));
    return instance;
}

std::optional<std::string> Loader::LoadTextFile(World& world, std::string_view aPathTextFileName) {
    Resources* resources = world.resources();
    if (!resources) return std::nullopt;
    return resources->ReadText(aPathTextFileName);
}

std::shared_ptr<const AudioClip> Loader::LoadAudio(World& world, std::string_view anAudioSourceName) {
    AudioSystem* audio = world.GetSystem<AudioSystem>();
    if (!audio) return nullptr;
    return audio->LoadClip("Audio/" + std::string(anAudioSourceName));
}

}  // namespace rv
