#pragma once
// Scripted input: a text file of timed virtual events, played into the virtual layer (and, for
// touches and keys, into raw input) during the input phase of each frame. `--input FILE` and the
// tests use the same format:
//
//   # when     what
//   0.5        press Fire1          (seconds of real time since start; "0.5s" works too)
//   f90        release Fire1        (frame number)
//   1.0        tap Jump             (press and release within one frame)
//   1.0        axis Horizontal = 0.75
//   2.0        releaseall
//   2.5        touch 0 down 640 360 (finger id, window pixels; then move / up)
//   3.0        key down Escape      (SDL key names; key up ...)
//   f120       mouse 1279 360 12 0  (the pointer at window pixels 1279, 360 moved by 12, 0:
//                                    a locked pointer stays at the edge and still moves)
//
// Events run in file order; times must not go backwards.
#include <cstdint>
#include <string>
#include <vector>

namespace rv {

class RawInput;
class VirtualInput;

class InputScript {
public:
    enum class Verb { Press, Release, Tap, Axis, ReleaseAll, Touch, Key, Mouse };
    struct Event {
        bool byFrame = false;
        double seconds = 0.0;
        uint64_t frame = 0;
        Verb verb = Verb::Press;
        std::string name;       // virtual name
        float value = 0.0f;     // axis value
        int touchPhase = 0;     // 0 down, 1 move, 2 up
        int64_t touchId = 0;
        float x = 0.0f, y = 0.0f;
        float dx = 0.0f, dy = 0.0f;  // mouse motion
        int scancode = 0;
        bool keyDown = false;
        int line = 0;
    };

    // Throws ContentError naming `fileName` and the line of the first bad event.
    static InputScript Parse(const std::string& text, const std::string& fileName);
    // Reads and parses a file given on the command line; throws with a clear message when unreadable.
    static InputScript Load(const std::string& path);

    // Plays every event that is due at this time and frame.
    void Play(double seconds, uint64_t frame, RawInput& raw, VirtualInput& input);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    bool Due(const Event& e, double seconds, uint64_t frame) const;
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace rv
