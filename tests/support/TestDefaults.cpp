// The environment every test runs in, set before any test starts: SDL's offscreen video and
// silent audio drivers, and the source tree's content. Variables already set (by a developer's
// shell, by the sanitizer script) are kept.
#include <cstdlib>
#include <string>

#include "platform/core/BuildPaths.h"

namespace {

struct TestDefaults {
    TestDefaults() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("RAVOZI_CONTENT", (std::string(rv::BuildPaths::SourceDir()) + "/content").c_str(), 0);
    }
};

const TestDefaults kDefaults;

}  // namespace
