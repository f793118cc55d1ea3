#pragma once
// Device state of one frame: keys (a table fed from events, by SDL scancode), mouse, touch fingers
// and game controllers. Frame edges (went down / went up) are kept as counts so that a press and a
// release inside one frame are both seen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

union SDL_Event;

namespace rv {

enum class MouseButton { Left = 0, Right = 1, Middle = 2, X1 = 3, X2 = 4 };

struct TouchPoint {
    int64_t id = 0;
    Vector2 position;       // window pixels
    Vector2 startPosition;
    bool down = false;      // still touching at the end of the frame's events
    bool began = false;     // touched this frame
    bool ended = false;     // lifted this frame
};

struct GamepadState {
    int32_t instanceId = -1;
    std::string name;
    bool connected = false;
    bool buttons[32] = {};
    uint8_t buttonDowns[32] = {};
    uint8_t buttonUps[32] = {};
    float axes[8] = {};  // sticks in [-1, 1] (y down positive, as SDL reports), triggers in [0, 1]
};

class RawInput {
public:
    static constexpr int kKeyCount = 512;
    // The finger id the mouse uses when it stands in for a finger (touch builds on desktop).
    static constexpr int64_t kMouseFingerId = -1;

    // Forgets last frame's edges, deltas, wheel, text and lifted fingers.
    void BeginFrame();
    // Feeds one platform event.
    void HandleEvent(const SDL_Event& event);

    // --- direct feeds (the event handler, scripted input and tests use these) -----------------
    void SetKey(int scancode, bool down);
    void SetMouseButton(MouseButton button, bool down);
    void MoveMouseTo(Vector2 position);
    void AddMouseDelta(Vector2 delta) { mouseDelta_ += delta; }
    void AddWheel(float amount) { wheel_ += amount; }
    void AddText(const std::string& utf8) { text_ += utf8; }
    void TouchDown(int64_t id, Vector2 position);
    void TouchMove(int64_t id, Vector2 position);
    void TouchUp(int64_t id, Vector2 position);
    void ConnectPad(int32_t instanceId, std::string name);
    void DisconnectPad(int32_t instanceId);
    void SetPadButton(int32_t instanceId, int button, bool down);
    void SetPadAxis(int32_t instanceId, int axis, float value);
    // The mouse becomes finger kMouseFingerId (the left button touches) instead of a mouse pointer.
    void SetMouseActsAsFinger(bool on) { mouseAsFinger_ = on; }
    bool mouseActsAsFinger() const { return mouseAsFinger_; }

    // --- keys ---------------------------------------------------------------------------------
    bool GetKey(int scancode) const { return Valid(scancode) && keys_[scancode]; }
    bool GetKeyDown(int scancode) const { return Valid(scancode) && keyDowns_[scancode] > 0; }
    bool GetKeyUp(int scancode) const { return Valid(scancode) && keyUps_[scancode] > 0; }
    bool GetKey(KeyCode key) const { return GetKey(static_cast<int>(key)); }
    bool GetKeyDown(KeyCode key) const { return GetKeyDown(static_cast<int>(key)); }
    bool GetKeyUp(KeyCode key) const { return GetKeyUp(static_cast<int>(key)); }
    // Every key that went down this frame, in event order (text fields and navigation read it).
    const std::vector<int>& keysPressedThisFrame() const { return keysPressed_; }
    const std::string& textThisFrame() const { return text_; }

    // --- mouse --------------------------------------------------------------------------------
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    float wheel() const { return wheel_; }
    bool GetMouseButton(MouseButton b) const { return mouseButtons_[int(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDowns_[int(b)] > 0; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUps_[int(b)] > 0; }
    bool mouseSeen() const { return mouseSeen_; }

    // --- touch --------------------------------------------------------------------------------
    // Fingers touching now plus those lifted this frame, in the order they touched.
    const std::vector<TouchPoint>& touches() const { return touches_; }

    // --- game controllers -----------------------------------------------------------------------
    const std::vector<GamepadState>& pads() const { return pads_; }
    // Any connected pad holds the button / the axis value of largest magnitude among pads.
    bool GetPadButton(int button) const;
    bool GetPadButtonDown(int button) const;
    bool GetPadButtonUp(int button) const;
    float GetPadAxis(int axis) const;

private:
    static bool Valid(int sc) { return sc > 0 && sc < kKeyCount; }
    TouchPoint* FindTouch(int64_t id);
    GamepadState* FindPad(int32_t instanceId);
    void HandleMouseButton(int sdlButton, bool down, Vector2 position);

    bool keys_[kKeyCount] = {};
    uint8_t keyDowns_[kKeyCount] = {};
    uint8_t keyUps_[kKeyCount] = {};
    std::vector<int> keysPressed_;
    std::string text_;

    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    float wheel_ = 0.0f;
    bool mouseButtons_[5] = {};
    uint8_t mouseDowns_[5] = {};
    uint8_t mouseUps_[5] = {};
    bool mouseSeen_ = false;
    bool mouseAsFinger_ = false;

    std::vector<TouchPoint> touches_;
    std::vector<GamepadState> pads_;
};

}  // namespace rv
