#include "platform/core/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace rv {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// How many taken report names the handler steps over before it gives up.
constexpr int kNameAttempts = 1000;

// A signal handler cannot allocate or lock, so everything it needs is prepared here beforehand.
// This is the one piece of process-wide state the reporter has; a handler has no other way in.
struct CrashState {
    bool installed = false;
    char dir[4096] = {};
    size_t dirLength = 0;
    char buildId[256] = {};
    size_t buildIdLength = 0;
    long firstNumber = 1;
    struct sigaction previous[kSignalCount] = {};
    // Lock-free by guarantee, so it is safe to touch from a handler.
    std::atomic_flag handling = ATOMIC_FLAG_INIT;
};

CrashState& State() {
    static CrashState state;
    return state;
}

// Room for the alternate stack, so a stack overflow can still be reported.
alignas(16) char gAltStack[64 * 1024];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGBUS: return "SIGBUS";
    }
    return "signal";
}

// Async-signal-safe helpers: no allocation, no stdio.
size_t AppendText(char* out, size_t at, size_t capacity, const char* text, size_t length) {
    size_t n = length < capacity - at ? length : capacity - at;
    std::memcpy(out + at, text, n);
    return at + n;
}

size_t AppendText(char* out, size_t at, size_t capacity, const char* text) {
    return AppendText(out, at, capacity, text, std::strlen(text));
}

size_t AppendNumber(char* out, size_t at, size_t capacity, long value) {
    char digits[24];
    size_t n = 0;
    bool negative = value < 0;
    unsigned long v = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative) digits[n++] = '-';
    while (n > 0 && at < capacity) out[at++] = digits[--n];
    return at;
}

void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
}

size_t BuildPath(const CrashState& s, long number, char* out, size_t capacity) {
    size_t at = AppendText(out, 0, capacity - 1, s.dir, s.dirLength);
    at = AppendText(out, at, capacity - 1, "/crash-");
    at = AppendNumber(out, at, capacity - 1, number);
    at = AppendText(out, at, capacity - 1, ".txt");
    out[at] = '\0';
    return at;
}

void WriteReport(int signal) {
    CrashState& s = State();
    char path[sizeof(s.dir) + 32];
    size_t pathLength = 0;
    int fd = -1;
    // Never overwrite: another run may have written a report since Install looked.
    for (long number = s.firstNumber; number < s.firstNumber + kNameAttempts && fd < 0; ++number) {
        pathLength = BuildPath(s, number, path, sizeof(path));
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }

    char header[512];
    size_t at = AppendText(header, 0, sizeof(header), "Ravozi crash report\nsignal: ");
    at = AppendText(header, at, sizeof(header), SignalName(signal));
    at = AppendText(header, at, sizeof(header), " (");
    at = AppendNumber(header, at, sizeof(header), signal);
    at = AppendText(header, at, sizeof(header), ")\nbuild: ");
    at = AppendText(header, at, sizeof(header), s.buildId, s.buildIdLength);
    at = AppendText(header, at, sizeof(header), "\nlast log lines:\n");

    char message[sizeof(path) + 128];
    size_t messageLength;
    if (fd >= 0) {
        WriteAll(fd, header, at);
        size_t ringLength = 0;
        const char* ring = Log::CrashRingText(ringLength);
        WriteAll(fd, ring, ringLength);
        close(fd);
        messageLength = AppendText(message, 0, sizeof(message), "[CrashReporter] crash report written to ");
        messageLength = AppendText(message, messageLength, sizeof(message), path, pathLength);
    } else {
        // Still leave the report somewhere a player can copy it from.
        messageLength = AppendText(message, 0, sizeof(message), "[CrashReporter] could not write a crash report into ");
        messageLength = AppendText(message, messageLength, sizeof(message), s.dir, s.dirLength);
        WriteAll(STDERR_FILENO, message, messageLength);
        WriteAll(STDERR_FILENO, "\n", 1);
        WriteAll(STDERR_FILENO, header, at);
        size_t ringLength = 0;
        const char* ring = Log::CrashRingText(ringLength);
        WriteAll(STDERR_FILENO, ring, ringLength);
        return;
    }
    messageLength = AppendText(message, messageLength, sizeof(message), "\n");
    WriteAll(STDERR_FILENO, message, messageLength);
}

