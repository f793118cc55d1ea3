/*
 * Plays flat effects, effects bound to a scene object, and music by adding one AudioSource per
 * sound, then tracks it in the effects or the music list. The name-based calls and the calls for
 * all sounds work by walking those lists. Sources can disappear on their own when they finish or
 * their object goes, so every walk checks Live first, and Step drops dead entries at intervals. A
 * map beside the lists keeps each source's own volume factor, so a change of the global volume can
 * be applied to sounds already playing. Step also handles the mute key and has the new setting
 * saved.
 */
#include "core/AudioManager.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/SoundSettingKeeper.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(AudioManager);

namespace {
// The suffixes are used twice, to build the content path on loading and to match clip names in
// NameMatches, so they must agree with how the clips are named.
constexpr const char* kSfxSuffix = "_SFX";
constexpr const char* kMusicSuffix = "_MSC";

// The 3D settings a sound set can change, with the defaults of a positional effect.
struct SoundSetValues {
    float volume = 1.0f;  // times Data::sfxVolume
    int loop = 0;
    float pitch = 1.0f;
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Linear;
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float panLevel = 1.0f;
    float spread = 0.0f;
};
}  // namespace

void AudioManager::Awake() { gameAudio(); }

// Reads gameAudio_ directly, because gameAudio() would create a new host object during tear-down
// if none were left.
void AudioManager::OnDestroy() {
    if (SceneObject* object = gameAudio_.get()) world().Destroy(object);
}

// Creates the host for unbound sounds when the reference is empty, so callers need not care
// whether Awake has run or the earlier host is gone.
SceneObject* AudioManager::gameAudio() {
    if (!gameAudio_) {
        SceneObject* object = world().CreateObject(kGameAudioName);
        world().MarkPersistent(object);
        gameAudio_ = Ref<SceneObject>(object);
    }
    return gameAudio_.get();
}

// Null covers both a world without an audio system and a clip that could not be loaded; the play
// methods treat the two alike and return null themselves.
std::shared_ptr<const AudioClip> AudioManager::LoadClip(const std::string& path) {
    AudioSystem* system = world().GetSystem<AudioSystem>();
    if (!system) {
        Log::Error("AudioManager", Str("no audio system in this world; cannot load ", path));
        return nullptr;
    }
    return system->LoadClip(path);
}

void AudioManager::ApplyLoop(AudioSource& source, int aLoop) {
    // 0 plays once, n > 0 plays n + 1 times, negative loops until stopped. The source counts its
    // plays on the unscaled clock at its own pitch, so a slowed sound still plays every time.
    source.loop = aLoop != 0;
    // With aLoop 2 the source loops with a play count of 3. Both 0 and -1 pass a count of 0, so
    // there the loop flag alone separates a single play from an endless one.
    source.SetPlayCount(aLoop > 0 ? aLoop + 1 : 0);
    // Sounds with an end remove their own component; an endless one stays until it is stopped or
    // its object is destroyed.
    source.destroyWhenFinished = aLoop >= 0;
    // Switching the source off and on again resumes it, as the looping vehicle sounds expect.
    source.playOnAwake = true;
}

AudioSource* AudioManager::PlaySFX(const std::string& aSFXName, float aVolume, int aLoop) {
    return PlaySFX("", aSFXName, aVolume, aLoop);
}

