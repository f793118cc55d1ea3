#pragma once
// A sound player on a scene object: 2D, or 3D at its object's position (it moves with the object
// and ends with it). The audio system gives it an output voice while it plays.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloffMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class AudioSystem;

class AudioSource : public Component {
public:
    static void DescribeFields(FieldTable& fields);

    // --- settings, read by the audio system every frame ------------------------------------------
    float volume = 1.0f;
    // Playback speed; its size is used (sign ignored). 0 holds the sound still.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    // 0 is the most important, 256 the least; when voices run out the least important is silenced.
    int priority = 128;
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float spatialBlend = 0.0f;  // 0 flat 2D, 1 fully 3D
    float spread = 0.0f;        // degrees
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (pitch-1 seconds).
    float time() const;
    void SetTime(float seconds);
    // With `loop`: play the clip this many times in all, then stop. 0 loops until stopped.
    void SetPlayCount(int count) { playCount_ = count < 0 ? 0 : count; }
    int playCount() const { return playCount_; }
    // Removes this component (not its object) once playback ends by itself.
    bool destroyWhenFinished = false;
    // True while an output voice plays it (false for a playing source that lost its voice).
    bool hasVoice() const { return voice_ >= 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* System() const;

    std::shared_ptr<const AudioClip> clip_;
    std::string clipPath_;     // template field: clip resource path
    std::string rolloffText_;  // template field: "Linear" or "Logarithmic"
    bool playing_ = false;
    bool clockRunning_ = false;  // the system has seen it playing for a frame
    double playedSeconds_ = 0.0;  // pitch-1 seconds since Play, across loops
    double rate_ = 1.0;           // clip seconds per real second in the last mix
    int playCount_ = 0;
    int voice_ = -1;
    uint64_t playSerial_ = 0;    // orders sources of equal priority: newer wins a voice
    bool restartVoice_ = false;  // Play or SetTime asked the voice to start over
    bool hasLastPosition_ = false;
    Vector3 lastPosition_;
};

}  // namespace rv
