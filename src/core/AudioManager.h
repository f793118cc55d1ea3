#pragma once
// Plays every sound of the game: 2D effects and music on the persistent "GameAudio" object, and
// 3D effects on the object they belong to, tuned by the named sound sets of the shared content.
// Keeps the live effect and music sources by handle to stop, mute or change them by clip name.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class AudioClip;
class AudioSource;
class SceneObject;
class SoundSettingKeeper;

class AudioManager : public Component {
public:
    static constexpr const char* kGameAudioName = "GameAudio";
    static constexpr int kCleanInterval = 60;

    // Oldest first; may hold sources that have since died (every walk skips them).
    std::vector<Ref<AudioSource>> effectsAudioSources;
    std::vector<Ref<AudioSource>> musicAudioSources;
    int pCleanLists = kCleanInterval;

    // The persistent object carrying the 2D sources (the camera moves it to the viewpoint).
    SceneObject* gameAudio();

    // --- effects -------------------------------------------------------------------------------
    AudioSource* PlaySFX(const std::string& aSFXName, float aVolume = 1.0f, int aLoop = 0);
    AudioSource* PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume = 1.0f, int aLoop = 0);
    // The set defaults to the sound's own name.
    AudioSource* PlaySFX3D(const std::string& aSFXName, SceneObject* anObjectToBindTo);
    AudioSource* PlaySFX3D(const std::string& aSFXName, SceneObject* anObjectToBindTo, const std::string& aSet);
    AudioSource* PlaySFX3D(const std::string& aBundle, const std::string& aSFXName, SceneObject* anObjectToBindTo,
                           const std::string& aSet);

    // --- music ---------------------------------------------------------------------------------
    AudioSource* PlayMusic(const std::string& aMusicName, float aVolume = 1.0f, int aLoop = 0, SceneObject* anObjectToBindTo = nullptr);
    AudioSource* PlayMusic(const std::string& aMusicName, SceneObject* anObjectToBindTo);
    AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume = 1.0f, int aLoop = 0,
                           SceneObject* anObjectToBindTo = nullptr);
    AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName, SceneObject* anObjectToBindTo);

    // --- by name: the clip name ("Select_SFX"); the sound name ("Interface/Select" or "Select")
    // is accepted too. The most recently started live source of that name. ----------------------
    void StopSFX(const std::string& aName);
    void StopMusic(const std::string& aName);
    AudioSource* GetSFX(const std::string& aName);
    AudioSource* GetMusic(const std::string& aName);
    void SetSFXVolume(const std::string& aName, float aVolume);
    void SetMusicVolume(const std::string& aName, float aVolume);

    // --- whole lists -------------------------------------------------------------------------
    void SetAllSFXVolume(float aVolume);
    void SetAllMusicVolume(float aVolume);
    // Each live source back to the current Data::sfxVolume / Data::musicVolume times the volume it
    // was started with, so a quiet footstep stays quieter than a gunshot after a volume change.
    void ApplySFXVolume();
    void ApplyMusicVolume();
    void MuteSFX(bool aMuted);
    void MuteMusic(bool aMuted);
    void MuteAllAudio(bool aMuted);
    void StopAllSFX();
    void StopAllMusic();
    void StopAllAudio();
    void CleanAudioSourcesList();
    void LogAllAudio();

    // The per-frame step, driven by the level's frame step (not by the engine): the mute key M
    // and the periodic list cleaning.
    void Step();

    // What lives elsewhere. Unset, the key reads the M key of the world's input, and the sound
    // setting is neither shown on the settings panel nor saved (with a warning).
    std::function<bool()> muteKeyReleased;
    SoundSettingKeeper* settingKeeper = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    static bool Live(const Ref<AudioSource>& source);
    static bool NameMatches(const AudioSource& source, const std::string& aName, const char* suffix);
    static AudioSource* Latest(std::vector<Ref<AudioSource>>& list, const std::string& aName, const char* suffix);
    void Stop(std::vector<Ref<AudioSource>>& list, const std::string& aName, const char* suffix);
    void StopAll(std::vector<Ref<AudioSource>>& list);
    static void Clean(std::vector<Ref<AudioSource>>& list);
    static void ApplyLoop(AudioSource& source, int aLoop);
    bool MuteKeyReleased();

    void Track(std::vector<Ref<AudioSource>>& list, AudioSource* source, float aFactor);
    void ApplyVolume(std::vector<Ref<AudioSource>>& list, float aVolume);

    Ref<SceneObject> gameAudio_;
    // The volume each source was started with before the player's volume; keyed by the source
    // and rewritten whenever a source is started, so a reused address never reads a stale factor.
    std::unordered_map<const AudioSource*, float> volumeFactors_;
};

}  // namespace rv