AudioSource* AudioManager::PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume, int aLoop) {
    if (GameData::soundDebug) Log::Info("AudioManager", Str("PlaySFX: ", aSFXName));
    // The name "Shot" gives "Audio/SFX/Shot_SFX" without a bundle and "Audio/Shot_SFX" with one.
    // The bundle's name is not part of the path, so a bundled sound must carry its folder in
    // aSFXName.
    const std::string path = aBundle.empty() ? "Audio/SFX/" + aSFXName + kSfxSuffix : "Audio/" + aSFXName + kSfxSuffix;
    auto clip = LoadClip(path);
    if (!clip) {
        if (aBundle.empty())
            Log::Error("AudioManager", "SFX sound not found: " + path);
        else
            Log::Error("AudioManager", "SFX sound not found in bundle " + aBundle + ": " + path);
        return nullptr;
    }
    // Each call adds its own source, so the same effect can overlap itself. The clip is loaded
    // beforehand, so a missing one leaves no empty component on the host.
    AudioSource* source = gameAudio()->AddComponent<AudioSource>();
    source->priority = 10;
    source->SetClip(clip);
    source->volume = Data::sfxVolume * aVolume;
    source->minDistance = 50.0f;
    source->dopplerLevel = 0.0f;
    // A silenced effect is still started, only muted, so a loop begun while sound is off can be
    // heard once MuteSFX(false) is called.
    source->mute = !Data::sfx || Data::muteAllSound;
    ApplyLoop(*source, aLoop);
    source->Play();
    // Keeps aVolume without the global part. Played at 0.8 with sfxVolume 0.5 the source gets 0.4;
    // when sfxVolume later becomes 1, ApplySFXVolume can work out 0.8.
    Track(effectsAudioSources, source, aVolume);
    return source;
}

// The sound's own name doubles as the name of its sound set; a sound without a set of that name
// gets "Default".
AudioSource* AudioManager::PlaySFX3D(const std::string& aSFXName, SceneObject* anObjectToBindTo) {
    return PlaySFX3D("", aSFXName, anObjectToBindTo, aSFXName);
}

AudioSource* AudioManager::PlaySFX3D(const std::string& aSFXName, SceneObject* anObjectToBindTo, const std::string& aSet) {
    return PlaySFX3D("", aSFXName, anObjectToBindTo, aSet);
}

// Returns null when there is no usable object or no clip, so callers must check before using the
// source. Missing shared content is an exception instead.
AudioSource* AudioManager::PlaySFX3D(const std::string& aBundle, const std::string& aSFXName, SceneObject* anObjectToBindTo,
                                     const std::string& aSet) {
    if (GameData::soundDebug) Log::Info("AudioManager", Str("PlaySFX3D: ", aSFXName));
    if (!anObjectToBindTo || anObjectToBindTo->isDestroyPending()) {
        if (GameData::soundDebug) Log::Info("AudioManager", Str("PlaySFX3D: no object to play ", aSFXName, " on"));
        return nullptr;
    }

    // The set is read before anything is created, so a set with a wrong tag leaves no source.
    if (!Data::Shared) throw EntryError("The given key \"SoundSet\" was not present in the dictionary.");
    const DictionaryPtr& sets = Data::Shared->Get("SoundSet").d();
    // Find is used because a missing set is an ordinary case here, answered by "Default".
    const DicEntry* chosen = sets->Find(aSet);
    if (!chosen) {
        if (GameData::soundDebug)
            Log::Warning("AudioManager", "There is not SoundSet for this sound : " + aSet + " Reverting to default so stuff gets played!");
        chosen = &sets->Get("Default");
    }
    // A set needs to list only what it changes. Keys it omits take the values of SoundSetValues,
    // not those of the "Default" set: a named set holding just "Volume" still gets a minimum
    // distance of 5.
    SoundSetValues values;
    for (const auto& [key, entry] : *chosen->d()) {
        if (key == "Volume") values.volume = entry.f();
        else if (key == "Loop") values.loop = entry.i();
        else if (key == "Pitch") values.pitch = entry.f();
        else if (key == "DopplerLevel") values.dopplerLevel = entry.f();
        else if (key == "RolloffMode") {
            // A mode text that cannot be parsed leaves the rolloff at Linear.
            if (auto mode = ParseAudioRolloffMode(entry.s())) values.rolloff = *mode;
        } else if (key == "MinDistance") values.minDistance = entry.f();
        else if (key == "MaxDistance") values.maxDistance = entry.f();
        else if (key == "PanLevel") values.panLevel = entry.f();
        else if (key == "Spread") values.spread = entry.f();
        else Log::Warning("AudioManager", Str("sound set key \"", key, "\" has no meaning (set for ", aSFXName, ")"));
    }

    const std::string path = aBundle.empty() ? "Audio/SFX/" + aSFXName + kSfxSuffix : "Audio/" + aSFXName + kSfxSuffix;
    auto clip = LoadClip(path);
    if (!clip) {
        if (!aBundle.empty())
            Log::Error("AudioManager", "SFX sound not found in bundle " + aBundle + ": " + path);
        else if (GameData::soundDebug)
            Log::Error("AudioManager", "SFX sound not found: " + path);
        return nullptr;
    }
    // The source sits on the bound object, so it shares that object's life; its list entry then
    // fails Live and is removed by a later clean.
    AudioSource* source = anObjectToBindTo->AddComponent<AudioSource>();
    source->priority = 10;
    source->SetClip(clip);
    source->volume = values.volume * Data::sfxVolume;
    source->pitch = values.pitch;
    source->dopplerLevel = values.dopplerLevel;
    source->rolloffMode = values.rolloff;
    source->minDistance = values.minDistance;
    source->maxDistance = values.maxDistance;
    source->spatialBlend = values.panLevel;
    source->spread = values.spread;
    source->mute = !Data::sfx || Data::muteAllSound;
    ApplyLoop(*source, values.loop);
    source->Play();
    // The set's volume is the factor here, so later changes of the global volume keep the balance
    // between sets.
    Track(effectsAudioSources, source, values.volume);
    return source;
}

