#pragma once
// Process-wide log: "[ClassName] message" lines with levels, a master switch, an optional file
// sink, a capture hook for tests, and a ring of recent lines for crash reports.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Str.h"

namespace rv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string& line)>;

    static void Write(LogLevel level, std::string_view className, std::string_view message);
    static void Debug(std::string_view className, std::string_view message) { Write(LogLevel::Debug, className, message); }
    static void Info(std::string_view className, std::string_view message) { Write(LogLevel::Info, className, message); }
    static void Warning(std::string_view className, std::string_view message) { Write(LogLevel::Warning, className, message); }
    static void Error(std::string_view className, std::string_view message) { Write(LogLevel::Error, className, message); }

    // Master switch: when off, nothing is written anywhere (the crash ring still records).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void SetMinimumLevel(LogLevel level);
    // Mirrors every line to a file; an empty path closes it. Returns false when it cannot open.
    static bool SetFile(const std::string& path);
    // Lines go to stderr unless quiet (tests keep the console clean).
    static void SetConsole(bool enabled);
    // Adds a sink and returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The most recent lines, oldest first (for crash reports).
    static std::vector<std::string> RecentLines();
    // Copies the recent lines into a fixed buffer that a signal handler can write without allocating.
    static const char* CrashRingText(size_t& length);
};

// Collects log lines while alive; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int sinkId_ = -1;
    std::vector<std::string> lines_;
};

}  // namespace rv
