/*
 * Saves a run as text lines, or reads such lines back and holds a new run to them. Record or
 * Replay makes the object, Attach hooks it to the input, the window-close observer then handles
 * input and AfterFrame the digests, and Finish ends the run. Both directions share last_, the
 * input picture so far: recording writes differences from it, replaying applies stored differences
 * to it. Replay edits the config, so it has to run before an engine is built from that config.
 */
#include "platform/app/RunRecording.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/app/EngineConfig.h"
#include "platform/core/Str.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldHash.h"

namespace rv {

namespace {

// Replay compares the first line with this exactly, so changing the text makes it refuse files
// already written.
constexpr const char* kMagic = "ravozi-replay 1";

// "%a" writes the binary value without rounding, so strtof in Replay gets the same float back; a
// shortened decimal could shift an axis value and with it the digests.
std::string HexFloat(float f) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(f));
    return text;
}

std::string Flags(const VirtualInput::Visible::ButtonView& b) {
    return Str(b.held ? '1' : '0', b.down ? '1' : '0', b.up ? '1' : '0');
}

}  // namespace

// The observer lives in the engine's input, which goes with the engine; nothing to undo here.
RunRecording::~RunRecording() = default;

std::unique_ptr<RunRecording> RunRecording::Record(const std::string& path, const EngineConfig& config,
                                                   std::string& error) {
    std::unique_ptr<RunRecording> r(new RunRecording());
    r->path_ = path;
    r->out_.open(path, std::ios::binary | std::ios::trunc);
    if (!r->out_) {
        error = Str("cannot write the recording ", path);
        return nullptr;
    }
    // The number of frames in about one second. 1/60 held as a float gives roughly 59.999997,
    // which has to round to 60 rather than be cut to 59. A step above 2 seconds would round to 0,
    // and max keeps the modulo in AfterFrame from dividing by zero.
    r->framesPerDigest_ = std::max(1, static_cast<int>(std::lround(1.0 / config.fixedFrameStep)));
    r->out_ << kMagic << "\n"
            << "seed " << config.seed << "\n";
    for (const auto& [name, value] : config.gameFlags) r->out_ << "flag " << name << " " << value << "\n";
    if (!config.scene.empty()) r->out_ << "scene " << config.scene << "\n";
    r->out_ << "fixed-dt " << HexFloat(config.fixedFrameStep) << "\n";
    return r;
}

