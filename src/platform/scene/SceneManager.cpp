/*
 * Replaces the running scene by another: at once, at the end of a frame, or built in slices over
 * several frames. Deferred requests only record a name or queue a load; OnFrameEnd carries them
 * out, a synchronous one before the step of an asynchronous one. The routes meet in Switch, which
 * warns the systems, destroys the old scene, puts the new roots in place and then tells systems
 * and listeners. Parsing comes before Switch, so a scene file that fails to parse leaves the old
 * scene standing.
 */
#include "platform/scene/SceneManager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/World.h"

namespace rv {

SceneManager::SceneManager(World& world, Resources& resources)
    : world_(world), resources_(resources), settings_(std::make_unique<nlohmann::json>()) {}

SceneManager::~SceneManager() = default;

const nlohmann::json& SceneManager::settings() const { return *settings_; }

// There is one slot: a second call before the frame ends replaces the first name, and an empty
// name asks for nothing.
void SceneManager::LoadScene(const std::string& name) { pendingSync_ = name; }

void SceneManager::LoadSceneNow(const std::string& name) {
    // Parsed into a fresh object, so a throw leaves the running scene's settings_ as they were.
    auto settings = std::make_unique<nlohmann::json>();
    std::shared_ptr<const Template> scene = TemplateParser(resources_).LoadSceneFile(name, *settings);
    Switch(name, std::move(scene), std::move(settings), nullptr);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (async_ && !async_->isDone()) {
        Log::Warning("SceneManager", Str("LoadSceneAsync(", name, ") while \"", async_->sceneName(), "\" is loading; it waits"));
    }
    auto op = std::make_shared<AsyncSceneLoad>();
    op->sceneName_ = name;
    if (!async_ || async_->isDone()) async_ = op;
    else pendingAsync_.push_back(op);
    return op;
}

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = nextListenerId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { listeners_.erase(id); }

void SceneManager::OnFrameEnd(World&) {
    if (!pendingSync_.empty()) {
        // Taken out before the load, so a LoadScene called by a listener during the switch stays
        // recorded for the next frame end.
        std::string name = std::move(pendingSync_);
        pendingSync_.clear();
        try {
            LoadSceneNow(name);
        } catch (const std::exception& e) {
            Log::Error("SceneManager", Str("cannot load scene \"", name, "\": ", e.what()));
            // The game cannot go on to a scene it cannot build; the host stops and says why.
            world_.runReport().Fail(Str("cannot load scene \"", name, "\": ", e.what()));
        }
    }
    if (async_ && !async_->isDone()) StepAsync();
    else if (!pendingAsync_.empty()) {
        // Promotion takes up this frame end; the load's first step comes at the next one.
        async_ = pendingAsync_.front();
        pendingAsync_.erase(pendingAsync_.begin());
    }
}

void SceneManager::StepAsync() {
    AsyncSceneLoad& op = *async_;
    if (!op.scene) {
        try {
            op.settings = std::make_unique<nlohmann::json>();
            op.scene = TemplateParser(resources_).LoadSceneFile(op.sceneName_, *op.settings);
        } catch (const std::exception& e) {
            op.error_ = e.what();
            op.done_ = true;
            Log::Error("SceneManager", Str("cannot load scene \"", op.sceneName_, "\": ", e.what()));
            world_.runReport().Fail(Str("cannot load scene \"", op.sceneName_, "\": ", e.what()));
            return;
        }
        // Built under an inactive holder, so nothing wakes before activation.
        staging_ = world_.CreateObject("[Loading " + op.sceneName_ + "]");
        staging_->SetActive(false);
        // The holder must outlast DestroyScene, which Switch runs before it takes the built roots
        // out.
        world_.MarkPersistent(staging_);
        op.progress_ = 0.05f;
        return;
    }
    const auto& roots = op.scene->roots;
    // With 40 roots the steps stop at 16, 32 and 40, and progress reads 0.39, 0.73 and 0.9. The
    // parse had a frame end of its own before them.
    size_t end = std::min(roots.size(), op.built + kRootsPerFrame);
    for (; op.built < end; ++op.built) Template::Build(world_, roots[op.built], staging_);
    op.progress_ = roots.empty() ? 0.9f : 0.05f + 0.85f * static_cast<float>(op.built) / static_cast<float>(roots.size());
    // While activation is held, later steps find nothing left to build and only test the flag
    // again.
    if (op.built < roots.size() || !op.allowSceneActivation) return;
    Switch(op.sceneName_, op.scene, std::move(op.settings), staging_);
    staging_ = nullptr;
    op.progress_ = 1.0f;
    op.done_ = true;
}

// The scene is held by value: the load that owns it may be replaced while systems react to the switch.
void SceneManager::Switch(const std::string& name, std::shared_ptr<const Template> scene,  // NOLINT(performance-unnecessary-value-param)
                          std::unique_ptr<nlohmann::json> settings, SceneObject* staging) {
    Log::Info("SceneManager", Str("loading scene \"", name, "\""));
    for (auto& s : world_.systems()) s->OnSceneUnloading(world_, active_);
    world_.DestroyScene();
#if defined(__GLIBC__)
    // The old scene's memory goes back to the system: the allocator would otherwise keep the
    // room between what outlives scenes, and each replayed mission would leave the process larger.
    malloc_trim(0);
#endif
    active_ = name;
    settings_ = std::move(settings);
    if (staging) {
        // Copied, because SetParent changes the holder's child list. Once out from under the
        // inactive holder, a root can become active.
        std::vector<Transform*> built = staging->transform().children();
        for (Transform* t : built) t->SetParent(nullptr, false);
        world_.DestroyImmediate(staging);
    } else {
        for (const TemplateNode& root : scene->roots) Template::Build(world_, root, nullptr);
    }
    for (auto& s : world_.systems()) s->OnSceneLoaded(world_, name);
    // Copied, so a listener may add or remove listeners; one removed during this round is still
    // called in it.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(name);
}

}  // namespace rv
