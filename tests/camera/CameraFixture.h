/*
 * Sets up and tears down the state that camera tests share: global statics, the shared content
 * dictionary, a world and the camera registry. Each test starts from default statics and freshly
 * parsed content, so a test may edit sets freely. No camera exists until a test calls
 * CameraManager::AddCamera, and the script and camera accessors rely on that call.
 */
#pragma once
// A level world with the shipped camera sets loaded into the shared content, content folders
// set for the camera templates, and the camera registry started.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameStatics.h"
#include "camera/AmbientManager.h"
#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "core/TextLoader.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {

inline std::string ReadCameraContent(const std::string& relative) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CameraFixture : public testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        std::string text = ReadCameraContent("Data/Shared.txt");
        ASSERT_FALSE(text.empty()) << "content/Data/Shared.txt is missing";
        TextLoader::LoadText(text, *Data::Shared, "Shared.txt");
        world = std::make_unique<World>(7);
        world->SetResources(&resources);
        CameraManager::Initialize(*world);
    }
    void TearDown() override {
        // Statics are reset while the world still exists, then again after it is destroyed, so
        // nothing written during destruction reaches the next test.
        GameStatics::ResetToDefaults();
        world.reset();
        GameStatics::ResetToDefaults();
    }
    // Adds (or replaces) one line in a section of the shared content.
    void AddSet(const std::string& section, const std::string& line) {
        // The line is parsed into extra first and then copied key by key, which leaves the
        // section's other shipped sets in place.
        TextLoader::LoadText(section + "_Begin\n" + line + "\n" + section + "_End\n", extra, "test sets");
        Dictionary& target = *Data::Shared->Get(section).d();
        for (const auto& [key, value] : *extra.Get(section).d()) target.Set(key, value);
    }
    // Dereferences the active camera script unchecked, so call it after AddCamera.
    CameraScript& script() { return *CameraManager::activeCameraScript.get(); }
    SceneObject& camera() { return *CameraManager::activeCamera.get(); }

    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    std::unique_ptr<World> world;
    Dictionary extra;
};

}  // namespace rv::test
