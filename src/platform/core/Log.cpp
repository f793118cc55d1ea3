/*
 * Formats a log line, then under one mutex records it and writes it to the console and file; sinks
 * get it after the mutex is released. The history and the crash buffer are filled before the
 * enabled and level checks, so they also hold lines that go nowhere else. Settings, history and
 * sinks share one LogState, and LogCapture is an ordinary sink on top.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace rv {

namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    LogLevel minimum = LogLevel::Info;
    FILE* file = nullptr;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
    std::deque<std::string> recent;
    // Refreshed on every line so a crash handler can write it as-is.
    char crashRing[8192] = {};
    size_t crashRingLength = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr size_t kRecentLines = 40;

// The caller must hold the mutex. A line costs its length plus one byte for the newline, so a line
// of 8191 bytes just fills the 8192-byte buffer.
void RefreshCrashRing(LogState& s) {
    // A crash report wants the newest lines, so choose them from the newest back; a line too long
    // for the ring keeps its start.
    const size_t capacity = sizeof(s.crashRing);
    size_t used = 0;
    size_t first = s.recent.size();
    while (first > 0 && used + s.recent[first - 1].size() + 1 <= capacity) {
        --first;
        used += s.recent[first].size() + 1;
    }
    size_t at = 0;
    // No line was taken although there are some, so the newest alone is too long: its first 8191
    // bytes and a newline fill the buffer, and the loop below adds nothing.
    if (first == s.recent.size() && first > 0) {
        const std::string& newest = s.recent.back();
        std::memcpy(s.crashRing, newest.data(), capacity - 1);
        s.crashRing[capacity - 1] = '\n';
        at = capacity;
    }
    for (size_t i = first; i < s.recent.size(); ++i) {
        const std::string& line = s.recent[i];
        std::memcpy(s.crashRing + at, line.data(), line.size());
        at += line.size();
        s.crashRing[at++] = '\n';
    }
    s.crashRingLength = at;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view className, std::string_view message) {
    std::string line;
    line.reserve(className.size() + message.size() + 3);
    line += '[';
    line += className;
    line += "] ";
    line += message;

    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.recent.push_back(line);
        if (s.recent.size() > kRecentLines) s.recent.pop_front();
        RefreshCrashRing(s);
        if (!s.enabled || level < s.minimum) return;
        // Every line reads "[Class] message"; the console tells warnings and errors apart by
        // sending them to stderr, the rest to stdout.
        if (s.console) {
            std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
            std::fprintf(out, "%s\n", line.c_str());
        }
        if (s.file) {
            std::fprintf(s.file, "%s\n", line.c_str());
            std::fflush(s.file);
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so they may log or register other sinks.
    for (auto& sink : sinks) sink(level, line);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().minimum = level;
}

bool Log::SetFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(State().mutex);
    LogState& s = State();
    // The old file is closed first, so a failed open leaves no file log. Append mode keeps what an
    // existing file holds.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(State().mutex);
    // Ids count up from 1, and the map's order makes sinks run in the order they were added.
    int id = State().nextSinkId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().sinks.erase(id);
}

std::vector<std::string> Log::RecentLines() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return {State().recent.begin(), State().recent.end()};
}

// Takes no lock, since a signal may have interrupted a thread that holds it. The text may lack a
// terminating zero and older bytes may follow it, so read exactly length bytes.
const char* Log::CrashRingText(size_t& length) {
    length = State().crashRingLength;
    return State().crashRing;
}

LogCapture::LogCapture() {
    // The sink holds this, so the destructor must remove it. It receives just the lines that pass
    // the enabled and level checks.
    sinkId_ = Log::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a fragment found twice in one line adds 1.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const std::string& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace rv