// Hands the signal on to whoever handled it before us: the default action (core dump, exit
// status) or a sanitizer's or debugger's handler, which then prints its own report.
void HandOn(int signal) {
    const CrashState& s = State();
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != signal) continue;
        struct sigaction previous = s.previous[i];
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
        sigaction(signal, &previous, nullptr);
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    CrashState& s = State();
    // A second fault while reporting (or in another thread) goes straight on.
    if (!s.handling.test_and_set()) {
        int savedErrno = errno;
        WriteReport(signal);
        errno = savedErrno;
    }
    HandOn(signal);
    // A hardware fault recurs when the handler returns, now reaching the previous handler with
    // the faulting context intact (a sanitizer then reports the real place). A signal that was
    // sent (kill, raise, abort) does not recur, so it is sent again; it is blocked inside this
    // handler and lands as soon as the handler returns.
    if (!info || info->si_code <= 0) raise(signal);
}

long FirstFreeNumber(const std::filesystem::path& dir) {
    long highest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::string name = entry.path().filename().string();
        if (name.size() <= 10 || name.rfind("crash-", 0) != 0 || name.substr(name.size() - 4) != ".txt") continue;
        std::string digits = name.substr(6, name.size() - 10);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        highest = std::max(highest, std::stol(digits));
    }
    return highest + 1;
}

void InstallAltStack() {
    stack_t current = {};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // someone set one
    stack_t stack = {};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof(gAltStack);
    sigaltstack(&stack, nullptr);
}

}  // namespace

bool CrashReporter::Install(const std::string& dataDir, const std::string& buildId) {
    CrashState& s = State();
    std::error_code error;
    std::filesystem::path dir = dataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(dataDir);
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir, error)) {
        Log::Error("CrashReporter", Str("cannot use folder ", dir.string(), " for crash reports: ",
                                        error ? error.message() : "not a folder"));
        return false;
    }
    std::string dirText = dir.string();
    while (dirText.size() > 1 && dirText.back() == '/') dirText.pop_back();
    if (dirText.size() >= sizeof(s.dir) - 1) {
        Log::Error("CrashReporter", Str("crash report folder path too long (", dirText.size(), " bytes)"));
        return false;
    }

    // Fill everything before the handlers can see it; block the signals meanwhile in case one fires.
    sigset_t blocked, old;
    sigemptyset(&blocked);
    for (int signal : kSignals) sigaddset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &old);

    std::memcpy(s.dir, dirText.data(), dirText.size());
    s.dir[dirText.size()] = '\0';
    s.dirLength = dirText.size();
    s.buildIdLength = std::min(buildId.size(), sizeof(s.buildId) - 1);
    std::memcpy(s.buildId, buildId.data(), s.buildIdLength);
    s.buildId[s.buildIdLength] = '\0';
    s.firstNumber = FirstFreeNumber(dir);
    // Make sure the log's state exists now; the handler must not be the one to construct it.
    size_t ignored = 0;
    Log::CrashRingText(ignored);

    if (!s.installed) {
        InstallAltStack();
        struct sigaction action = {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &s.previous[i]);
        s.installed = true;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    Log::Debug("CrashReporter", Str("crash reports go to ", dirText));
    return true;
}

void CrashReporter::Uninstall() {
    CrashState& s = State();
    if (!s.installed) return;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &s.previous[i], nullptr);
    s.installed = false;
}

bool CrashReporter::IsInstalled() { return State().installed; }

std::string CrashReporter::NextReportPath() {
    const CrashState& s = State();
    char path[sizeof(s.dir) + 32];
    long number = s.firstNumber;
    // Mirror the handler: skip names that are taken by now.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++number) {
        BuildPath(s, number, path, sizeof(path));
        if (access(path, F_OK) != 0) break;
    }
    return path;
}

}  // namespace rv
