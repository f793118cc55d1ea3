#pragma once
// Loads scenes by name (content/Scenes/<Name>.json): the objects of the old scene are destroyed,
// persistent objects stay. A synchronous load switches at the end of the frame; an asynchronous
// one builds the new scene over several frames, reports progress and can hold activation.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/WorldSystem.h"

namespace rv {

class Resources;
class SceneObject;
class Template;
class World;

class AsyncSceneLoad {
public:
    const std::string& sceneName() const { return sceneName_; }
    // 0 to 0.9 while building; 0.9 while activation is held; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Empty unless the load failed (then isDone is true and the old scene stays).
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<const Template> scene;
    std::unique_ptr<nlohmann::json> settings;
    size_t built = 0;
};

class SceneManager : public WorldSystem {
public:
    SceneManager(World& world, Resources& resources);
    ~SceneManager() override;

    // Switches at the end of this frame. A scene that fails to load is logged and the old one stays.
    void LoadScene(const std::string& name);
    // Switches now; throws ContentError when the scene is bad (boot and tests).
    void LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    const std::string& activeScene() const { return active_; }
    // The scene file's "settings" object (null when it has none).
    const nlohmann::json& settings() const;
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);
    // Root objects built per frame by an asynchronous load.
    static constexpr size_t kRootsPerFrame = 16;

    void OnFrameEnd(World&) override;

private:
    void Switch(const std::string& name, std::shared_ptr<const Template> scene, std::unique_ptr<nlohmann::json> settings,
                SceneObject* staging);
    void StepAsync();

    World& world_;
    Resources& resources_;
    std::string active_;
    std::unique_ptr<nlohmann::json> settings_;
    std::string pendingSync_;
    std::shared_ptr<AsyncSceneLoad> async_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> pendingAsync_;
    SceneObject* staging_ = nullptr;  // only while an asynchronous load builds
    int nextListenerId_ = 1;
    std::map<int, std::function<void(const std::string&)>> listeners_;
};

}  // namespace rv
