/*
 * Keeps the list of game cameras, the active one with its script, and the registered skybox
 * cameras. Initialize ties the manager to a world and must come before AddCamera, which builds a
 * camera from a template and the "Default" set. UpdateSettings later applies another set of the
 * shared "Cameras" section, while UpdateSetting and GetSetting reach single values by name in the
 * camera's record or its follow data. The overloads without a camera act on the active one.
 * Objects are held through Ref, so each use checks whether they are still there.
 */
#include "camera/CameraManager.h"

#include <algorithm>

#include "camera/CameraScript.h"
#include "camera/CameraSettingAccess.h"
#include "camera/SkyboxCameraScript.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenEffect.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace rv {

namespace {

// Fills the record from a set by member name; "state" names a camera state, and the camera's
// number stays the one its place in the list gave it.
void FillCameraData(const Dictionary& set, CameraData& data) {
    // The number is saved because the set may carry an id of its own, which the parse would write
    // over it. A record numbered 3 stays 3; a record still at 0 takes what the set gives.
    int id = data.id;
    GenericFunctionsScript::ParseDictionaryToClass(set, data);
    // The state is stored in the set as a name, so it is translated separately. A set without the
    // key leaves the state as it was.
    if (const DicEntry* state = set.Find("state")) data.state = CameraStateFromName(state->s());
    if (id != 0) data.id = id;
}

}  // namespace

// Points into the script component, so the result must not be kept beyond the life of that script.
// Null when there is no active camera.
CameraData* CameraManager::activeCameraData() {
    CameraScript* script = activeCameraScript.get();
    return script ? &script->cameraData : nullptr;
}

// Forgets the previous cameras without destroying them; Reset is the call that destroys.
void CameraManager::Initialize(World& aWorld) {
    world_ = &aWorld;
    cameraList.clear();
    activeCamera.reset();
    activeCameraScript.reset();
    // Only dead entries go. A skybox camera that registered before this call stays in the list.
    std::erase_if(skyboxCameras, [](const Ref<SkyboxCameraScript>& s) { return !s; });
    initialized = true;
}

// The reference points into the loaded content and must not be used after that content is replaced
// or reset.
const Dictionary& CameraManager::SharedSection(std::string_view aSection) {
    if (!Data::Shared) throw EntryError(Str("The shared content is not loaded; cannot read section ", aSection));
    const DicEntry& section = Data::Shared->Get(aSection);
    return *section.d();
}

const Dictionary& CameraManager::CameraSet(std::string_view aSetting) {
    return *SharedSection("Cameras").Get(aSetting).d();
}

// Decides both the camera template and the culling row, so the two stay in step.
bool CameraManager::LowEndTarget() { return GameData::mobile || Data::platform == "WebGL"; }

// Builds the camera completely before it enters the list. The number is the list size plus one:
// with two cameras listed, the next is 3 and is named "Camera3".
SceneObject* CameraManager::AddCamera() {
    if (!initialized || !world_) throw EntryError("CameraManager.AddCamera before CameraManager.Initialize");
    World& world = *world_;
    const char* templatePath = LowEndTarget() ? kLowQualityTemplate : kHighQualityTemplate;
    Resources* resources = world.resources();
    if (!resources) throw ContentError(templatePath, "", "no content folders are set for the camera template");
    std::shared_ptr<const Template> prefab = resources->LoadTemplate(templatePath);
    int number = static_cast<int>(cameraList.size()) + 1;
    SceneObject* camera = prefab->Instantiate(world);
    camera->SetName(Str("Camera", number));

    CameraData data;
    data.id = number;
    FillCameraData(CameraSet("Default"), data);
    data.id = number;

    auto* script = camera->AddComponent<CameraScript>();
    // If the script can't initialize, the new object is removed at once and the exception passed
    // on, so the world keeps no half-built camera and the list is unchanged.
    try {
        script->Initialize(data);
    } catch (...) {
        world.DestroyImmediate(camera);
        throw;
    }
    camera->AddComponent<AudioListener>();

    // The first camera becomes the active one; later ones are created switched off, so they don't
    // compete with it.
    if (cameraList.empty()) {
        activeCamera = Ref<SceneObject>(camera);
        activeCameraScript = Ref<CameraScript>(script);
    } else {
        camera->SetActive(false);
    }
    // Has to come before the two calls below, since both return early while the list is empty.
    // They act on the active camera, which is not the new one from the second camera on.
    cameraList.push_back(Ref<SceneObject>(camera));
    SetPostProcessingEffects(Data::quality == "Fantastic");
    SetCullingDistances(Data::quality);
    return camera;
}

