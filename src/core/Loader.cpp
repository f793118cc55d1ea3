/*
 * Turns content paths into loaded resources by handing each request to the world's resource store,
 * audio system or render system. LoadTemplate builds on FindTemplate, and LoadObject picks one of
 * the typed loaders by the first folder of the path. Templates and physics materials are loaded
 * with ContentError caught, so a bad file does not stop the game. The class keeps no state of its
 * own; the record of broken files lies in Resources.
 */
#include "core/Loader.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicMaterialFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"

namespace rv {

// Takes the part between the first and second slash: "A/B/C" gives "B", and a path without a slash
// is its own name.
std::string Loader::InstanceName(std::string_view aPath) {
    size_t slash = aPath.find('/');
    if (slash == std::string_view::npos) return std::string(aPath);
    std::string_view rest = aPath.substr(slash + 1);
    return std::string(rest.substr(0, rest.find('/')));
}

std::shared_ptr<const Template> Loader::FindTemplate(World& world, std::string_view aPath) {
    Resources* resources = world.resources();
    if (!resources || !Resources::IsSafePath(aPath)) return nullptr;
    // A file that does not exist is answered here without a log entry, so the catch below is left
    // for files that are there but hold bad content.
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

std::shared_ptr<Material> Loader::LoadMaterial(World& world, std::string_view aPathMaterialName) {
    RenderSystem* render = world.GetSystem<RenderSystem>();
    if (!render || !Resources::IsSafePath(aPathMaterialName)) return nullptr;
    return render->LoadMaterial(std::string(aPathMaterialName));
}

uint32_t Loader::LoadTexture(World& world, std::string_view aPathTextureName) {
    RenderSystem* render = world.GetSystem<RenderSystem>();
    if (!render || !Resources::IsSafePath(aPathTextureName)) return 0;
    std::string path = "Textures/" + std::string(aPathTextureName);
    // The search for a dot starts behind the last slash, so a dot in a folder name does not count
    // as an extension: "Set.1/Wall" becomes "Textures/Set.1/Wall.png", while "Wall.jpg" keeps its
    // ending.
    if (path.find('.', path.rfind('/') + 1) == std::string::npos) path += ".png";
    return render->LoadTexture(path);
}

std::optional<PhysicMaterial> Loader::LoadPhysicMaterial(World& world, std::string_view aPathPhysicMaterialName) {
    Resources* resources = world.resources();
    if (!resources || !Resources::IsSafePath(aPathPhysicMaterialName)) return std::nullopt;
    const std::string path = PhysicMaterialFile::PathFor(std::string(aPathPhysicMaterialName));
    std::optional<std::string> text = resources->ReadText(path);
    if (!text) return std::nullopt;
    try {
        return PhysicMaterialFile::Parse(*text, path);
    } catch (const ContentError& e) {
        // The error is logged only when MarkBroken answers true, which keeps a file that is asked
        // for again and again from filling the log.
        if (resources->MarkBroken(path)) Log::Error("Loader", e.what());
        return std::nullopt;
    }
}

// Splits at the first slash: "Materials/Stone/Wet" gives the folder "Materials" and the rest
// "Stone/Wet". A name without a slash has an empty folder and is read as a text. When a known
// folder has nothing under that name the answer is empty; there is no second try as a text.
Loader::AnyResource Loader::LoadObject(World& world, std::string_view aPathObjectName) {
    const size_t slash = aPathObjectName.find('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : aPathObjectName.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? aPathObjectName : aPathObjectName.substr(slash + 1);
    if (folder == "Prefabs") {
        if (auto found = FindTemplate(world, rest)) return found;
    } else if (folder == "Materials") {
        if (auto found = LoadMaterial(world, rest)) return found;
    } else if (folder == "Textures") {
        // Texture 0 means none, so a texture number in the result is never 0.
        if (uint32_t found = LoadTexture(world, rest)) return found;
    } else if (folder == "Audio") {
        if (auto found = LoadAudio(world, rest)) return found;
    } else if (folder == "PhysicMaterials") {
        if (auto found = LoadPhysicMaterial(world, rest)) return *found;
    } else if (auto text = LoadTextFile(world, aPathObjectName)) {
        return std::move(*text);
    }
    return std::monostate{};
}

}  // namespace rv