AudioSource* AudioManager::PlayMusic(const std::string& aMusicName, float aVolume, int aLoop, SceneObject* anObjectToBindTo) {
    return PlayMusic("", aMusicName, aVolume, aLoop, anObjectToBindTo);
}

// Without a loop argument the piece plays once; continuous music needs the overload with aLoop and
// a negative value.
AudioSource* AudioManager::PlayMusic(const std::string& aMusicName, SceneObject* anObjectToBindTo) {
    return PlayMusic("", aMusicName, 1.0f, 0, anObjectToBindTo);
}

AudioSource* AudioManager::PlayMusic(const std::string& aBundle, const std::string& aMusicName, SceneObject* anObjectToBindTo) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, anObjectToBindTo);
}

AudioSource* AudioManager::PlayMusic(const std::string& aBundle, const std::string& aMusicName, float aVolume, int aLoop,
                                     SceneObject* anObjectToBindTo) {
    // Unlike PlaySFX3D, a null or dying object does not cancel the sound: the music goes to the
    // shared host instead.
    SceneObject* target = anObjectToBindTo && !anObjectToBindTo->isDestroyPending() ? anObjectToBindTo : gameAudio();
    const std::string path = aBundle.empty() ? "Audio/Music/" + aMusicName + kMusicSuffix : "Audio/" + aMusicName + kMusicSuffix;
    auto clip = LoadClip(path);
    if (!clip) {
        if (aBundle.empty())
            Log::Error("AudioManager", "Music not found: " + path);
        else
            Log::Error("AudioManager", "Music not found in bundle " + aBundle + ": " + path);
        return nullptr;
    }
    AudioSource* source = target->AddComponent<AudioSource>();
    source->priority = 1;
    source->SetClip(clip);
    source->volume = Data::musicVolume * aVolume;
    source->mute = !Data::music || Data::muteAllSound;
    ApplyLoop(*source, aLoop);
    source->Play();
    Track(musicAudioSources, source, aVolume);
    return source;
}

// A component whose destruction has been requested can still be reached through its reference, so
// both conditions are tested.
bool AudioManager::Live(const Ref<AudioSource>& source) { return source && !source->isDestroyPending(); }

// A source without a clip matches no name. For music, "Music/Boss" is cut to "Boss" and matches a
// clip called "Boss" or "Boss_MSC". A name without a slash is kept whole, because npos + 1 wraps
// to 0.
bool AudioManager::NameMatches(const AudioSource& source, const std::string& aName, const char* suffix) {
    if (!source.clip()) return false;
    const std::string& clipName = source.clip()->name();
    if (clipName == aName) return true;
    // Callers name sounds with or without their folder and suffix.
    const std::string base = aName.substr(aName.find_last_of('/') + 1);
    return clipName == base || clipName == base + suffix;
}

