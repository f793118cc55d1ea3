// Every shader of the GL backend must also be valid GLSL ES 3.00 (the phone port): compile each
// one in a real GLES 3 context on Mesa's EGL, offscreen.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/GLShaderSources.h"
#include "platform/render/PostProcess.h"

namespace rv {
namespace {

// Opens a hidden ES 3 window, fetches the GL entry points through SDL, lists the vertex and
// fragment pairs with their defines, then compiles and links each pair. Setup steps use ASSERT,
// because nothing later can work without them, while shader results use EXPECT, so one run reports
// every broken program with its driver log. Linking is checked as well as compiling, since a
// mismatch between a vertex shader's outputs and a fragment shader's inputs shows up only there.
TEST(GoldenGLShaders, CompileAndLinkInAGles3Context) {
    // SDL reads this variable when video starts, so it must be set before the init call; the 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Context attributes take effect only for windows and contexts created after them, so they
    // come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << "no GLES 3 context: " << SDL_GetError();
    SDL_GL_MakeCurrent(window, context);

    // Looked up after the context is current, since GL function addresses may depend on it. The
    // assertion below stops the test before a null pointer could be called.
    auto createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(SDL_GL_GetProcAddress("glCreateShader"));
    auto shaderSource = reinterpret_cast<PFNGLSHADERSOURCEPROC>(SDL_GL_GetProcAddress("glShaderSource"));
    auto compile = reinterpret_cast<PFNGLCOMPILESHADERPROC>(SDL_GL_GetProcAddress("glCompileShader"));
    auto getShaderiv = reinterpret_cast<PFNGLGETSHADERIVPROC>(SDL_GL_GetProcAddress("glGetShaderiv"));
    auto infoLog = reinterpret_cast<PFNGLGETSHADERINFOLOGPROC>(SDL_GL_GetProcAddress("glGetShaderInfoLog"));
    auto createProgram = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(SDL_GL_GetProcAddress("glCreateProgram"));
    auto attach = reinterpret_cast<PFNGLATTACHSHADERPROC>(SDL_GL_GetProcAddress("glAttachShader"));
    auto link = reinterpret_cast<PFNGLLINKPROGRAMPROC>(SDL_GL_GetProcAddress("glLinkProgram"));
    auto getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(SDL_GL_GetProcAddress("glGetProgramiv"));
    auto programLog = reinterpret_cast<PFNGLGETPROGRAMINFOLOGPROC>(SDL_GL_GetProcAddress("glGetProgramInfoLog"));
    auto getString = reinterpret_cast<const GLubyte* (*)(GLenum)>(SDL_GL_GetProcAddress("glGetString"));
    ASSERT_TRUE(createShader && shaderSource && compile && getShaderiv && infoLog && createProgram && attach && link &&
                getProgramiv && programLog && getString);
    std::string version = reinterpret_cast<const char*>(getString(GL_VERSION));
    // rfind with position 0 can match only at the start, so this is a prefix test that accepts any
    // 3.x version.
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;

    struct Program {
        std::string name;
        const char* vertex;
        const char* fragment;
        std::string defines;
    };
    std::vector<Program> programs = {
        {"sky", GLShaderSources::kSkyVertex, GLShaderSources::kSkyFragment, ""},
        {"ui", GLShaderSources::kUIVertex, GLShaderSources::kUIFragment, ""},
        {"shadow depth", GLShaderSources::kSurfaceVertex, GLShaderSources::kDepthFragment,
         GLShaderSources::SurfaceDefines(false, false, false, 0)},
        {"screen effects", PostProcess::kVertex, PostProcess::kFragment, ""},
    };
    // Every set of surface features the renderer may compile.
    for (int fog = 0; fog <= 3; ++fog)
        for (int features = 0; features < 8; ++features) {
            // Each bit switches one feature: 5 (binary 101) gives texture and shadows without
            // light. Eight sets times four fog values add 32 programs to the 4 above, 36 in all.
            const bool textured = features & 1, lit = features & 2, shadows = features & 4;
            programs.push_back({"surface (texture " + std::to_string(textured) + ", light " + std::to_string(lit) +
                                    ", shadows " + std::to_string(shadows) + ", fog " + std::to_string(fog) + ")",
                                GLShaderSources::kSurfaceVertex, GLShaderSources::kSurfaceFragment,
                                GLShaderSources::SurfaceDefines(textured, lit, shadows, fog)});
        }
    for (const Program& p : programs) {
        GLuint program = createProgram();
        for (auto [kind, body] : {std::pair{GLenum(GL_VERTEX_SHADER), p.vertex}, std::pair{GLenum(GL_FRAGMENT_SHADER), p.fragment}}) {
            GLuint s = createShader(kind);
            // The order matters: GLSL wants its version line ahead of other code, and the defines
            // must precede the body that tests them. The null length array means each part is
            // zero-terminated.
            const char* parts[] = {GLShaderSources::Header(true), p.defines.c_str(), body};
            shaderSource(s, 3, parts, nullptr);
            compile(s);
            GLint ok = 0;
            getShaderiv(s, GL_COMPILE_STATUS, &ok);
            // Zeroed so that the message prints as an empty string if the driver writes no log.
            char log[2048] = {};
            infoLog(s, sizeof(log), nullptr, log);
            EXPECT_TRUE(ok) << p.name << (kind == GL_VERTEX_SHADER ? " vertex: " : " fragment: ") << log;
            attach(program, s);
        }
        link(program);
        GLint linked = 0;
        getProgramiv(program, GL_LINK_STATUS, &linked);
        char log[2048] = {};
        programLog(program, sizeof(log), nullptr, log);
        EXPECT_TRUE(linked) << p.name << ": " << log;
    }
    // The context goes before the window it was created for, and video shuts down last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace rv
