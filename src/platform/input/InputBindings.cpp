/*
 * Parses a text of button, axis and deadzone statements into named bindings, each with a list of
 * sources, and then uses them to turn raw device state into virtual input. Parsing resolves key,
 * pad and mouse names to numeric codes once, so reading a binding works on numbers alone. Define
 * declares the bound names to the virtual input, and Apply writes the current value of each one.
 * Any error in the text throws ContentError with the line number, so a half-read set is never
 * returned.
 */
#include "platform/input/InputBindings.h"

#include <SDL.h>

#include <cmath>
#include <sstream>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"
#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"

namespace rv {

namespace {

// Carriage returns count as blanks, so text with Windows line ends parses the same.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// getline yields no part after a final separator, so one is added by hand: "key A," gives "key A"
// and "", and the empty source is then reported. An empty string gives no parts at all, which
// leaves a binding without sources.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator)) parts.push_back(Trim(part));
    if (!s.empty() && s.back() == separator) parts.push_back("");
    return parts;
}

// The number must fill the whole text, so "0.5x" fails, as do infinity and NaN.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

struct LineParser {
    const std::string& file;
    int line;

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file, Str("line ", line), what); }

    int Key(const std::string& name) const {
        SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
        if (name.empty() || sc == SDL_SCANCODE_UNKNOWN) Fail(Str("unknown key name \"", name, "\""));
        return int(sc);
    }
    int PadButton(const std::string& name) const {
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) Fail(Str("unknown pad button \"", name, "\""));
        return int(b);
    }
    int PadAxis(const std::string& name) const {
        SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
        if (a == SDL_CONTROLLER_AXIS_INVALID) Fail(Str("unknown pad axis \"", name, "\""));
        return int(a);
    }
    std::pair<std::string, std::string> Pair(const std::string& args, const char* what) const {
        auto parts = Split(args, '/');
        if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
            Fail(Str(what, " needs two names separated by '/', got \"", args, "\""));
        return {parts[0], parts[1]};
    }

    // Reads one source, working from the end: "pad leftx * 0.5" first loses its scale of 0.5, then
    // splits at the first space into kind "pad" and name "leftx". Splitting at the first space
    // only lets key names hold spaces, as in "key Left Shift".
    InputBindings::Source Parse(const std::string& text, bool isAxis) const {
        using Kind = InputBindings::Kind;
        InputBindings::Source s;
        std::string body = text;
        if (size_t star = text.rfind('*'); star != std::string::npos) {
            if (!isAxis) Fail("a button source takes no '*' scale");
            std::string scale = Trim(text.substr(star + 1));
            if (!ParseFloat(scale, s.scale)) Fail(Str("bad scale \"", scale, "\""));
            body = Trim(text.substr(0, star));
        }
        size_t space = body.find(' ');
        std::string kind = body.substr(0, space);
        std::string args = space == std::string::npos ? "" : Trim(body.substr(space + 1));
        if (kind.empty()) Fail("empty source (two commas in a row?)");
        if (args.empty()) Fail(Str("source \"", kind, "\" needs a name after it"));
        auto onlyFor = [&](bool axisKind) {
            if (axisKind != isAxis)
                Fail(Str("\"", kind, "\" drives ", axisKind ? "an axis" : "a button", ", not ", isAxis ? "an axis" : "a button"));
        };
        if (kind == "key") {
            onlyFor(false);
            s.kind = Kind::Key;
            s.a = Key(args);
        } else if (kind == "keys") {
            onlyFor(true);
            auto [neg, pos] = Pair(args, "keys");
            s.kind = Kind::Keys;
            s.a = Key(neg);
            s.b = Key(pos);
        } else if (kind == "mouse") {
            static const char* buttons[] = {"left", "right", "middle", "x1", "x2"};
            static const char* axes[] = {"x", "y", "wheel"};
            // The position in the chosen table becomes the stored code. ReadAxis expects x, y,
            // wheel as 0, 1, 2, and button positions are cast to MouseButton, so the order of both
            // tables matters.
            const char** names = isAxis ? axes : buttons;
            int count = isAxis ? 3 : 5;
            s.kind = isAxis ? Kind::MouseAxis : Kind::MouseButton;
            s.a = -1;
            for (int i = 0; i < count; ++i)
                if (args == names[i]) s.a = i;
            if (s.a < 0) Fail(Str("unknown mouse ", isAxis ? "axis" : "button", " \"", args, "\""));
        } else if (kind == "pad") {
            // The binding's type decides what "pad" means: an analog axis for an axis, a button
            // for a button. Pushing a stick to press a button needs "padaxis" instead.
            s.kind = isAxis ? Kind::PadAxis : Kind::PadButton;
            s.a = isAxis ? PadAxis(args) : PadButton(args);
        } else if (kind == "padbuttons") {
            onlyFor(true);
            auto [neg, pos] = Pair(args, "padbuttons");
            s.kind = Kind::PadButtons;
            s.a = PadButton(neg);
            s.b = PadButton(pos);
        } else if (kind == "padaxis") {
            onlyFor(false);
            s.kind = Kind::PadAxis;
            // "-lefty" presses when the axis goes far enough below zero; the sign is cut off
            // before the name is looked up.
            s.negative = !args.empty() && args[0] == '-';
            s.a = PadAxis(s.negative ? args.substr(1) : args);
        } else {
            Fail(Str("unknown source \"", kind, "\" (key, keys, mouse, pad, padbuttons, padaxis)"));
        }
        return s;
    }
};

}  // namespace