// Track appends, so walking from the back finds the most recently started sound when several share
// a name.
AudioSource* AudioManager::Latest(std::vector<Ref<AudioSource>>& list, const std::string& aName, const char* suffix) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (Live(*it) && NameMatches(**it, aName, suffix)) return it->get();
    return nullptr;
}

// Stops one source only, the newest match; older ones of the same name play on. With no match
// nothing happens.
void AudioManager::Stop(std::vector<Ref<AudioSource>>& list, const std::string& aName, const char* suffix) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!Live(*it) || !NameMatches(**it, aName, suffix)) continue;
        AudioSource* source = it->get();
        source->Stop();
        world().Destroy(source);
        // A reverse iterator's base() points one past its element, so std::next(it).base() is the
        // element itself: for the last of three, it.base() is the end and this is index 2. Erasing
        // invalidates the iterators, hence the immediate return.
        list.erase(std::next(it).base());
        return;
    }
}

void AudioManager::StopSFX(const std::string& aName) { Stop(effectsAudioSources, aName, kSfxSuffix); }
void AudioManager::StopMusic(const std::string& aName) { Stop(musicAudioSources, aName, kMusicSuffix); }
AudioSource* AudioManager::GetSFX(const std::string& aName) { return Latest(effectsAudioSources, aName, kSfxSuffix); }
AudioSource* AudioManager::GetMusic(const std::string& aName) { return Latest(musicAudioSources, aName, kMusicSuffix); }

void AudioManager::SetSFXVolume(const std::string& aName, float aVolume) {
    if (AudioSource* s = GetSFX(aName)) s->volume = aVolume * Data::sfxVolume;
}

void AudioManager::SetMusicVolume(const std::string& aName, float aVolume) {
    if (AudioSource* s = GetMusic(aName)) s->volume = aVolume * Data::musicVolume;
}

// The value is written to each source as it stands, with neither the global volume nor the
// source's own factor multiplied in, unlike SetSFXVolume and ApplySFXVolume.
void AudioManager::SetAllSFXVolume(float aVolume) {
    for (auto& s : effectsAudioSources)
        if (Live(s)) s->volume = aVolume;
}

void AudioManager::SetAllMusicVolume(float aVolume) {
    for (auto& s : musicAudioSources)
        if (Live(s)) s->volume = aVolume;
}

void AudioManager::Track(std::vector<Ref<AudioSource>>& list, AudioSource* source, float aFactor) {
    list.push_back(Ref<AudioSource>(source));
    // Keys are addresses, and a new source may be given the address of a destroyed one before the
    // next clean. Assigning overwrites the stale factor, where a plain insert would keep it.
    volumeFactors_.insert_or_assign(source, aFactor);
}

// Recomputes each volume from the global value and the stored factor instead of scaling the
// current one, so repeated calls do not accumulate and a volume of 0 can be undone. A source
// without a factor counts as 1.
void AudioManager::ApplyVolume(std::vector<Ref<AudioSource>>& list, float aVolume) {
    for (auto& s : list) {
        if (!Live(s)) continue;
        auto factor = volumeFactors_.find(s.get());
        s->volume = aVolume * (factor == volumeFactors_.end() ? 1.0f : factor->second);
    }
}

void AudioManager::ApplySFXVolume() { ApplyVolume(effectsAudioSources, Data::sfxVolume); }
void AudioManager::ApplyMusicVolume() { ApplyVolume(musicAudioSources, Data::musicVolume); }

// Affects only sources already tracked. New ones take their mute state from the Data flags, so a
// caller who wants the change to last must set those as well, as Step does.
void AudioManager::MuteSFX(bool aMuted) {
    for (auto& s : effectsAudioSources)
        if (Live(s)) s->mute = aMuted;
}