// The active camera's script is already remembered, so only other cameras need a component lookup.
CameraScript* CameraManager::ScriptOf(SceneObject* aCamera) {
    if (!aCamera) return nullptr;
    if (aCamera == activeCamera.get()) return activeCameraScript.get();
    return aCamera->GetComponent<CameraScript>();
}

void CameraManager::UpdateSettings(const std::string& aSetting) { UpdateSettings(activeCamera.get(), aSetting, nullptr); }

void CameraManager::UpdateSettings(const std::string& aSetting, SceneObject* aTarget) {
    UpdateSettings(activeCamera.get(), aSetting, aTarget);
}

// Looks up the set and the script before it changes anything, so an unknown set or a missing
// camera leaves all as it was. Then it fills the record, lets the script initialize from it, and
// settles the target last.
void CameraManager::UpdateSettings(SceneObject* aCamera, const std::string& aSetting, SceneObject* aTarget) {
    const Dictionary& cameras = SharedSection("Cameras");
    const DicEntry* entry = cameras.Find(aSetting);
    if (!entry) {
        Log::Warning("CameraManager", "Set does not exist. Please check SharedData.txt");
        return;
    }
    CameraScript* script = ScriptOf(aCamera);
    if (!script) {
        Log::Error("CameraManager", Str("UpdateSettings(", aSetting, "): there is no camera to apply it to"));
        return;
    }
    const Dictionary& set = *entry->d();
    // Copied before InitializeSettings, because the followed object is needed afterwards to
    // restore it when the new set names no target.
    const Ref<SceneObject> followed = script->follow.target;
    FillCameraData(set, script->cameraData);
    script->cameraData.settings = aSetting;
    script->InitializeSettings();
    // There are three cases: no target given and "None" in the set keeps the old object, a given
    // target wins over the set, and otherwise the set's name is looked up in the scene.
    if (!aTarget && script->follow.targetName == "None" && followed) {
        // A set that names no target (bullet time and back) goes on following the same object;
        // dropping it would leave the view standing while the hero walks off.
        UpdateSetting("target", followed, aCamera);
    } else if (aTarget) {
        UpdateSetting("targetName", aTarget->name(), aCamera);
        UpdateSetting("target", Ref<SceneObject>(aTarget), aCamera);
    } else if (script->follow.targetName != "None") {
        SceneObject* named = world_ ? world_->Find(script->follow.targetName) : nullptr;
        if (!named)
            Log::Warning("CameraManager", Str("set ", aSetting, ": no scene object named ", script->follow.targetName,
                                              "; the camera holds its follow points where they are"));
        // Written even when the lookup failed, so the target becomes empty and the former object
        // is no longer followed.
        UpdateSetting("target", Ref<SceneObject>(named), aCamera);
    }
    // The follow points start from the followed object's heading, not from the world's: after
    // bullet time or a vehicle the view looks where the hero or the vehicle does.
    if (script->follow.target && script->cameraData.state == CameraState::Follow) script->InitializeFollow(false);
}

bool CameraManager::UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue) {
    return UpdateSetting(aSetting, aValue, activeCamera.get());
}

// Tries the camera's record first and the follow data only if the record has no such member and
// the active camera is in the Follow state. A value of the wrong type ends the search, is logged
// and changes nothing. False also covers a missing camera and an unknown name, neither of which is
// logged.
bool CameraManager::UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue, SceneObject* aCamera) {
    CameraScript* script = ScriptOf(aCamera);
    if (!script) return false;
    using Result = CameraSettingAccess::Result;
    Result result = CameraSettingAccess::Write(script->cameraData, aSetting, aValue);
    CameraScript* active = activeCameraScript.get();
    if (result == Result::Missing && active && active->cameraData.state == CameraState::Follow)
        result = CameraSettingAccess::Write(script->follow, aSetting, aValue);
    if (result == Result::WrongType)
        Log::Error("CameraManager", Str("UpdateSetting: the value given for ", aSetting, " has the wrong type; unchanged"));
    return result == Result::Written;
}

std::optional<CameraSettingValue> CameraManager::GetSetting(std::string_view aSetting) {
    return GetSetting(aSetting, activeCamera.get());
}

// Searches in the same order as UpdateSetting, so a name found in the record hides one of the same
// name in the follow data. An empty result means no camera or no such value.
std::optional<CameraSettingValue> CameraManager::GetSetting(std::string_view aSetting, SceneObject* aCamera) {
    CameraScript* script = ScriptOf(aCamera);
    if (!script) return std::nullopt;
    if (auto value = CameraSettingAccess::Read(script->cameraData, aSetting)) return value;
    CameraScript* active = activeCameraScript.get();
    if (active && active->cameraData.state == CameraState::Follow) return CameraSettingAccess::Read(script->follow, aSetting);
    return std::nullopt;
}

