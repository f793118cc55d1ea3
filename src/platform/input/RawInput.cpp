/*
 * Turns SDL events into per-frame device state. BeginFrame clears what belonged to the last frame,
 * then HandleEvent translates each event into a call to the same direct feeds that scripts and
 * tests use. Held state carries over between frames, while edges are counted only when that state
 * really changes. Lifted fingers and disconnected pads stay listed until the next BeginFrame, so
 * readers get one frame to see them go.
 */
#include "platform/input/RawInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rv {

// KeyCode values index the key table directly, so a mismatch with SDL must stop the build.
static_assert(static_cast<int>(KeyCode::M) == SDL_SCANCODE_M);
static_assert(static_cast<int>(KeyCode::P) == SDL_SCANCODE_P);
static_assert(static_cast<int>(KeyCode::Escape) == SDL_SCANCODE_ESCAPE);
static_assert(static_cast<int>(KeyCode::Back) == SDL_SCANCODE_AC_BACK);

// Call before the frame's first event, since edges recorded earlier are wiped. Held keys, buttons,
// axes and the pointer position are kept.
void RawInput::BeginFrame() {
    std::fill(std::begin(keyDowns_), std::end(keyDowns_), 0);
    std::fill(std::begin(keyUps_), std::end(keyUps_), 0);
    keysPressed_.clear();
    text_.clear();
    mouseDelta_ = Vector2::zero();
    wheel_ = 0.0f;
    std::fill(std::begin(mouseDowns_), std::end(mouseDowns_), 0);
    std::fill(std::begin(mouseUps_), std::end(mouseUps_), 0);
    // Drops fingers lifted last frame. A finger that touched and lifted within one frame was
    // therefore still reported once, with both began and ended set.
    std::erase_if(touches_, [](const TouchPoint& t) { return !t.down; });
    for (TouchPoint& t : touches_) t.began = false;
    for (GamepadState& p : pads_) {
        std::fill(std::begin(p.buttonDowns), std::end(p.buttonDowns), 0);
        std::fill(std::begin(p.buttonUps), std::end(p.buttonUps), 0);
    }
    // A pad that disconnected last frame has had its button releases reported by now.
    std::erase_if(pads_, [](const GamepadState& p) { return !p.connected; });
}

// Scancodes outside 1 to 511 are ignored. Down, up, down in one frame leaves the key held with two
// downs and one up, and lists it twice in keysPressed_.
void RawInput::SetKey(int scancode, bool down) {
    if (!Valid(scancode) || keys_[scancode] == down) return;  // key repeat sends downs while held
    keys_[scancode] = down;
    if (down) {
        keyDowns_[scancode]++;
        keysPressed_.push_back(scancode);
    } else {
        keyUps_[scancode]++;
    }
}

void RawInput::SetMouseButton(MouseButton button, bool down) {
    int b = int(button);
    if (mouseButtons_[b] == down) return;
    mouseButtons_[b] = down;
    (down ? mouseDowns_ : mouseUps_)[b]++;
}

// In finger mode the mouse drags its finger only while the left button is held, as a real finger
// reports no position when it is not touching.
void RawInput::MoveMouseTo(Vector2 position) {
    mouseSeen_ = true;
    mousePosition_ = position;
    if (mouseAsFinger_ && mouseButtons_[0]) TouchMove(kMouseFingerId, position);
}

// Skips lifted fingers, so an id reused within the same frame gets a new entry. The pointer is
// into touches_ and is invalid once that vector grows or is erased from.
TouchPoint* RawInput::FindTouch(int64_t id) {
    for (TouchPoint& t : touches_)
        if (t.id == id && t.down) return &t;
    return nullptr;
}

void RawInput::TouchDown(int64_t id, Vector2 position) {
    if (TouchPoint* t = FindTouch(id)) {  // a lost lift: treat the new touch as a move
        t->position = position;
        return;
    }
    TouchPoint t;
    t.id = id;
    t.position = t.startPosition = position;
    t.down = t.began = true;
    touches_.push_back(t);
}

void RawInput::TouchMove(int64_t id, Vector2 position) {
    if (TouchPoint* t = FindTouch(id)) t->position = position;
}

// Only marks the entry; BeginFrame removes it. An unknown id is ignored.
void RawInput::TouchUp(int64_t id, Vector2 position) {
    if (TouchPoint* t = FindTouch(id)) {
        t->position = position;
        t->down = false;
        t->ended = true;
    }
}

// Finds connected pads only, so feeds for a pad that has gone are dropped. The pointer is valid
// until pads_ changes.
GamepadState* RawInput::FindPad(int32_t instanceId) {
    for (GamepadState& p : pads_)
        if (p.instanceId == instanceId && p.connected) return &p;
    return nullptr;
}

void RawInput::ConnectPad(int32_t instanceId, std::string name) {
    // A repeated connect for the same instance keeps the existing state.
    if (FindPad(instanceId)) return;
    GamepadState p;
    p.instanceId = instanceId;
    p.name = std::move(name);
    p.connected = true;
    Log::Info("RawInput", Str("game controller connected: ", p.name));
    pads_.push_back(std::move(p));
}

