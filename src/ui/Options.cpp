/*
 * Carries the settings held in Data over to the renderer, the cameras and the screen.
 * ToggleFullScreen goes through SetScreen, which writes the stored mode that ApplySavedScreen
 * reads at the next start. ApplySavedScreen calls the screen system directly and so writes nothing
 * back.
 */
#include "ui/Options.h"

#include <stdexcept>

#include "camera/CameraManager.h"
#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenSystem.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"

namespace rv {

namespace {
constexpr const char* kLog = "Options";
}

std::string Options::QualityLevelName() {
    const bool web = Data::platform == "WebGL" || GameData::testWebGL;
    return web ? "WebGL" + Data::quality : Data::quality;
}

void Options::SetVisuals(World& aWorld) {
    Log::Info(kLog, "SetVisuals quality: " + Data::quality);
    const std::optional<RenderQuality> level = QualityLevels::Find(QualityLevelName());
    // The lookup has to come before the setters, so that an unknown name changes nothing.
    if (!level) throw std::runtime_error("Unknown quality setting!");
    if (RenderSystem* render = aWorld.GetSystem<RenderSystem>()) render->SetQuality(*level);
    // The cameras get the plain quality name, without the web prefix, so "Fantastic" turns the
    // effects on there too.
    CameraManager::SetPostProcessingEffects(Data::quality == "Fantastic");
    CameraManager::SetCullingDistances(Data::quality);
}

bool Options::IsFullScreen(World& aWorld) {
    ScreenSystem* screen = aWorld.GetSystem<ScreenSystem>();
    return screen && screen->fullscreen();
}

std::pair<int, int> Options::CurrentResolution(World& aWorld) {
    if (ScreenSystem* screen = aWorld.GetSystem<ScreenSystem>()) return {screen->width(), screen->height()};
    return {Data::fullScreenWidth, Data::fullScreenHeight};
}

void Options::ToggleFullScreen(World& aWorld) {
    SetScreen(aWorld, Data::fullScreenWidth, Data::fullScreenHeight, !IsFullScreen(aWorld));
}

void Options::SetScreen(World& aWorld, int aWidth, int aHeight, bool aFullScreen) {
    ScreenSystem* screen = aWorld.GetSystem<ScreenSystem>();
    if (!screen) {
        Log::Error(kLog, "There is no screen to switch");
        return;
    }
    // Leaving here when the switch fails keeps the stored mode at the last one that succeeded.
    if (!screen->SetResolution(aWidth, aHeight, aFullScreen)) return;
    // Only the mode is stored, as 1 or 0. The size is not, which is why the next start takes it
    // from Data.
    if (ArchiveData::HasInstance()) ArchiveData::GetInstance().store().SetInt(kFullScreenKey, aFullScreen ? 1 : 0);
}

void Options::ApplySavedScreen(World& aWorld) {
    if (!ArchiveData::HasInstance()) return;
    PreferenceStore& store = ArchiveData::GetInstance().store();
    // Without a stored choice the screen stays as it was opened.
    if (!store.HasKey(kFullScreenKey)) return;
    ScreenSystem* screen = aWorld.GetSystem<ScreenSystem>();
    if (!screen) return;
    const bool full = store.GetInt(kFullScreenKey, 0) == 1;
    Log::Info(kLog, Str("The screen chosen last time: ", Data::fullScreenWidth, " x ", Data::fullScreenHeight,
                        full ? " in full screen" : " in a window"));
    screen->SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, full);
}

}  // namespace rv
