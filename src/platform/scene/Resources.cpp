/*
 * Turns a relative content path into a file under an ordered list of root folders, reads it whole,
 * and caches the templates parsed from such files. A read goes from the path check through the
 * search of the roots to the file, and a refused path and a missing file come back alike as
 * nullopt. Template loading passes through a parser that calls back into this object for its texts
 * and nested templates, so one load can fill several cache entries.
 */
#include "platform/scene/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "platform/core/BuildPaths.h"
#include "platform/core/ContentError.h"
#include "platform/scene/TemplateParser.h"

namespace rv {

namespace fs = std::filesystem;

Resources::Resources(std::vector<std::string> roots) : roots_(std::move(roots)) {}

std::vector<std::string> Resources::DefaultRoots(const std::string& contentOverride) {
    const char* env = std::getenv("RAVOZI_CONTENT");
    return ChooseRoots(contentOverride, env ? env : "", InstalledDataDir());
}

std::vector<std::string> Resources::ChooseRoots(const std::string& contentOverride, const std::string& environment,
                                                const std::string& installedData) {
    std::vector<std::string> roots;
    // The first non-empty source wins and nothing is checked for existence here: with both an
    // override and the environment set, only the override becomes the first root.
    if (!contentOverride.empty())
        roots.push_back(contentOverride);
    else if (!environment.empty())
        roots.push_back(environment);
    else if (!installedData.empty())
        roots.push_back((fs::path(installedData) / "content").string());
    else
        roots.push_back((fs::path(RAVOZI_SOURCE_DIR) / "content").string());
    // An installed game carries its own generated content; a build uses the build's.
    roots.push_back(installedData.empty() ? std::string(RAVOZI_GENERATED_DIR)
                                          : (fs::path(installedData) / "generated").string());
    return roots;
}

std::string Resources::InstalledDataDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path data = fs::path(base) / BuildPaths::InstalledDataRelative();
    SDL_free(base);
    std::error_code ec;
    // Both folders must be there for the binary to count as installed; with one missing, the empty
    // result makes ChooseRoots take the build's generated folder.
    if (!fs::is_directory(data / "content", ec) || !fs::is_directory(data / "generated", ec)) return {};
    return fs::weakly_canonical(data, ec).string();
}

bool Resources::IsSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos)
        return false;
    if (p.size() >= 2 && p[1] == ':') return false;  // drive letters
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second turn starts at 2, which is the
    // size, finds an empty part and refuses the path.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        if (part.empty() || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(std::string_view relative) const {
    if (!IsSafePath(relative)) return std::nullopt;
    // An earlier root hides a file of the same relative path in a later one.
    for (const std::string& root : roots_) {
        fs::path full = fs::path(root) / std::string(relative);
        std::error_code ec;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view relative) const {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    // One read into a string of the file's size: copying through a string stream cost more
    // than the decoding of what it read (music, the city).
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string text;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        // Cuts back to the bytes really read, so a file that shrank meanwhile leaves no zero
        // padding.
        text.resize(static_cast<size_t>(in.gcount()));
    }
    // Whatever the size did not tell (a file that grew meanwhile).
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
    return text;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    std::string key(path);
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    TemplateParser parser(*this);
    std::shared_ptr<const Template> t = parser.LoadTemplateFile(key);
    // Stored only after a full parse, so a load that throws leaves no entry and the next call
    // parses again.
    templates_[key] = t;
    return t;
}

}  // namespace rv
