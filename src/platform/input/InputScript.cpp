/*
 * Plays scripted input: text lines become a list of timed events, and Play feeds the due ones to
 * the input layers. Parse checks the whole text up front and throws at the first bad line, so no
 * half-read script is returned. Play walks the list with next_, which only moves forward, so its
 * callers should pass times and frames that do not go back. Touch and key events go to RawInput,
 * the others straight to VirtualInput.
 */
#include "platform/input/InputScript.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"
#include "platform/core/Log.h"
#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"

namespace rv {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be a finite number: "1.5x", "inf" and an empty string fail. out may be
// overwritten even on failure.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Splits off the first word.
std::string Word(std::string& rest) {
    // rest is cut down to what follows the word, so repeated calls walk along the line; once it is
    // empty they return empty words.
    rest = Trim(rest);
    size_t space = rest.find_first_of(" \t");
    std::string w = rest.substr(0, space);
    rest = space == std::string::npos ? "" : Trim(rest.substr(space + 1));
    return w;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    double lastSeconds = 0.0;
    // Order is checked separately for frames and for seconds, each against earlier lines of its
    // own kind; equal values pass.
    uint64_t lastFrame = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        auto fail = [&](const std::string& what) { throw ContentError(fileName, Str("line ", lineNumber), what); };
        // A '#' starts a comment anywhere in the line, so names cannot contain it.
        std::string rest = Trim(raw.substr(0, raw.find('#')));
        if (rest.empty()) continue;
        Event e;
        e.line = lineNumber;
        std::string when = Word(rest);
        if (when[0] == 'f') {
            double f = 0;
            // The limit of 1e15 lies below 2^53, up to which a double holds whole numbers exactly,
            // so the cast loses nothing.
            if (!ParseNumber(when.substr(1), f) || f < 0 || f != std::floor(f) || f > 1e15) fail(Str("bad frame number \"", when, "\""));
            e.byFrame = true;
            e.frame = uint64_t(f);
            if (e.frame < lastFrame) fail(Str("frame ", e.frame, " comes before frame ", lastFrame, " of an earlier line"));
            lastFrame = e.frame;
        } else {
            // Both "1.5s" and "1.5" mean 1.5 seconds.
            std::string number = when.back() == 's' ? when.substr(0, when.size() - 1) : when;
            if (!ParseNumber(number, e.seconds) || e.seconds < 0) fail(Str("bad time \"", when, "\" (seconds, or f<frame>)"));
            if (e.seconds < lastSeconds) fail(Str("time ", e.seconds, " comes before time ", lastSeconds, " of an earlier line"));
            lastSeconds = e.seconds;
        }
        std::string verb = Word(rest);
        if (verb == "press" || verb == "release" || verb == "tap") {
            e.verb = verb == "press" ? Verb::Press : verb == "release" ? Verb::Release : Verb::Tap;
            e.name = rest;
            if (e.name.empty()) fail(Str(verb, " needs a button name"));
        } else if (verb == "axis") {
            // The last '=' splits the line, so "axis Mouse Y = 0.5" gives the name "Mouse Y" and
            // the value 0.5.
            size_t eq = rest.rfind('=');
            if (eq == std::string::npos) fail("axis needs \"name = value\"");
            e.verb = Verb::Axis;
            e.name = Trim(rest.substr(0, eq));
            double v = 0;
            std::string value = Trim(rest.substr(eq + 1));
            if (e.name.empty()) fail("axis without a name");
            if (!ParseNumber(value, v)) fail(Str("bad axis value \"", value, "\""));
            e.value = float(v);
        } else if (verb == "releaseall") {
            e.verb = Verb::ReleaseAll;
            if (!rest.empty()) fail("releaseall takes nothing after it");
        } else if (verb == "touch") {
            e.verb = Verb::Touch;
            double id = 0, x = 0, y = 0;
            // The initialisers run left to right, each Word call taking the next field. A missing
            // field comes out empty and fails a check below; leftover text is rejected too.
            std::string idText = Word(rest), phase = Word(rest), xText = Word(rest), yText = Word(rest);
            if (!ParseNumber(idText, id) || id != std::floor(id) || std::fabs(id) > 1e9) fail(Str("bad finger id \"", idText, "\""));
            if (phase != "down" && phase != "move" && phase != "up") fail(Str("touch phase must be down, move or up, got \"", phase, "\""));
            if (!ParseNumber(xText, x) || !ParseNumber(yText, y) || !rest.empty()) fail("touch needs: id phase x y");
            e.touchId = int64_t(id);
            e.touchPhase = phase == "down" ? 0 : phase == "move" ? 1 : 2;
            e.x = float(x);
            e.y = float(y);
        } else if (verb == "key") {
            e.verb = Verb::Key;
            std::string dir = Word(rest);
            if (dir != "down" && dir != "up") fail(Str("key needs down or up, got \"", dir, "\""));
            e.keyDown = dir == "down";
            // The rest of the line is the key name, so names with spaces such as "Left Ctrl" work.
            // SDL returns SDL_SCANCODE_UNKNOWN for a name it does not know.
            e.scancode = SDL_GetScancodeFromName(rest.c_str());
            if (rest.empty() || e.scancode == SDL_SCANCODE_UNKNOWN) fail(Str("unknown key name \"", rest, "\""));
        } else {
            fail(Str("unknown event \"", verb, "\" (press, release, tap, axis, releaseall, touch, key)"));
        }
        script.events_.push_back(std::move(e));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Str("cannot read the input script \"", path, "\""));
    std::stringstream buffer;
    buffer << in.rdbuf();
    InputScript s = Parse(buffer.str(), path);
    Log::Info("InputScript", Str("playing ", s.events_.size(), " events from ", path));
    return s;
}

bool InputScript::Due(const Event& e, double seconds, uint64_t frame) const {
    // A small tolerance: fixed steps add up to times like 0.49999997.
    return e.byFrame ? e.frame <= frame : e.seconds <= seconds + 1e-6;
}

void InputScript::Play(double seconds, uint64_t frame, RawInput& raw, VirtualInput& input) {
    // Stops at the first event that is not due, so file order holds across both kinds: after "2s
    // press A", "f10 press B" waits for 2 seconds even if frame 10 has passed.
    while (next_ < events_.size() && Due(events_[next_], seconds, frame)) {
        const Event& e = events_[next_++];
        switch (e.verb) {
        case Verb::Press: input.SetButtonDown(e.name); break;
        case Verb::Release: input.SetButtonUp(e.name); break;
        case Verb::Tap:
            input.SetButtonDown(e.name);
            input.SetButtonUp(e.name);
            break;
        case Verb::Axis: input.SetAxis(e.name, e.value); break;
        case Verb::ReleaseAll: input.ReleaseAll(); break;
        case Verb::Touch:
            if (e.touchPhase == 0) raw.TouchDown(e.touchId, {e.x, e.y});
            else if (e.touchPhase == 1) raw.TouchMove(e.touchId, {e.x, e.y});
            else raw.TouchUp(e.touchId, {e.x, e.y});
            break;
        case Verb::Key: raw.SetKey(e.scancode, e.keyDown); break;
        }
    }
}

}  // namespace rv
