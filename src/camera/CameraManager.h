#pragma once
// The registry of the level's game cameras: creates them from the camera templates, keeps the
// active one, applies named camera sets from the shared content ("Cameras"), writes and reads
// single members by name, and sets culling distances and screen effects by quality.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/CameraSettingValue.h"
#include "platform/scene/Ref.h"

namespace rv {

class CameraScript;
class Dictionary;
class SceneObject;
class SkyboxCameraScript;
class World;
struct CameraData;

class CameraManager {
public:
    CameraManager() = delete;

    static constexpr const char* kHighQualityTemplate = "Cameras/DefaultCameraHQ";
    static constexpr const char* kLowQualityTemplate = "Cameras/DefaultCameraLQ";
    static constexpr int kLayerCount = 32;

    static inline bool initialized = false;
    static inline std::vector<Ref<SceneObject>> cameraList;
    static inline Ref<SceneObject> activeCamera;
    static inline Ref<CameraScript> activeCameraScript;
    // Sky cameras copy the game camera's view right after it moves.
    static inline std::vector<Ref<SkyboxCameraScript>> skyboxCameras;

    // The active camera's record (null without one); other parts write shakeIntensity and
    // useUnscaledDeltaTime here.
    static CameraData* activeCameraData();

    // New empty list for the level's world. The world must outlive the level's cameras.
    static void Initialize(World& aWorld);
    // Creates a camera from its template with the "Default" set; the first one becomes active.
    // Throws ContentError for a missing or unusable template and EntryError for missing sets.
    static SceneObject* AddCamera();

    static void UpdateSettings(const std::string& aSetting);
    static void UpdateSettings(const std::string& aSetting, SceneObject* aTarget);
    static void UpdateSettings(SceneObject* aCamera, const std::string& aSetting, SceneObject* aTarget);

    // Writes the member of that name: CameraData first, then the follow record when the camera is
    // in Follow. False (logged) when neither has it or the value's type does not fit.
    static bool UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue);
    static bool UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue, SceneObject* aCamera);
    static std::optional<CameraSettingValue> GetSetting(std::string_view aSetting);
    static std::optional<CameraSettingValue> GetSetting(std::string_view aSetting, SceneObject* aCamera);

    static void AllowInput(bool aState);
    static void AllowInput(SceneObject* aCamera, bool aState);
    static void SetPostProcessingEffects(bool aState);
    static void SetPostProcessingEffects(SceneObject* aCamera, bool aState);
    static void SetCullingDistances(const std::string& aQualitySetting);
    static void SetCullingDistances(SceneObject* aCamera, const std::string& aQualitySetting);
    // The 32 per-layer distances of a quality (0: the far plane), after the low-end override.
    static std::vector<float> CullingDistancesFor(const std::string& aQualitySetting);
    // Mobile and web builds draw like the lowest quality.
    static bool LowEndTarget();

    // Destroys every camera of the list and empties it.
    static void Reset();
    // Back to the start-of-program state (tests, a fresh level world).
    static void ResetToDefaults();

    // In front of the active camera and inside the screen.
    static bool IsInView(SceneObject* anObject);

    // Shared content access with the data texts' missing-key errors.
    static const Dictionary& SharedSection(std::string_view aSection);
    static const Dictionary& CameraSet(std::string_view aSetting);

    static void RegisterSkyboxCamera(SkyboxCameraScript* aSkybox);
    static void SyncSkyboxCameras();

private:
    static CameraScript* ScriptOf(SceneObject* aCamera);
    static inline World* world_ = nullptr;
};

}  // namespace rv