// Handles one statement per line, with '#' starting a comment. A deadzone line may stand anywhere
// and the last one wins, since the value is applied when axes are read, not while parsing.
InputBindings InputBindings::Parse(const std::string& text, const std::string& fileName) {
    InputBindings result;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        LineParser p{fileName, lineNumber};
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        size_t space = line.find(' ');
        std::string statement = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        if (statement == "deadzone") {
            float dz = 0;
            // Excluding 1 keeps the divisor in PadAxis above zero.
            if (!ParseFloat(rest, dz) || dz < 0.0f || dz >= 1.0f) p.Fail(Str("deadzone needs a number in [0, 1), got \"", rest, "\""));
            result.deadZone_ = dz;
            continue;
        }
        if (statement != "button" && statement != "axis")
            p.Fail(Str("unknown statement \"", statement, "\" (button, axis, deadzone)"));
        // Only the first '=' separates, so "button Zoom = key =" can still bind the equals key.
        size_t eq = rest.find('=');
        if (eq == std::string::npos) p.Fail(Str("missing '=' after the ", statement, " name"));
        Binding b;
        b.name = Trim(rest.substr(0, eq));
        b.isAxis = statement == "axis";
        b.line = lineNumber;
        if (b.name.empty()) p.Fail(Str(statement, " without a name"));
        // Buttons and axes share one set of names, so an axis cannot reuse a button's name either.
        if (const Binding* earlier = result.Find(b.name))
            p.Fail(Str("\"", b.name, "\" is already bound on line ", earlier->line));
        for (const std::string& source : Split(rest.substr(eq + 1), ',')) b.sources.push_back(p.Parse(source, b.isAxis));
        result.bindings_.push_back(std::move(b));
    }
    return result;
}

const InputBindings::Binding* InputBindings::Find(const std::string& name) const {
    for (const Binding& b : bindings_)
        if (b.name == name) return &b;
    return nullptr;
}

// With a dead zone of 0.2, a reading of -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 and gets its sign
// back as -0.5, while a full push still gives 1.
float InputBindings::PadAxis(const RawInput& raw, int axis) const {
    float v = raw.GetPadAxis(axis);
    float m = std::fabs(v);
    if (m <= deadZone_) return 0.0f;
    // Rescaled so the stick starts from 0 just outside the dead zone.
    return std::copysign((m - deadZone_) / (1.0f - deadZone_), v);
}

// Adds up the scaled sources, so a full stick and a held key, both at scale 1, make 2 and are
// clamped to 1. One mouse source lifts the clamp for the whole binding, even while the mouse is
// still.
float InputBindings::ReadAxis(const Binding& b, const RawInput& raw) const {
    float sum = 0.0f;
    bool unbounded = false;
    for (const Source& s : b.sources) {
        float v = 0.0f;
        switch (s.kind) {
        // The first name of the pair, in s.a, pulls negative and the second positive; holding both
        // cancels to 0.
        case Kind::Keys: v = float(raw.GetKey(s.b)) - float(raw.GetKey(s.a)); break;
        case Kind::PadButtons: v = float(raw.GetPadButton(s.b)) - float(raw.GetPadButton(s.a)); break;
        case Kind::PadAxis: v = PadAxis(raw, s.a); break;
        case Kind::MouseAxis:
            unbounded = true;
            v = s.a == 0 ? raw.mouseDelta().x : s.a == 1 ? raw.mouseDelta().y : raw.wheel();
            break;
        default: break;
        }
        sum += v * s.scale;
    }
    // Mouse deltas are unbounded; keys and sticks together stay within a full stick push.
    return unbounded ? sum : std::clamp(sum, -1.0f, 1.0f);
}

bool InputBindings::ReadButton(const Binding& b, const RawInput& raw) const {
    for (const Source& s : b.sources) {
        switch (s.kind) {
        case Kind::Key:
            if (raw.GetKey(s.a)) return true;
            break;
        case Kind::MouseButton:
            if (raw.GetMouseButton(MouseButton(s.a))) return true;
            break;
        case Kind::PadButton:
            if (raw.GetPadButton(s.a)) return true;
            break;
        case Kind::PadAxis: {
            float v = raw.GetPadAxis(s.a);
            // Tests the raw reading against a fixed half push, so the deadzone setting has no
            // effect here. Exactly 0.5 does not press.
            if (s.negative ? v < -0.5f : v > 0.5f) return true;
            break;
        }
        default: break;
        }
    }
    return false;
}

void InputBindings::Define(VirtualInput& input) const {
    for (const Binding& b : bindings_) {
        if (b.isAxis) input.DefineAxis(b.name);
        else input.DefineButton(b.name);
    }
}

void InputBindings::Apply(const RawInput& raw, VirtualInput& input) const {
    for (const Binding& b : bindings_) {
        if (b.isAxis) {
            input.SetBoundAxis(b.name, ReadAxis(b, raw));
            continue;
        }
        // A tap that went down and up between two frames still presses once.
        bool tapped = false;
        // Collects presses since the last frame from keys, mouse buttons and pad buttons; a stick
        // used as a button counts only by its current position, through ReadButton.
        for (const Source& s : b.sources) {
            if (s.kind == Kind::Key) tapped |= raw.GetKeyDown(s.a);
            if (s.kind == Kind::MouseButton) tapped |= raw.GetMouseButtonDown(MouseButton(s.a));
            if (s.kind == Kind::PadButton) tapped |= raw.GetPadButtonDown(s.a);
        }
        bool held = ReadButton(b, raw);
        // A source already released would otherwise report only false and lose the press. Sending
        // true first and the real state second shows the press, yet leaves the button up.
        if (tapped && !held) input.SetBoundButton(b.name, true);
        input.SetBoundButton(b.name, held);
    }
}

}  // namespace rv
