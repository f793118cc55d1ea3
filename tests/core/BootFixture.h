#pragma once
// A world with the shipped content (optionally overlaid by a test folder), a scene manager and
// a recording link opener, with the global state reset around each test.
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "support/FrameRunner.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {

inline std::vector<std::string> ContentRoots(const std::string& overlay = "") {
    std::vector<std::string> roots;
    if (!overlay.empty()) roots.push_back(std::string(RAVOZI_TEST_DATA) + "/core/" + overlay);
    roots.push_back(std::string(RAVOZI_SOURCE_DIR) + "/content");
    roots.push_back(RAVOZI_GENERATED_DIR);  // the city and other build-time content
    return roots;
}

struct BootWorld {
    explicit BootWorld(const std::string& overlay = "") : resources(ContentRoots(overlay)) {
        GameStatics::ResetToDefaults();
        world.SetResources(&resources);
        scenes = world.AddSystem<SceneManager>(world, resources);
        links = world.AddSystem<LinkOpener>(LinkOpener::RecordOnly());
    }
    ~BootWorld() {
        GameStatics::ResetToDefaults();
        Log::SetEnabled(true);
    }
    Resources resources;
    World world;
    SceneManager* scenes = nullptr;
    LinkOpener* links = nullptr;
};

}  // namespace rv::test
