/*
 * Translates the argument list into an EngineConfig. Parse walks the arguments once from left to
 * right, tries the built-in flags first and then those registered in GameFlags, and stops at the
 * first problem with a message. Usage builds its help from the same registry, so a registered game
 * flag shows up in both. The data folder and the seed are settled after the loop, because they
 * depend on which flags were seen.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <random>

#include "platform/app/GameFlags.h"

namespace rv {

namespace {

// The whole string must be the number: "12a", an empty string, a leading space or plus sign, and a
// value too large for long are all refused.
bool ToLong(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// strtod stops at the first character it cannot use, so comparing `end` with the end of the string
// refuses "1.5s". The empty string needs its own test, as there both ends coincide.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

}  // namespace

std::string CommandLine::Usage() {
    std::string usage =
           "usage: ravozi [flags]\n"
           "  --headless          no window, null renderer, fixed frame step\n"
           "  --offscreen         render without a display (SDL offscreen driver)\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --fullscreen        full-screen window\n"
           "  --data-dir DIR      user data folder (saves, preferences, reports)\n"
           "  --cloud-dir DIR     the game service's cloud folder (default <data dir>/cloud)\n"
           "  --content DIR       content folder\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S simulated seconds\n"
           "  --fixed-dt S        frame step of headless and offscreen runs (default 1/60)\n"
           "  --seed N            random seed\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --input FILE        scripted virtual input\n"
           "  --autoplay          let the autoplayer play\n"
           "  --log FILE          copy the log to FILE\n"
           "  --record FILE       record the run's seed, input and a state digest each second\n"
           "  --replay FILE       play a recording back; fails where the state first differs\n"
           "  --scene NAME        boot straight into scene NAME\n";
    // Game flags are padded to column 22, where the built-in help texts start. "  --level N" has
    // 11 characters and gets 11 spaces; text of 22 or more gets a single space so it does not run
    // into the help.
    for (const GameFlag& flag : GameFlags::Global().All()) {
        std::string left = "  --" + flag.name + " " + flag.valueName;
        if (left.size() < 22) left.resize(22, ' ');
        else left += ' ';
        usage += left + flag.help + "\n";
    }
    return usage;
}

std::string CommandLine::DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable, the folder is
    // relative to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ravozi";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ravozi";
    return "ravozi-data";
}

// On failure the config may already hold the flags read before the bad one, so callers should not
// use it. When a flag is repeated, the last value wins.
bool CommandLine::Parse(const std::vector<std::string>& args, EngineConfig& c, std::string& error) {
    // Needed because the seed alone cannot show whether it was given: --seed may name the very
    // value the config starts with.
    bool seedGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as a
        // flag. Whatever follows is taken, even if it starts with dashes. `a` stays bound to the
        // flag itself, which keeps the messages right after the step.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") c.headless = true;
        else if (a == "--offscreen") c.offscreen = true;
        else if (a == "--fullscreen") c.fullscreen = true;
        else if (a == "--autoplay") c.autoplay = true;
        else if (a == "--help" || a == "-h") {
            // Not a real error: the caller recognises this word and prints the usage.
            error = "help";
            return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long w = 0, h = 0;
            // The order matters: a missing x is ruled out before substr uses its position, and
            // both numbers are parsed before their range is tested. "1280x720" splits at 4 into
            // "1280" and "720"; "1280x" fails on its empty second half.
            if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                error = "--size wants WxH (64 to 16384), got \"" + v + "\"";
                return false;
            }
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return false;
        } else if (a == "--cloud-dir") {
            if (!value(c.cloudDir)) return false;
            if (c.cloudDir.empty()) {
                error = "--cloud-dir wants a folder";
                return false;
            }
        } else if (a == "--content") {
            if (!value(c.contentDir)) return false;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // Negative counts are refused because a negative value in the config stands for no
            // limit.
            if (!ToLong(v, n) || n < 0) {
                error = "--frames wants a whole number >= 0, got \"" + v + "\"";
                return false;
            }
            c.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ToDouble(v, s) || s < 0) {
                error = "--seconds wants a number >= 0, got \"" + v + "\"";
                return false;
            }
            c.seconds = s;
        } else if (a == "--fixed-dt") {
            double s = 0;
            if (!value(v)) return false;
            // Zero is refused since simulated time would not advance and a limit in seconds would
            // not be reached.
            if (!ToDouble(v, s) || s <= 0 || s > 1) {
                error = "--fixed-dt wants seconds in (0, 1], got \"" + v + "\"";
                return false;
            }
            c.fixedFrameStep = static_cast<float>(s);
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v)) return false;
            if (!ToLong(v, n) || n < 0) {
                error = "--seed wants a whole number >= 0, got \"" + v + "\"";
                return false;
            }
            c.seed = static_cast<uint64_t>(n);
            seedGiven = true;
        } else if (a == "--screenshot") {
            if (!value(c.screenshotPath)) return false;
        } else if (a == "--input") {
            if (!value(c.inputScript)) return false;
        } else if (a == "--log") {
            if (!value(c.logPath)) return false;
        } else if (a == "--record") {
            if (!value(c.recordPath)) return false;
        } else if (a == "--replay") {
            if (!value(c.replayPath)) return false;
        } else if (a == "--scene") {
            if (!value(c.scene)) return false;
        } else if (const GameFlag* flag = a.rfind("--", 0) == 0 ? GameFlags::Global().Find(a.substr(2)) : nullptr) {
            // Reached only by names no built-in flag has claimed, so a game flag with a built-in
            // name has no effect. Every game flag takes a value; there are no bare switches.
            if (!value(v)) return false;
            if (flag->check) {
                // The check returns the reason for refusing, or an empty string to accept. The
                // flag is put in front, so the reason should read on from it, such as "wants a
                // number".
                if (std::string refused = flag->check(v); !refused.empty()) {
                    error = a + " " + refused;
                    return false;
                }
            }
            // Stored as text under the name without its dashes.
            c.gameFlags[flag->name] = v;
        } else {
            error = "unknown flag \"" + a + "\"";
            return false;
        }
    }
    // Done after the loop so that the environment is consulted only when no folder was given.
    if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
    // A player's games differ from one run to the next (and a new player gets a name of his own);
    // headless and offscreen runs, which tests, scripts and benchmarks use, keep the fixed default
    // seed so they repeat.
    if (!seedGiven && !c.headless && !c.offscreen) c.seed = WindowedSeed();
    return true;
}

uint64_t CommandLine::WindowedSeed() {
    std::random_device device;
    // Joins two draws into 64 bits, the first in the upper half. The cast comes before the shift
    // because shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace rv
