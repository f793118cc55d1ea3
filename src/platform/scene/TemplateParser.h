#pragma once
// Reads template and scene JSON into checked Template trees. Every error names the file and the
// JSON pointer of the fault: unknown component kinds and fields, wrong value kinds, missing or
// cyclic template references.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Template.h"

namespace rv {

class Resources;

class TemplateParser {
public:
    explicit TemplateParser(Resources& resources) : resources_(resources) {}

    // "Effects/JumpSmoke_Prefab" -> Prefabs/Effects/JumpSmoke_Prefab.json
    std::shared_ptr<const Template> LoadTemplateFile(const std::string& path);
    // A scene file: {"objects": [nodes...], "settings": {...}}; settings are handed back raw.
    std::shared_ptr<const Template> LoadSceneFile(const std::string& sceneName, nlohmann::json& settings);
    // Parses JSON text that did not come from a file (tests, tools); `file` names it in errors.
    std::shared_ptr<const Template> ParseTemplateText(const std::string& text, const std::string& file,
                                                      const std::string& path);
    std::shared_ptr<const Template> ParseSceneText(const std::string& text, const std::string& file,
                                                   const std::string& sceneName, nlohmann::json& settings);

    static std::string TemplateFileFor(const std::string& path) { return "Prefabs/" + path + ".json"; }
    static std::string SceneFileFor(const std::string& name) { return "Scenes/" + name + ".json"; }

private:
    nlohmann::json ReadJson(const std::string& file);
    std::shared_ptr<const Template> ParseScene(const nlohmann::json& j, const std::string& file,
                                               const std::string& sceneName, nlohmann::json& settings);
    TemplateNode ParseNode(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                           const std::string& defaultName);
    void ParseComponent(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                        TemplateComponent& into, bool isOverride);
    FieldValue ParseValue(const nlohmann::json& j, const Field& field, const std::string& file,
                          const std::string& pointer);

    Resources& resources_;
};

}  // namespace rv
