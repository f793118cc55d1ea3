/*
 * Keeps the list of OpenGL calls in one macro and expands it wherever something has to be done per
 * call. The struct expands it once to declare a function pointer for each name, and Load expands
 * it again to look each name up, so the two cannot drift apart. An instance is useless until Load
 * has returned true; after that, code calls through its members exactly as it would call the GL
 * functions. The renderer owns one such table and hands it to its shadow map and its
 * post-processing when it creates them.
 */
#pragma once
// The OpenGL 3.3 core entry points the GL backend uses, looked up at run time through SDL (no
// link-time GL library, so the same code serves GLES 3 contexts: every name here exists in both).
#include <SDL_opengl.h>

#include <string>

namespace rv {

// GL 1.x functions have prototypes in gl.h but no pointer typedefs; the rest come from glext.
#define RV_GL_FUNCTIONS(X)                                                                        \
    X(decltype(&::glClear), glClear)                                                              \
    X(decltype(&::glClearColor), glClearColor)                                                    \
    X(decltype(&::glViewport), glViewport)                                                        \
    X(decltype(&::glScissor), glScissor)                                                          \
    X(decltype(&::glEnable), glEnable)                                                            \
    X(decltype(&::glDisable), glDisable)                                                          \
    X(decltype(&::glBlendFunc), glBlendFunc)                                                      \
    X(decltype(&::glDepthMask), glDepthMask)                                                      \
    X(decltype(&::glDepthFunc), glDepthFunc)                                                      \
    X(decltype(&::glCullFace), glCullFace)                                                        \
    X(decltype(&::glFrontFace), glFrontFace)                                                      \
    X(decltype(&::glGetError), glGetError)                                                        \
    X(decltype(&::glGetString), glGetString)                                                      \
    X(decltype(&::glGenTextures), glGenTextures)                                                  \
    X(decltype(&::glDeleteTextures), glDeleteTextures)                                            \
    X(decltype(&::glBindTexture), glBindTexture)                                                  \
    X(decltype(&::glTexImage2D), glTexImage2D)                                                    \
    X(decltype(&::glTexParameteri), glTexParameteri)                                              \
    X(decltype(&::glReadPixels), glReadPixels)                                                    \
    X(decltype(&::glPixelStorei), glPixelStorei)                                                  \
    X(decltype(&::glDrawArrays), glDrawArrays)                                                    \
    X(decltype(&::glDrawElements), glDrawElements)                                                \
    X(decltype(&::glPolygonOffset), glPolygonOffset)                                              \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                        \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                    \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                  \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                          \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                    \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                          \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                          \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                    \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                          \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                        \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                                  \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                        \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                                    \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                      \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                      \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                      \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                    \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                        \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                              \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                    \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                    \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                      \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                          \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                        \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                      \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                            \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                          \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                            \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                            \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                            \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                            \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                              \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                          \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                  \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                              \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                        \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                              \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                        \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

// A table of plain function pointers named after the GL functions they hold, so a call reads
// gl_.glClear(...). Inside the struct the member glClear hides the global function of that name,
// which is why the list writes decltype(&::glClear) with the leading colons: the type comes from
// the global prototype, calling convention included. To add an entry point, add one line to the
// list, giving its pointer type and its exact GL name; the member, the lookup and the error
// message all follow from it. The order of the list decides which missing name is reported first.
struct GLFunctions {
// Turns one list entry into one member. X(PFNGLUSEPROGRAMPROC, glUseProgram) becomes
// "PFNGLUSEPROGRAMPROC glUseProgram = nullptr;" here, while the macro in Load turns the same entry
// into a lookup of the string "glUseProgram". The null initialiser gives a table that has not been
// loaded a known state; calling through a member before Load has set it is a call through a null
// pointer.
#define RV_GL_DECLARE(type, name) type name = nullptr;
    // Load assigns the members in this order and stops at the first failure, so after a false
    // return the members before the missing name are set, and that name and those after it are
    // still null in a fresh table. Treat such a table as not loaded. The helper macro is undefined
    // again right after the expansion, so it does not leak into files that include this header;
    // RV_GL_FUNCTIONS itself stays defined because Load needs it.
    RV_GL_FUNCTIONS(RV_GL_DECLARE)
#undef RV_GL_DECLARE

    // Looks every entry point up; false with the first missing name in `error`.
    bool Load(void* (*getProcAddress)(const char*), std::string& error);
};

}  // namespace rv
