/*
 * Drives AudioManager in a small world with silent output and generated tones, so sound lifetimes
 * can be checked by counting frames. Play calls create sources on a shared game audio object or,
 * for 3D sounds, tied to a given object, and the manager lists them for later stop, mute and
 * volume calls. User volumes and switches live in static Data, which the fixture resets around
 * each test. Frames advances the world and its sounds, while the mute key and the periodic list
 * cleaning are driven by calling Step directly.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/GameData.h"
#include "core/TextLoader.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/PanelFakes.h"

namespace rv {
namespace {

// Sixty frames make one second, so a 0.5 s clip lasts 30 frames and a 1 s clip 60.
constexpr float kFrame = 1.0f / 60.0f;

// A world with the silent output, the clips the tests play, a small shared text with sound sets,
// and the manager on a persistent parent as at start-up.
class AudioManagerTest : public ::testing::Test {
protected:
    // The shared dictionary has to exist before the text is loaded into it, and the clips before a
    // test plays them. The statics are reset here as well as in TearDown, so values left by other
    // tests have no influence.
    void SetUp() override {
        GameStatics::ResetToDefaults();
        Data::Shared = std::make_shared<Dictionary>();
        TextLoader::LoadText(
            "SoundSet_Begin\n"
            "Default [#MinDistance:5.0]\n"
            "OnlyPitch [#Pitch:0.5]\n"
            "Looping [#Loop:-1, #Volume:0.5, #RolloffMode:Logarithmic, #MaxDistance:80.0]\n"
            "BadTag [#Volume:1]\n"
            "SoundSet_End\n",
            *Data::Shared, "Shared.txt");
        system = world.AddSystem<AudioSystem>(world, std::make_unique<NullAudioBackend>(32));
        Clip("Audio/SFX/Interface/Select_SFX", 0.5f);
        Clip("Audio/SFX/Vehicles/TankLoop_SFX", 1.0f);
        Clip("Audio/Interface/Select_SFX", 0.5f);  // the bundle path
        Clip("Audio/Music/MainTheme_MSC", 2.0f);
        Clip("Audio/Music/Results_MSC", 2.0f);
        // The persistent parent keeps the manager alive through DestroyScene, which a later test
        // relies on.
        SceneObject* boot = world.CreateObject("StartUp");
        world.MarkPersistent(boot);
        manager = world.CreateObject("AudioManager", boot)->AddComponent<AudioManager>();
        manager->settingKeeper = &keeper;
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
    // The clip is named after the last part of its path, so "Audio/Music/Results_MSC" becomes
    // "Results_MSC". The lookups by clip name in the tests depend on this.
    void Clip(const std::string& path, float seconds) {
        system->AddClip(path, test::ToneClip(path.substr(path.find_last_of('/') + 1), seconds));
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) FrameLoop::RunFrame(world, kFrame);
    }
    SceneObject* Tank() {
        SceneObject* o = world.CreateObject("Tank");
        o->transform().SetPosition({10, 0, 0});
        return o;
    }

    World world;
    AudioSystem* system = nullptr;
    AudioManager* manager = nullptr;
    test::FakeSoundSettingKeeper keeper;
    // A reference rather than a copy, so it shows the keeper's current count.
    const int& saves = keeper.saves;
};

// Without a bundle, effects are looked up under Audio/SFX/ and music under Audio/Music/. With a
// bundle that middle folder is dropped, and the error text names the bundle as well as the path.
TEST_F(AudioManagerTest, PathsAndErrorTextsWithAndWithoutBundle) {
    struct Case {
        const char* bundle;
        const char* name;
        bool music;
        bool found;
        const char* error;
    } cases[] = {
        {"", "Interface/Select", false, true, nullptr},
        {"UI", "Interface/Select", false, true, nullptr},
        {"", "Interface/Nope", false, false, "[AudioManager] SFX sound not found: Audio/SFX/Interface/Nope_SFX"},
        {"UI", "Interface/Nope", false, false, "[AudioManager] SFX sound not found in bundle UI: Audio/Interface/Nope_SFX"},
        {"", "MainTheme", true, true, nullptr},
        {"", "Nope", true, false, "[AudioManager] Music not found: Audio/Music/Nope_MSC"},
        {"Tunes", "Nope", true, false, "[AudioManager] Music not found in bundle Tunes: Audio/Nope_MSC"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier row cannot satisfy this one.
        LogCapture log;
        AudioSource* s = c.music ? manager->PlayMusic(c.bundle, c.name) : manager->PlaySFX(c.bundle, c.name);
        EXPECT_EQ(s != nullptr, c.found) << c.bundle << " " << c.name;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << c.error;
        }
        if (s) {
            EXPECT_EQ(s->gameObject(), manager->gameAudio());
            EXPECT_EQ(s->priority, c.music ? 1 : 10);
            // The folder part is cut from the sound name: "Interface/Select" gives "Select_SFX".
            // "MainTheme" has no slash, so find returns npos, adding 1 wraps to 0 and the whole
            // name stays.
            EXPECT_EQ(s->clip()->name(), std::string(c.name).substr(std::string(c.name).find('/') + 1) + (c.music ? "_MSC" : "_SFX"));
        }
    }
}

TEST_F(AudioManagerTest, StopSFXStopsTheLatestFirst) {
    // A Ref turns false once its source is destroyed, so it can be tested after the stop where a
    // plain pointer would dangle.
    Ref<AudioSource> first(manager->PlaySFX("Interface/Select", 1.0f, -1));
    Ref<AudioSource> second(manager->PlaySFX("Interface/Select", 1.0f, -1));
    EXPECT_EQ(manager->GetSFX("Select_SFX"), second.get());
    manager->StopSFX("Select_SFX");
    // The stopped source goes away during a frame, so one has to run before the Ref is checked.
    Frames(1);
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPlaying());
    manager->StopSFX("Interface/Select");  // the sound name finds it too
    Frames(1);
    EXPECT_FALSE(first);
    // StopSFX takes the source off the list itself, whereas a sound that ends on its own leaves
    // its entry until the lists are cleaned.
    EXPECT_TRUE(manager->effectsAudioSources.empty());
}

TEST_F(AudioManagerTest, LoopCountsOnTheUnscaledClock) {
    world.time().SetTimeScale(0.0f);  // a paused game still finishes its sounds
    // The last argument counts repeats after the first play: 0 plays once, 2 plays three times and
    // -1 goes on until stopped.
    Ref<AudioSource> once(manager->PlaySFX("Interface/Select", 1.0f, 0));
    Ref<AudioSource> thrice(manager->PlaySFX("Interface/Select", 1.0f, 2));
    Ref<AudioSource> forever(manager->PlaySFX("Interface/Select", 1.0f, -1));
    Frames(30);  // 0.5 s = one play
    EXPECT_TRUE(once);
    Frames(2);
    EXPECT_FALSE(once);
    EXPECT_TRUE(thrice);
    // This brings the total to 88 frames, just short of the 90 that three plays take; the next
    // three frames pass that mark.
    Frames(56);  // 1.5 s = three plays, 90 frames after the first
    EXPECT_TRUE(thrice);
    Frames(3);
    EXPECT_FALSE(thrice);
    // Ten more seconds, twenty lengths of the clip, show that -1 does not run out.
    Frames(600);
    ASSERT_TRUE(forever);
    EXPECT_TRUE(forever->isPlaying());
    manager->StopAllSFX();
    Frames(1);
    EXPECT_FALSE(forever);
}

TEST_F(AudioManagerTest, SlowedLoopStillPlaysEveryTime) {
    // Two plays of a 1 s clip at pitch 0.5 take 4 s, not 2 s.
    SceneObject* tank = Tank();
    Ref<AudioSource> s(manager->PlaySFX3D("Vehicles/TankLoop", tank, "OnlyPitch"));
    ASSERT_TRUE(s);
    manager->PlaySFX3D("Vehicles/TankLoop", tank, "OnlyPitch");  // a second one keeps the set's defaults too
    // The set has no loop of its own, so looping and the play count are put on the source
    // directly.
    s->loop = true;
    s->SetPlayCount(2);
    // Four seconds are 240 frames, so the checks at 235 and 245 bracket the end. If the pitch were
    // ignored, the sound would be gone after about 120.
    Frames(235);
    EXPECT_TRUE(s);
    Frames(10);
    EXPECT_FALSE(s);
}

TEST_F(AudioManagerTest, SoundSetsFallBackToDefaultAndApplyOnlyTheirKeys) {
    Data::sfxVolume = 0.8f;
    // The message about the missing sound set is expected with sound debugging switched on.
    GameData::soundDebug = true;
    LogCapture log;
    AudioSource* unknown = manager->PlaySFX3D("Vehicles/TankLoop", Tank());
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(log.Contains("There is not SoundSet for this sound : Vehicles/TankLoop Reverting to default so stuff gets played!"));
    EXPECT_EQ(unknown->minDistance, 5.0f);
    EXPECT_EQ(unknown->spatialBlend, 1.0f);

    // The set names just a pitch. Volume comes out as the user's 0.8 at full strength, and the
    // remaining properties must still have their defined defaults, including the minimum distance
    // of 5.
    AudioSource* pitch = manager->PlaySFX3D("Vehicles/TankLoop", Tank(), "OnlyPitch");
    EXPECT_EQ(pitch->pitch, 0.5f);
    EXPECT_FLOAT_EQ(pitch->volume, 0.8f);
    EXPECT_EQ(pitch->dopplerLevel, 1.0f);
    EXPECT_EQ(pitch->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(pitch->minDistance, 5.0f);
    EXPECT_EQ(pitch->maxDistance, 50.0f);
    EXPECT_EQ(pitch->spread, 0.0f);
    EXPECT_FALSE(pitch->loop);

    AudioSource* looping = manager->PlaySFX3D("Vehicles/TankLoop", Tank(), "Looping");
    EXPECT_TRUE(looping->loop);
    // The set's volume is scaled by the user's: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(looping->volume, 0.4f);
    EXPECT_EQ(looping->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_EQ(looping->maxDistance, 80.0f);

    EXPECT_EQ(manager->PlaySFX3D("Vehicles/TankLoop", nullptr), nullptr);
    // A set that cannot be applied must not leave a half-configured source in the list, so the
    // size is compared across the throw. BadTag writes its volume as 1, without the decimal point
    // used in the other sets.
    const size_t before = manager->effectsAudioSources.size();
    EXPECT_THROW(manager->PlaySFX3D("Vehicles/TankLoop", Tank(), "BadTag"), EntryError);
    EXPECT_EQ(manager->effectsAudioSources.size(), before);
}

TEST_F(AudioManagerTest, ThreeDSoundEndsWithItsObject) {
    SceneObject* tank = Tank();
    Ref<AudioSource> s(manager->PlaySFX3D("Vehicles/TankLoop", tank, "Looping"));
    world.Destroy(tank);
    // Destroy takes effect during a frame; the sound goes with the tank although its set loops
    // endlessly.
    Frames(1);
    EXPECT_FALSE(s);
    manager->MuteSFX(true);  // walks over the dead one
    // The list still holds the entry of the destroyed source, so calls that walk it, and lookups
    // by name, have to skip dead entries.
    manager->SetAllSFXVolume(0.2f);
    EXPECT_EQ(manager->GetSFX("TankLoop_SFX"), nullptr);
}

TEST_F(AudioManagerTest, AllMusicVolumeIsExactWhileOneMusicVolumeFollowsTheUser) {
    Data::musicVolume = 0.5f;
    AudioSource* theme = manager->PlayMusic("MainTheme", 1.0f, -1);
    AudioSource* results = manager->PlayMusic("Results", 1.0f, -1);
    EXPECT_FLOAT_EQ(theme->volume, 0.5f);
    // SetAllMusicVolume writes the value as given, without the user's volume, while SetMusicVolume
    // multiplies by it: 0.3 x 0.5 = 0.15. Swapping the two calls would change what is heard.
    manager->SetAllMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(theme->volume, 0.3f);
    EXPECT_FLOAT_EQ(results->volume, 0.3f);
    manager->SetMusicVolume("Results_MSC", 0.3f);
    EXPECT_FLOAT_EQ(results->volume, 0.15f);
    EXPECT_FLOAT_EQ(theme->volume, 0.3f);
}

TEST_F(AudioManagerTest, EffectsPlayMutedWithSoundOffAndKeyMUnmutesThem) {
    bool keyReleased = false;
    // The key is read through a replaceable function, so the test needs no input device. It
    // captures by reference and follows later changes of the flag.
    manager->muteKeyReleased = [&] { return keyReleased; };
    Data::sfx = false;
    Data::music = false;
    Data::muteAllSound = true;
    // With sound off the source is still created and plays muted, so unmuting can bring back a
    // running loop without starting it again.
    AudioSource* effect = manager->PlaySFX("Interface/Select", 1.0f, -1);
    AudioSource* music = manager->PlayMusic("MainTheme", 1.0f, -1);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(effect->mute);
    EXPECT_TRUE(music->mute);

    keyReleased = true;
    // One Step with the key released flips the overall mute, sets both the effects and music
    // switches to match, updates the live sources and saves once.
    manager->Step();
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_TRUE(Data::sfx);
    EXPECT_TRUE(Data::music);
    EXPECT_FALSE(effect->mute);
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(saves, 1);

    // The flag is still true, so this Step counts as another release and switches everything back.
    manager->Step();
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_FALSE(Data::sfx);
    EXPECT_TRUE(effect->mute);
    EXPECT_EQ(saves, 2);
}

TEST_F(AudioManagerTest, ListsAreCleanedEverySixtySteps) {
    manager->muteKeyReleased = [] { return false; };
    manager->PlaySFX("Interface/Select");
    Frames(40);  // the one-shot has ended and removed itself
    ASSERT_EQ(manager->effectsAudioSources.size(), 1u);
    // The 40 frames above do not count towards cleaning: the dead entry survives 59 Step calls and
    // goes on the sixtieth.
    for (int k = 0; k < 59; ++k) manager->Step();
    EXPECT_EQ(manager->effectsAudioSources.size(), 1u);
    manager->Step();
    EXPECT_TRUE(manager->effectsAudioSources.empty());
    EXPECT_EQ(manager->pCleanLists, 60);
}

TEST_F(AudioManagerTest, GameAudioPersistsAndLogAllAudioNamesLiveSources) {
    manager->PlaySFX("Interface/Select", 1.0f, -1);
    manager->PlayMusic("MainTheme");
    // The scene's objects are destroyed, but GameAudio and its sources survive, so the log still
    // has both sounds to list.
    world.DestroyScene();
    Frames(1);
    ASSERT_NE(world.Find("GameAudio"), nullptr);
    LogCapture log;
    manager->LogAllAudio();
    // The five lines are a title, then two for effects and two for music, with the sound's name in
    // the second line of each pair.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_NE(log.lines()[0].find("LogAllAudio:"), std::string::npos);
    EXPECT_NE(log.lines()[2].find("Select_SFX"), std::string::npos);
    EXPECT_NE(log.lines()[4].find("MainTheme_MSC"), std::string::npos);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

TEST_F(AudioManagerTest, AVolumeChangeKeepsEachSourcesOwnVolume) {
    Data::sfxVolume = 1.0f;
    Data::musicVolume = 1.0f;
    AudioSource* quiet = manager->PlaySFX("Interface/Select", 0.25f, -1);
    AudioSource* loud = manager->PlaySFX("Interface/Select", 1.0f, -1);
    AudioSource* theme = manager->PlayMusic("MainTheme", 0.5f, -1);
    // Zero is the hard case: a factor worked out from the current volume would be lost here, so
    // each source's starting volume has to be remembered separately.
    Data::sfxVolume = 0.0f;
    manager->ApplySFXVolume();
    EXPECT_FLOAT_EQ(quiet->volume, 0.0f);
    // Through silence and back: the factors are the volumes the sources started with.
    Data::sfxVolume = 0.8f;
    manager->ApplySFXVolume();
    // The starting volume times the user's: 0.25 x 0.8 = 0.2, and 1.0 x 0.8 = 0.8 for the loud
    // one.
    EXPECT_FLOAT_EQ(quiet->volume, 0.2f);
    EXPECT_FLOAT_EQ(loud->volume, 0.8f);
    EXPECT_FLOAT_EQ(theme->volume, 0.5f);  // music keeps its own volume
    Data::musicVolume = 0.4f;
    manager->ApplyMusicVolume();
    EXPECT_FLOAT_EQ(theme->volume, 0.2f);
    // Cleaning must keep the remembered volumes of sources that are still alive; if they were
    // dropped, the quiet one would no longer come out at 0.2.
    manager->CleanAudioSourcesList();
    manager->ApplySFXVolume();
    EXPECT_FLOAT_EQ(quiet->volume, 0.2f);
}

}  // namespace
}  // namespace rv
