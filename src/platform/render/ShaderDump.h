#pragma once
// Writes every shader the GL backend compiles, in both the desktop (GLSL 3.30) and the phone
// (GLSL ES 3.00) form, into the folder named by RAVOZI_SHADER_DUMP, so scripts/check-shaders.sh
// can prove each one valid for both without a phone. Does nothing when the variable is unset.
#include <string>

namespace rv {

class ShaderDump {
public:
    // stage is "vert" or "frag"; body is the shader without its version header.
    static void Write(const char* stage, const char* body);
    // The folder, or empty when dumping is off.
    static const std::string& Folder();
};

}  // namespace rv