// Fills config while it reads, so after a failure config may be partly changed and should not
// start a run.
std::unique_ptr<RunRecording> RunRecording::Replay(const std::string& path, EngineConfig& config, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Str("cannot read the recording ", path);
        return nullptr;
    }
    std::unique_ptr<RunRecording> r(new RunRecording());
    r->replaying_ = true;
    r->path_ = path;
    std::string line;
    long lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = Str(path, ": line ", lineNumber, ": ", what);
        return nullptr;
    };
    if (!std::getline(in, line) || line != kMagic) return fail(Str("not a recording (it does not start with \"", kMagic, "\")"));
    ++lineNumber;
    long frames = -1;
    // The file has scene and flag lines only if the recorded run had such values; without
    // clearing, this run's own would leak into the replay.
    config.scene.clear();
    config.gameFlags.clear();
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        // The number branches leave end where parsing stopped, and the shared check after the
        // chain refuses leftovers, so "12x" fails. A null end skips that check.
        char* end = nullptr;
        if (key == "seed") {
            config.seed = std::strtoull(rest.c_str(), &end, 10);
        } else if (key == "flag") {
            const size_t valueAt = rest.find(' ');
            // A space at position 0 means an empty name. An empty value passes: "flag x " gives
            // the name "x" and the value "".
            if (valueAt == std::string::npos || valueAt == 0) return fail("a flag line needs a name and a value");
            config.gameFlags[rest.substr(0, valueAt)] = rest.substr(valueAt + 1);
        } else if (key == "scene") {
            config.scene = rest;
            end = nullptr;
        } else if (key == "fixed-dt") {
            config.fixedFrameStep = std::strtof(rest.c_str(), &end);
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(config.fixedFrameStep > 0.0f && config.fixedFrameStep <= 1.0f)) return fail("the frame step is not in (0, 1]");
        } else if (key == "frames") {
            frames = std::strtol(rest.c_str(), &end, 10);
        } else if (key == "f") {
            // Opens a new change set; the "b" and "a" lines that follow go into the last one
            // pushed.
            r->frames_.push_back({std::strtoull(rest.c_str(), &end, 10), {}});
        } else if (key == "b" || key == "a") {
            if (r->frames_.empty()) return fail("an input change before the first frame line");
            const size_t nameAt = rest.find(' ');
            if (nameAt == std::string::npos || nameAt + 1 >= rest.size()) return fail("an input change without a name");
            const std::string value = rest.substr(0, nameAt);
            // Only the first space splits the line, so a name may hold spaces itself.
            const std::string name = rest.substr(nameAt + 1);
            VirtualInput::Visible& v = r->frames_.back().visible;
            if (key == "b") {
                if (value.size() != 3 || value.find_first_not_of("01") != std::string::npos) return fail("button flags are three of 0 or 1");
                v.buttons.push_back({name, value[0] == '1', value[1] == '1', value[2] == '1'});
            } else {
                const float f = std::strtof(value.c_str(), &end);
                if (end == value.c_str() || *end || !std::isfinite(f)) return fail(Str("\"", value, "\" is not an axis value"));
                v.axes.push_back({name, f});
            }
            // For an axis, end points into value, which is destroyed when this block closes; the
            // shared check must not read it.
            end = nullptr;
        } else if (key == "h") {
            std::istringstream fields(rest);
            Check c;
            if (!(fields >> c.frame >> std::hex >> c.digest)) return fail("a digest line needs a frame and a digest");
            r->checks_.push_back(c);
        } else {
            return fail(Str("unknown line \"", key, "\""));
        }
        if (end && *end) return fail(Str("\"", rest, "\" is not a number"));
    }
    // Finish writes the frames line last, so a run that was cut off has none and frames is still
    // -1.
    if (frames < 0) return fail("the recording has no length (was its run cut short?)");
    config.frames = frames;
    config.seconds = -1.0;
    config.autoplay = false;
    config.inputScript.clear();
    // Worked out from the file's own step, so digests are compared at the same spacing as they
    // were recorded.
    r->framesPerDigest_ = std::max(1, static_cast<int>(std::lround(1.0 / config.fixedFrameStep)));
    return r;
}

void RunRecording::Attach(World& world) {
    world_ = &world;
    auto* system = world.GetSystem<InputSystem>();
    // Without an input system no input is recorded or replayed, though AfterFrame still handles
    // digests.
    if (!system) return;
    input_ = &system->input();
    // The lambda holds this, so the object has to stay alive until Finish clears the observer or
    // the input itself is gone.
    input_->SetWindowCloseObserver([this](VirtualInput& input) { OnWindowClose(input, world_->time().frameCount()); });
}