void CameraManager::AllowInput(bool aState) { AllowInput(activeCamera.get(), aState); }

// The script is reset after the switch is set, whether input is turned on or off, and even if the
// value did not change.
void CameraManager::AllowInput(SceneObject* aCamera, bool aState) {
    CameraScript* script = ScriptOf(aCamera);
    if (!script) return;
    script->cameraData.allowInput = aState;
    script->Reset();
}

void CameraManager::SetPostProcessingEffects(bool aState) { SetPostProcessingEffects(activeCamera.get(), aState); }

void CameraManager::SetPostProcessingEffects(SceneObject* aCamera, bool aState) {
    // Does nothing before Initialize or before the first camera is in the list.
    if (!initialized || cameraList.empty() || !aCamera) return;
    // There is no ambient-occlusion pass in this renderer; every screen effect is one switch.
    for (ScreenEffect* effect : aCamera->GetComponents<ScreenEffect>()) effect->SetEnabled(aState);
}

// Gives one distance per layer, with zeros wherever no row applies. "Simple" puts 300, 750, 0,
// 500, 700 and 150 on layers 11 to 16; a name other than the two known ones gives all zeros. On a
// low-end target the argument is ignored and "Fastest" used.
std::vector<float> CameraManager::CullingDistancesFor(const std::string& aQualitySetting) {
    std::string quality = LowEndTarget() ? "Fastest" : aQualitySetting;
    std::vector<float> distances(kLayerCount, 0.0f);
    // Layers 11 to 16.
    static constexpr float kFastest[6] = {150, 500, 0, 200, 275, 75};
    static constexpr float kSimple[6] = {300, 750, 0, 500, 700, 150};
    const float* row = quality == "Fastest" ? kFastest : quality == "Simple" ? kSimple : nullptr;
    // Fills indices 11 to 16, so kLayerCount must be at least 17.
    if (row) std::copy(row, row + 6, distances.begin() + 11);
    return distances;
}

void CameraManager::SetCullingDistances(const std::string& aQualitySetting) {
    SetCullingDistances(activeCamera.get(), aQualitySetting);
}

void CameraManager::SetCullingDistances(SceneObject* aCamera, const std::string& aQualitySetting) {
    if (!initialized || cameraList.empty() || !aCamera) return;
    // Worked out here as well so that the log shows the quality really used.
    std::string quality = LowEndTarget() ? "Fastest" : aQualitySetting;
    Log::Info("CameraManager", Str("SetCullingDistances. Quality = ", quality));
    CameraScript* script = ScriptOf(aCamera);
    // Prefers the camera the script already holds; an object without the script is asked for its
    // own Camera component.
    Camera* camera = script ? script->cameraObject.get() : aCamera->GetComponent<Camera>();
    if (!camera) return;
    camera->layerCullSpherical = true;
    camera->layerCullDistances = CullingDistancesFor(quality);
}

// Destroys the listed cameras but keeps the world and the initialized flag, so AddCamera can be
// called straight away and numbering starts again at 1.
void CameraManager::Reset() {
    for (Ref<SceneObject>& camera : cameraList)
        if (SceneObject* object = camera.get()) object->world().Destroy(object);
    cameraList.clear();
    activeCamera.reset();
    activeCameraScript.reset();
}

// Unlike Reset, this destroys nothing and also forgets the world and the skybox cameras.
void CameraManager::ResetToDefaults() {
    initialized = false;
    cameraList.clear();
    activeCamera.reset();
    activeCameraScript.reset();
    skyboxCameras.clear();
    world_ = nullptr;
}

// Tests only the object's position, so a large object whose centre is outside the view counts as
// not seen. A missing object or a switched-off camera gives false.
bool CameraManager::IsInView(SceneObject* anObject) {
    CameraScript* script = activeCameraScript.get();
    Camera* camera = script ? script->cameraObject.get() : nullptr;
    if (!camera || !anObject || !activeCamera->activeInHierarchy()) return false;
    return camera->IsInView(anObject->transform().position());
}

// Dead entries are removed at each registration, so the list doesn't grow as scenes come and go.
// Duplicates are not checked: a skybox registered twice is synced twice.
void CameraManager::RegisterSkyboxCamera(SkyboxCameraScript* aSkybox) {
    std::erase_if(skyboxCameras, [](const Ref<SkyboxCameraScript>& s) { return !s; });
    skyboxCameras.push_back(Ref<SkyboxCameraScript>(aSkybox));
}

// Entries whose script is gone are skipped here and removed at the next registration or
// Initialize.
void CameraManager::SyncSkyboxCameras() {
    for (const Ref<SkyboxCameraScript>& sky : skyboxCameras)
        if (SkyboxCameraScript* s = sky.get()) s->Sync();
}

}  // namespace rv
