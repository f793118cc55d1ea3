#pragma once
// The desktop controls: which keys, mouse buttons and axes, pad buttons and sticks drive which
// virtual names. Read from a text file in content/Input/ so players can remap by editing it.
//
//   button Fire1 = mouse left, key Left Ctrl, padaxis righttrigger
//   axis Horizontal = keys A / D, keys Left / Right, pad leftx
//   axis Mouse Y = mouse y * -0.1, pad righty * -2
//   deadzone 0.2
#include <string>
#include <vector>

namespace rv {

class RawInput;
class VirtualInput;

class InputBindings {
public:
    enum class Kind { Key, Keys, MouseButton, MouseAxis, PadButton, PadButtons, PadAxis };
    struct Source {
        Kind kind = Kind::Key;
        int a = 0;            // key, mouse button, pad button or axis; the negative key of a pair
        int b = 0;            // the positive key or button of a pair
        bool negative = false;  // pad axis read as a button: held when the axis is below -0.5
        float scale = 1.0f;
    };
    struct Binding {
        std::string name;
        bool isAxis = false;
        int line = 0;
        std::vector<Source> sources;
    };

    // Throws ContentError naming `fileName` and the line of the first bad statement.
    static InputBindings Parse(const std::string& text, const std::string& fileName);

    // Drives the virtual names from this frame's device state.
    void Apply(const RawInput& raw, VirtualInput& input) const;
    // Makes every bound name known to the virtual layer.
    void Define(VirtualInput& input) const;

    const std::vector<Binding>& bindings() const { return bindings_; }
    const Binding* Find(const std::string& name) const;
    float deadZone() const { return deadZone_; }

private:
    float ReadAxis(const Binding& b, const RawInput& raw) const;
    bool ReadButton(const Binding& b, const RawInput& raw) const;
    float PadAxis(const RawInput& raw, int axis) const;

    std::vector<Binding> bindings_;
    float deadZone_ = 0.2f;
};

}  // namespace rv
