#pragma once
// Resolves content paths below the content folder (then the build's generated folder) and reads
// texts. Absolute paths and ".." are refused, so content can never reach outside its folders.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rv {

class Template;

class Resources {
public:
    // Roots are searched in order; the first holds the hand-made content.
    explicit Resources(std::vector<std::string> roots);
    // The content folder (the override, else RAVOZI_CONTENT, else the installed game's data
    // beside its binary, else the source tree), then the generated folder that goes with it.
    static std::vector<std::string> DefaultRoots(const std::string& contentOverride = "");
    // The choice DefaultRoots makes, from what it found: installedData is the installed game's
    // data folder (holding content/ and generated/), or empty when the binary is not installed.
    static std::vector<std::string> ChooseRoots(const std::string& contentOverride, const std::string& environment,
                                                const std::string& installedData);
    // The installed game's data folder beside the running binary, or empty.
    static std::string InstalledDataDir();

    const std::vector<std::string>& roots() const { return roots_; }
    // True for a relative path without "..", empty parts or backslashes.
    static bool IsSafePath(std::string_view relative);
    // Full path of an existing file, or nullopt (refused or missing).
    std::optional<std::string> Resolve(std::string_view relative) const;
    // Reads a whole file below the roots; nullopt when refused or missing.
    std::optional<std::string> ReadText(std::string_view relative) const;

    // A template by path ("Effects/JumpSmoke_Prefab" -> Prefabs/Effects/JumpSmoke_Prefab.json),
    // parsed once and cached. Throws ContentError naming the file and JSON pointer.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    void ClearCache() {
        templates_.clear();
        broken_.clear();
    }
    // Remembers a template that failed to load; true the first time, so its error is told once.
    bool MarkBroken(std::string_view path) { return broken_.emplace(path).second; }

private:
    std::vector<std::string> roots_;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates_;
    std::unordered_set<std::string> broken_;
    std::vector<std::string> loading_;  // for cycle detection
    friend class TemplateParser;
};

}  // namespace rv
