#pragma once
// Applies the player's look settings: the quality level (renderer, screen effects and the
// camera's culling distances) and the screen mode (size and full screen), which it also keeps
// in the preference store so the next run opens the same way.
#include <string>
#include <utility>

namespace rv {

class World;

class Options {
public:
    Options() = delete;

    static constexpr const char* kFullScreenKey = "FullScreen";

    // The renderer's level for Data::quality: prefixed with "WebGL" on the web platform or when
    // GameData::testWebGL is set.
    static std::string QualityLevelName();
    // Switches the renderer to Data::quality; throws std::runtime_error("Unknown quality
    // setting!") for a name it lacks, leaving the renderer and cameras as they were.
    static void SetVisuals(World& aWorld);
    // In full screen: back to a window of the same size. Otherwise full screen at
    // Data::fullScreenWidth x Data::fullScreenHeight.
    static void ToggleFullScreen(World& aWorld);
    static bool IsFullScreen(World& aWorld);
    // The current screen size (the command line's size without a screen).
    static std::pair<int, int> CurrentResolution(World& aWorld);
    // Sets the screen and remembers the choice for the next start.
    static void SetScreen(World& aWorld, int aWidth, int aHeight, bool aFullScreen);
    // At start-up: the screen the player chose last time, when they ever chose one.
    static void ApplySavedScreen(World& aWorld);
};

}  // namespace rv