void RawInput::DisconnectPad(int32_t instanceId) {
    if (GamepadState* p = FindPad(instanceId)) {
        Log::Info("RawInput", Str("game controller disconnected: ", p->name));
        // Held buttons go up so nothing stays pressed once the pad is gone.
        for (int b = 0; b < 32; ++b) SetPadButton(instanceId, b, false);
        std::fill(std::begin(p->axes), std::end(p->axes), 0.0f);
        // Must come last: SetPadButton looks the pad up through FindPad, which would no longer
        // find it, and the releases would be lost.
        p->connected = false;
    }
}

// Unknown pads, buttons outside 0 to 31 and unchanged states are ignored, so an edge is counted
// only on a real change.
void RawInput::SetPadButton(int32_t instanceId, int button, bool down) {
    GamepadState* p = FindPad(instanceId);
    if (!p || button < 0 || button >= 32 || p->buttons[button] == down) return;
    p->buttons[button] = down;
    (down ? p->buttonDowns : p->buttonUps)[button]++;
}

void RawInput::SetPadAxis(int32_t instanceId, int axis, float value) {
    GamepadState* p = FindPad(instanceId);
    if (p && axis >= 0 && axis < 8) p->axes[axis] = value;
}

bool RawInput::GetPadButton(int button) const {
    if (button < 0 || button >= 32) return false;
    return std::any_of(pads_.begin(), pads_.end(), [&](const GamepadState& p) { return p.buttons[button]; });
}

// Edges are per pad: a second pad pressing a button that another already holds still reads as
// down.
bool RawInput::GetPadButtonDown(int button) const {
    if (button < 0 || button >= 32) return false;
    return std::any_of(pads_.begin(), pads_.end(), [&](const GamepadState& p) { return p.buttonDowns[button] > 0; });
}

bool RawInput::GetPadButtonUp(int button) const {
    if (button < 0 || button >= 32) return false;
    return std::any_of(pads_.begin(), pads_.end(), [&](const GamepadState& p) { return p.buttonUps[button] > 0; });
}

// Compares magnitudes but returns the signed value: pads at 0.5 and -0.8 give -0.8. On a tie the
// pad listed first wins.
float RawInput::GetPadAxis(int axis) const {
    float best = 0.0f;
    if (axis < 0 || axis >= 8) return best;
    for (const GamepadState& p : pads_)
        if (std::fabs(p.axes[axis]) > std::fabs(best)) best = p.axes[axis];
    return best;
}

void RawInput::HandleMouseButton(int sdlButton, bool down, Vector2 position) {
    int index = sdlButton == SDL_BUTTON_LEFT     ? 0
                : sdlButton == SDL_BUTTON_RIGHT  ? 1
                : sdlButton == SDL_BUTTON_MIDDLE ? 2
                : sdlButton == SDL_BUTTON_X1     ? 3
                : sdlButton == SDL_BUTTON_X2     ? 4
                                                 : -1;
    // Buttons beyond the five tracked ones are dropped, including their position.
    if (index < 0) return;
    // Moves before changing the button: on a press the finger does not exist yet, and on a release
    // it is still held, so it follows the pointer to where it lifts.
    MoveMouseTo(position);
    SetMouseButton(MouseButton(index), down);
    if (mouseAsFinger_ && index == 0) {
        if (down) TouchDown(kMouseFingerId, position);
        else TouchUp(kMouseFingerId, position);
    }
}

void RawInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        SetKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        AddText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // real fingers arrive as finger events
        MoveMouseTo({float(e.motion.x), float(e.motion.y)});
        AddMouseDelta({float(e.motion.xrel), float(e.motion.yrel)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        HandleMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x), float(e.button.y)});
        break;
    case SDL_MOUSEWHEEL:
        AddWheel(e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window; scale them to pixels.
        int w = 0, h = 0;
        // For example, x = 0.5 in a window 1280 wide becomes 640. If the window is not found, the
        // size stays 0 and so does the position.
        if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
        Vector2 p{e.tfinger.x * float(w), e.tfinger.y * float(h)};
        int64_t id = int64_t(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) TouchDown(id, p);
        else if (e.type == SDL_FINGERMOTION) TouchMove(id, p);
        else TouchUp(id, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index, while the other controller events carry an
        // instance id. The pad is stored under its instance id so that those events find it.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            const char* name = SDL_GameControllerName(pad);
            ConnectPad(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), name ? name : "game controller");
        } else {
            Log::Warning("RawInput", Str("could not open game controller: ", SDL_GetError()));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Releases the pad's buttons in our state before the SDL handle is closed.
        DisconnectPad(e.cdevice.which);
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        SetPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // SDL axes run from -32768 to 32767, so the lowest value would give just below -1 without
        // the clamp.
        SetPadAxis(e.caxis.which, e.caxis.axis, std::max(-1.0f, e.caxis.value / 32767.0f));
        break;
    default:
        break;
    }
}

}  // namespace rv
