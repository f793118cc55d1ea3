#pragma once
// What the command line decided about this run; systems read it when they install themselves.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rv {

class Window;
class Resources;

struct EngineConfig {
    bool headless = false;     // no window, null renderer, fixed frame step
    bool offscreen = false;    // GL rendering without a display (SDL offscreen driver)
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string dataDir;       // user data folder (preferences, saves, reports)
    std::string cloudDir;      // the game service's cloud folder (empty: the saved setting, else <data dir>/cloud)
    std::string contentDir;    // overrides the content folder
    long frames = -1;          // stop after this many frames (-1: no limit)
    double seconds = -1.0;     // stop after this much simulated time (-1: no limit)
    float fixedFrameStep = 1.0f / 60.0f;  // frame step of headless and offscreen runs
    uint64_t seed = 1;
    std::string screenshotPath;
    std::string inputScript;   // scripted virtual input file
    bool autoplay = false;
    std::string logPath;
    std::string recordPath;    // --record: write the run's input and digests here
    std::string replayPath;    // --replay: play this recording back
    // Values of the flags the game declared (GameFlags), by name without "--"; the engine only
    // carries them to the game and into recordings.
    std::map<std::string, std::string> gameFlags;
    std::string scene;         // boot straight into this scene
    // Set by the host before systems install.
    Window* window = nullptr;
    Resources* resources = nullptr;
};

}  // namespace rv