void RunRecording::OnWindowClose(VirtualInput& input, uint64_t frame) {
    if (!replaying_) {
        VirtualInput::Visible now = input.CaptureVisible();
        std::map<std::string, const VirtualInput::Visible::ButtonView*> oldButtons;
        std::map<std::string, float> oldAxes;
        for (const auto& b : last_.buttons) oldButtons[b.name] = &b;
        for (const auto& a : last_.axes) oldAxes[a.name] = a.value;
        // Only entries that are new or differ from last_ are written. A button reading 110 at
        // frame 12 and 100 at frames 13 and 14 gives lines for 12 and 13 alone. last_ starts
        // empty, so the first call writes every button and axis captured.
        std::string changes;
        for (const auto& b : now.buttons) {
            auto it = oldButtons.find(b.name);
            if (it == oldButtons.end() || !(*it->second == b)) changes += Str("b ", Flags(b), " ", b.name, "\n");
        }
        for (const auto& a : now.axes) {
            auto it = oldAxes.find(a.name);
            if (it == oldAxes.end() || it->second != a.value) changes += Str("a ", HexFloat(a.value), " ", a.name, "\n");
        }
        if (!changes.empty()) out_ << "f " << frame << "\n" << changes;
        last_ = std::move(now);
        return;
    }
    // Replay: bring the running picture up to this frame, then make the input read as it.
    while (nextFrame_ < frames_.size() && frames_[nextFrame_].frame <= frame) {
        // A change set replaces entries by name and leaves the rest of last_ alone, which rebuilds
        // the full picture from differences.
        const VirtualInput::Visible& change = frames_[nextFrame_++].visible;
        for (const auto& b : change.buttons) {
            auto it = std::find_if(last_.buttons.begin(), last_.buttons.end(), [&](auto& x) { return x.name == b.name; });
            if (it == last_.buttons.end()) last_.buttons.push_back(b);
            else *it = b;
        }
        for (const auto& a : change.axes) {
            auto it = std::find_if(last_.axes.begin(), last_.axes.end(), [&](auto& x) { return x.name == a.name; });
            if (it == last_.axes.end()) last_.axes.push_back(a);
            else *it = a;
        }
    }
    // Runs even when no change set was due, so that values written by other input sources are
    // replaced on quiet frames too.
    input.RestoreVisible(last_);
}

bool RunRecording::AfterFrame(World& world) {
    if (failed_) return false;
    const uint64_t frame = world.time().frameCount();
    // With framesPerDigest_ at 60, frames 60, 120 and 180 get past this line.
    if (frame % static_cast<uint64_t>(framesPerDigest_) != 0) return true;
    const uint64_t digest = WorldHash::Of(world);
    if (!replaying_) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "%016" PRIx64, digest);
        out_ << "h " << frame << " " << hex << "\n";
        return true;
    }
    // A frame without a recorded digest passes here. If the next check's frame is never met,
    // nextCheck_ stays put and Finish reports the digests left over.
    if (nextCheck_ >= checks_.size() || checks_[nextCheck_].frame != frame) return true;
    const Check& want = checks_[nextCheck_++];
    if (want.digest != digest) {
        char text[160];
        std::snprintf(text, sizeof text, "the run differs from the recording at frame %" PRIu64 " (second %" PRIu64
                                         "): digest %016" PRIx64 ", recorded %016" PRIx64,
                      frame, frame / static_cast<uint64_t>(framesPerDigest_), digest, want.digest);
        message_ = Str(path_, ": ", text);
        // Stays set, so later calls and Finish also return false and message_ keeps describing the
        // first difference.
        failed_ = true;
        return false;
    }
    return true;
}

bool RunRecording::Finish(World& world) {
    if (input_) input_->SetWindowCloseObserver(nullptr);
    input_ = nullptr;
    if (!replaying_) {
        out_ << "frames " << world.time().frameCount() << "\n";
        // Flushed before the test so that errors in writing buffered text show up; a stream error
        // from an earlier frame also stays set until here.
        out_.flush();
        if (!out_) {
            message_ = Str("could not finish writing the recording ", path_);
            return false;
        }
        message_ = Str("recorded ", world.time().frameCount(), " frames to ", path_);
        return true;
    }
    if (failed_) return false;
    if (nextCheck_ < checks_.size()) {
        message_ = Str(path_, ": the replay ended before frame ", checks_[nextCheck_].frame, " (", checks_.size() - nextCheck_,
                       " digests unchecked)");
        return false;
    }
    message_ = Str("replay matched all ", checks_.size(), " digests of ", path_);
    return true;
}

}  // namespace rv
