#pragma once
// Records a run (--record FILE) or plays one back (--replay FILE). A recording holds what decides
// a run: the seed and the boot flags, what the virtual input layer showed each frame (changes
// only), and a digest of the world's state once a second. Playing back boots the same way, makes
// the virtual input read as recorded whoever else writes it (no autoplayer, no devices), and fails
// at the first second whose digest differs.
//
// The text, one item a line:
//   ravozi-replay 1
//   seed 5 | flag <name> <value> | scene NAME | fixed-dt 0.0166667 | frames 1234
//                                  (flag: a game flag of the run, e.g. "flag mission 1")
//   f <frame>                      the changes below show from this frame on
//   b <held><down><up> <name>      a button, each flag 0 or 1
//   a <value> <name>               an axis (the value in hexadecimal floating point: exact)
//   h <frame> <digest>             the world digest after that frame
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/VirtualInput.h"

namespace rv {

struct EngineConfig;
class World;

class RunRecording {
public:
    // Starts writing `path`; empty with `error` set when it cannot be written.
    static std::unique_ptr<RunRecording> Record(const std::string& path, const EngineConfig& config, std::string& error);
    // Reads `path` and sets the run's seed, boot flags, frame step and length from it (and turns
    // the autoplayer and scripted input off); empty with `error` set for a bad or missing file.
    static std::unique_ptr<RunRecording> Replay(const std::string& path, EngineConfig& config, std::string& error);
    ~RunRecording();

    // Hooks the world's virtual input; call once the engine exists.
    void Attach(World& world);
    // After each frame: writes or checks the digest when a second is complete. False once a
    // replay has differed (see message()).
    bool AfterFrame(World& world);
    // Ends the run: a recording writes its length; a replay checks it met every digest.
    bool Finish(World& world);
    const std::string& message() const { return message_; }
    bool replaying() const { return replaying_; }

private:
    struct Frame {
        uint64_t frame = 0;
        VirtualInput::Visible visible;
    };
    struct Check {
        uint64_t frame = 0;
        uint64_t digest = 0;
    };
    void OnWindowClose(VirtualInput& input, uint64_t frame);

    bool replaying_ = false;
    std::string path_;
    std::ofstream out_;
    VirtualInput::Visible last_;
    int framesPerDigest_ = 60;
    // Replay: the input of each frame that changed, the digests, and how far each has been read.
    std::vector<Frame> frames_;
    size_t nextFrame_ = 0;
    std::vector<Check> checks_;
    size_t nextCheck_ = 0;
    VirtualInput* input_ = nullptr;
    World* world_ = nullptr;
    std::string message_;
    bool failed_ = false;
};

}  // namespace rv
