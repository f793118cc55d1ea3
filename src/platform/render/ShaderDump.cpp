/*
 * Saves a shader body twice, once under each header form, in a folder taken from the environment.
 */
#include "platform/render/ShaderDump.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/render/GLShaderSources.h"

namespace rv {

const std::string& ShaderDump::Folder() {
    // Read once, on the first call; later changes to the variable have no effect. The null check
    // is needed because a std::string must not be built from a null pointer.
    static const std::string folder = [] {
        const char* env = std::getenv("RAVOZI_SHADER_DUMP");
        return std::string(env ? env : "");
    }();
    return folder;
}

void ShaderDump::Write(const char* stage, const char* body) {
    const std::string& folder = Folder();
    if (folder.empty()) return;
    // The error_code overload does not throw on a file system error; a folder that could not be
    // made shows up as the warning below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Named by content, so a shader compiled twice is written once.
    const size_t hash = std::hash<std::string_view>{}(body);
    // The hash leaves the header out, so both forms share a number: 42.gl.frag and 42.es.frag.
    for (bool es : {false, true}) {
        std::filesystem::path file =
            std::filesystem::path(folder) / (std::to_string(hash) + (es ? ".es." : ".gl.") + stage);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << GLShaderSources::Header(es) << body;
        if (!out) Log::Warning("ShaderDump", Str("cannot write ", file.string()));
    }
}

}  // namespace rv
