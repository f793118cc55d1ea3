#pragma once
// Whether this frame's UI hides the whole window behind an opaque quad (a white flash at its
// start, a black fade-out at its end): the 3D views under it would show nothing, so they are not
// drawn. Only quads that are opaque for certain count: plain white texture, full alpha, an
// axis-aligned box reaching every edge and no clip inside the window.
#include <vector>

#include "platform/render/UIQuad.h"

namespace rv {

bool UICoversScreen(const std::vector<UIQuad>& quads, int width, int height);
// The index of the last quad that covers the window, -1 when none does: quads before it are
// hidden and need not be drawn either.
int LastCoveringQuad(const std::vector<UIQuad>& quads, int width, int height);

}  // namespace rv
