#pragma once
// The GL backend's screen-effect pass: drawn over a finished view inside its viewport. The
// vignette multiplies the picture (blending), so no copy of the frame is needed.
#include <memory>
#include <string>

#include "platform/render/RenderView.h"

namespace rv {

class GLRenderer;
struct GLFunctions;

class PostProcess {
public:
    // Null with the reason in `error` when the shader fails.
    static std::unique_ptr<PostProcess> Create(GLRenderer& renderer, GLFunctions& gl, std::string& error);
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    // Draws the view's effects into the bound target; returns the draw calls made.
    int Apply(const RenderView& view);

    // Shader bodies (GLSL 3.30 core and ES 3.00 alike): a ring over the darkened edge of the
    // view, and a fragment stage whose output the picture is multiplied by.
    static const char* const kVertex;
    static const char* const kFragment;

private:
    static constexpr int kRingCorners = 32;  // as in kVertex
    explicit PostProcess(GLFunctions& gl) : gl_(gl) {}
    GLFunctions& gl_;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    int viewport_ = -1, params_ = -1, color_ = -1;
};

}  // namespace rv
