/*
 * Fills a GLFunctions table by expanding the shared entry-point list into one lookup, one
 * assignment and one null check per name, stopping at the first name that is not found.
 */
#include "platform/render/GLFunctions.h"

namespace rv {

bool GLFunctions::Load(void* (*getProcAddress)(const char*), std::string& error) {
#define RV_GL_LOAD(type, name)                                           \
    name = reinterpret_cast<type>(getProcAddress(#name));                \
    if (!(name)) {                                                       \
        error = "OpenGL entry point " #name " is missing";               \
        return false;                                                    \
    }
    RV_GL_FUNCTIONS(RV_GL_LOAD)
#undef RV_GL_LOAD
    return true;
}

}  // namespace rv