void AudioManager::MuteMusic(bool aMuted) {
    for (auto& s : musicAudioSources)
        if (Live(s)) s->mute = aMuted;
}

void AudioManager::MuteAllAudio(bool aMuted) {
    MuteSFX(aMuted);
    MuteMusic(aMuted);
}

// The list can be cleared at once because every live source in it has been stopped and handed over
// for destruction. The volume factors stay until the next clean.
void AudioManager::StopAll(std::vector<Ref<AudioSource>>& list) {
    for (auto& s : list) {
        if (!Live(s)) continue;
        s->Stop();
        world().Destroy(s.get());
    }
    list.clear();
}

void AudioManager::StopAllSFX() { StopAll(effectsAudioSources); }
void AudioManager::StopAllMusic() { StopAll(musicAudioSources); }

void AudioManager::StopAllAudio() {
    StopAllSFX();
    StopAllMusic();
}

void AudioManager::Clean(std::vector<Ref<AudioSource>>& list) {
    // Going backwards, an erase shifts only entries already visited. Testing before the decrement
    // lets the unsigned index end properly at 0 and makes an empty list a no-op.
    for (size_t k = list.size(); k-- > 0;)
        if (!Live(list[k])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
}

void AudioManager::CleanAudioSourcesList() {
    Clean(effectsAudioSources);
    Clean(musicAudioSources);
    // Runs after both lists are cleaned, so only factors of remaining sources survive. The keys
    // are compared as addresses and not dereferenced, since the sources behind them may be gone.
    std::erase_if(volumeFactors_, [this](const auto& entry) {
        auto holds = [&](const std::vector<Ref<AudioSource>>& list) {
            return std::any_of(list.begin(), list.end(), [&](const Ref<AudioSource>& s) { return s.get() == entry.first; });
        };
        return !holds(effectsAudioSources) && !holds(musicAudioSources);
    });
}

void AudioManager::LogAllAudio() {
    Log::Info("AudioManager", "LogAllAudio:");
    Log::Info("AudioManager", "SFX:");
    for (auto& s : effectsAudioSources)
        if (Live(s) && s->clip()) Log::Info("AudioManager", s->clip()->name());
    Log::Info("AudioManager", "Music:");
    for (auto& s : musicAudioSources)
        if (Live(s) && s->clip()) Log::Info("AudioManager", s->clip()->name());
}

bool AudioManager::MuteKeyReleased() {
    // When this callback is set it replaces the keyboard entirely. Without it, a world that has no
    // input system never reports the key.
    if (muteKeyReleased) return muteKeyReleased();
    InputSystem* input = world().GetSystem<InputSystem>();
    return input && input->raw().GetKeyUp(KeyCode::M);
}

// Meant to be called regularly: the key is seen only in the call where it is released, and the
// clean-up counts calls, not seconds.
void AudioManager::Step() {
    if (MuteKeyReleased()) {
        Data::muteAllSound = !Data::muteAllSound;
        const bool soundOn = !Data::muteAllSound;
        // Both channel flags follow the master switch, so after a key press effects and music are
        // equal, whatever they were before. The flags cover sounds started later; MuteAllAudio
        // covers those already playing.
        Data::sfx = soundOn;
        Data::music = soundOn;
        MuteAllAudio(!soundOn);
        // The flags are changed before the keeper is called, so the panel and the save can see the
        // new state. Without a keeper the switch still works, but nothing here saves it.
        if (settingKeeper) {
            settingKeeper->RefreshSettingsPanel();
            settingKeeper->SaveSoundSetting();
        } else {
            Log::Warning("AudioManager", "sound toggled by key, but no user data store is attached to save it");
        }
    }
    // Resetting the counter to kCleanInterval puts the next clean that many calls later, which
    // spares the search through both lists on the calls in between.
    if (--pCleanLists <= 0) {
        pCleanLists = kCleanInterval;
        CleanAudioSourcesList();
    }
}

}  // namespace rv
