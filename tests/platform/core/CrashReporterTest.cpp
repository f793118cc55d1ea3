/*
 * Crashes child processes on purpose and checks that each fatal signal leaves a numbered text
 * report while the process still ends as it would have without the reporter. The body given to
 * EXPECT_EXIT runs in a child; the parent checks how the child ended, matches its stderr against a
 * pattern, then reads the report from a temporary folder both can reach. In the child the order
 * matters: set the signal actions first, then install, then log, then crash. The last two tests
 * install in the test process itself, so there the handlers have to be put back or never taken.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/CrashReporter.h"
#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// A file that cannot be opened gives an empty string, so a missing report shows up as a failed
// text search in the caller, not as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reporter hands a signal on to whoever had it before; a sanitizer build has its own
// handlers there, so the children of these tests start from the default actions.
// Every crashing child first turns off core files and starts from the default actions.
void PrepareCrashingChild() {
    // Both the soft and the hard limit drop to zero. An unprivileged process cannot raise a hard
    // limit again, so this belongs in a child and not in the test process.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // The loop variable hides the function of the same name, which is why the call needs the
    // leading ::.
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) ::signal(signal, SIG_DFL);
}

// Runs in the forked child: no core file, a few log lines, then the fatal signal.
void InstallLogAndRaise(const std::string& dir, int signal) {
    // Has to run before Install. Resetting the actions afterwards would throw out the handlers
    // Install has just put in place.
    PrepareCrashingChild();
    Log::SetConsole(false);
    // Exit code 3 keeps a failed install apart from a crash: the parent expects death by signal,
    // so a normal exit fails the test.
    if (!CrashReporter::Install(dir, "build-1234-test")) _exit(3);
    Log::Info("CrashProbe", "loading the level");
    Log::Warning("CrashProbe", "last words before the crash");
    raise(signal);
}

// One fatal signal and its spelled-out name, which serves both as the text expected in the report
// and as the suffix of the test name.
struct SignalCase {
    int signal;
    const char* name;
};

class CrashSignalDeathTest : public testing::TestWithParam<SignalCase> {};

// Runs once for each signal in the table below. The exit check proves the signal was passed on
// after the report was written; the file checks prove what the report holds.
TEST_P(CrashSignalDeathTest, WritesAReportThenDiesOfTheSameSignal) {
    const SignalCase c = GetParam();
    // Created in the parent, so the folder outlives the child and its report can still be read
    // here.
    TempFolder folder("crash");
    std::string dir = folder.File("user data");  // made by Install; the space must survive too
    EXPECT_EXIT(InstallLogAndRaise(dir, c.signal), testing::KilledBySignal(c.signal),
                "crash report written to .*/crash-1\\.txt");
    // The folder starts out without reports, so the first one gets number 1.
    std::string report = ReadFile(dir + "/crash-1.txt");
    // On Linux the SIGSEGV case looks for "signal: SIGSEGV (11)".
    EXPECT_NE(report.find(std::string("signal: ") + c.name + " (" + std::to_string(c.signal) + ")"), std::string::npos)
        << report;
    EXPECT_NE(report.find("build: build-1234-test"), std::string::npos) << report;
    // One search string spans both lines, so they must stand next to each other and in the order
    // they were logged.
    EXPECT_NE(report.find("[CrashProbe] loading the level\n[CrashProbe] last words before the crash\n"),
              std::string::npos)
        << report;
}

// The lambda turns the signal name into the test's suffix, so a failure names its signal instead
// of an index. Such suffixes must be unique and may hold no spaces.
INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashSignalDeathTest,
                         testing::Values(SignalCase{SIGSEGV, "SIGSEGV"}, SignalCase{SIGABRT, "SIGABRT"},
                                         SignalCase{SIGFPE, "SIGFPE"}, SignalCase{SIGILL, "SIGILL"},
                                         SignalCase{SIGBUS, "SIGBUS"}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// Recurses until the stack runs out; the volatile buffer keeps every frame real.
int Overflow(int depth) {
    // At a kilobyte or more per call, an 8 MiB stack is gone after about 8,000 calls at the most.
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    // Depth counts up from 0 and does not meet -1 before the stack ends. Because the value is
    // volatile, the compiler cannot conclude that the recursion has no exit.
    static volatile int never = -1;
    if (depth == never) return frame[0];
    // Adding frame[0] after the call leaves work to do on return, so the call cannot become a jump
    // that reuses the same frame.
    return Overflow(depth + 1) + frame[0];
}

// Here the hardware raises the signal, not raise(). Both cases must end in SIGSEGV, and the case's
// own name is logged just before the fault so that the report can be tied to it.
TEST(CrashReporterDeathTest, RealFaultsAreReportedToo) {
    struct Case {
        const char* what;
        void (*fault)();
    };
    const Case cases[] = {
        // A page with no access rights: a real fault the sanitizers do not object to first.
        {"write to a locked page", [] {
             void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             // Without the page there is nothing to fault on; exit code 4 then fails the check for
             // death by signal.
             if (page == MAP_FAILED) _exit(4);
             *static_cast<volatile int*>(page) = 1;
         }},
        // Needs the alternate signal stack: the normal one is used up.
        {"stack overflow", [] { Overflow(0); }},
    };
    for (const Case& c : cases) {
        TempFolder folder("crash");
        auto crash = [&] {
            PrepareCrashingChild();
            Log::SetConsole(false);
            CrashReporter::Install(folder.path(), "real");
            Log::Info("CrashProbe", c.what);
            c.fault();
        };
        EXPECT_EXIT(crash(), testing::KilledBySignal(SIGSEGV), "crash report written to") << c.what;
        std::string report = ReadFile(folder.File("crash-1.txt"));
        EXPECT_NE(report.find("signal: SIGSEGV"), std::string::npos) << c.what;
        EXPECT_NE(report.find(std::string("[CrashProbe] ") + c.what), std::string::npos) << c.what;
    }
}

// A handler that was there first (a sanitizer's, a debugger's) still sees the crash after the
// report is written, with the real fault's context for a hardware fault.
void PreviousHandler(int, siginfo_t* info, void*) {
    // The kernel sets a positive si_code for a fault it detected itself, while a signal sent by
    // raise() carries zero or a negative one. The two texts let the parent see which kind reached
    // this handler.
    const char* text = info && info->si_code > 0 ? "previous handler saw the fault\n" : "previous handler saw the signal\n";
    // write() may be called from a signal handler, which stdio may not. The result is stored just
    // to quiet the unused-result warning.
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
    // Leaves at once with a code that neither a default signal action nor a normal end would give,
    // so 42 proves this handler ran.
    _exit(42);
}

TEST(CrashReporterDeathTest, HandsTheCrashOnToTheHandlerThatWasThereBefore) {
    struct Case {
        const char* what;
        void (*crash)();
        const char* expected;
    };
    const Case cases[] = {
        {"a real fault", [] {
             void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             if (page == MAP_FAILED) _exit(4);
             *static_cast<volatile int*>(page) = 1;
         }, "previous handler saw the fault"},
        {"a raised signal", [] { raise(SIGSEGV); }, "previous handler saw the signal"},
    };
    for (const Case& c : cases) {
        TempFolder folder("crash");
        auto crash = [&] {
            PrepareCrashingChild();
            // Goes between the reset and Install: earlier, PrepareCrashingChild would wipe it out;
            // later, it would replace the reporter instead of standing behind it.
            struct sigaction previous = {};
            previous.sa_sigaction = PreviousHandler;
            // SA_SIGINFO selects the three-argument form of handler; without it the siginfo
            // pointer the handler reads would not be passed.
            previous.sa_flags = SA_SIGINFO;
            sigemptyset(&previous.sa_mask);
            sigaction(SIGSEGV, &previous, nullptr);
            Log::SetConsole(false);
            CrashReporter::Install(folder.path(), "chained");
            c.crash();
        };
        // The (.|\n)* part lets other lines stand between the two texts, but the report message
        // must come before the old handler's output.
        EXPECT_EXIT(crash(), testing::ExitedWithCode(42), std::string("crash report written to(.|\n)*") + c.expected)
            << c.what;
        EXPECT_TRUE(std::filesystem::exists(folder.File("crash-1.txt"))) << c.what;
    }
}

TEST(CrashReporterDeathTest, NeverOverwritesAnEarlierReport) {
    TempFolder folder("crash");
    // Numbers 1 and 2 are free, yet the next report must be 4: numbering goes on from the highest
    // one present and does not fill gaps. The name with x holds no number and must not upset the
    // count.
    std::ofstream(folder.File("crash-3.txt")) << "older report";
    std::ofstream(folder.File("crash-x.txt")) << "not a report";
    EXPECT_EXIT(InstallLogAndRaise(folder.path(), SIGSEGV), testing::KilledBySignal(SIGSEGV), "crash-4\\.txt");
    EXPECT_EQ(ReadFile(folder.File("crash-3.txt")), "older report");
    EXPECT_NE(ReadFile(folder.File("crash-4.txt")).find("signal: SIGSEGV"), std::string::npos);
}

TEST(CrashReporterDeathTest, ANameTakenAfterInstallIsSteppedOver) {
    TempFolder folder("crash");
    auto installThenTakeTheName = [&] {
        PrepareCrashingChild();
        Log::SetConsole(false);
        CrashReporter::Install(folder.path(), "b");
        // Install has already run, so the reporter has to find this collision while handling the
        // crash. The temporary stream closes at the end of the statement, which puts the text on
        // disk before the signal.
        std::ofstream(folder.File("crash-1.txt")) << "another run";
        raise(SIGABRT);
    };
    EXPECT_EXIT(installThenTakeTheName(), testing::KilledBySignal(SIGABRT), "crash-2\\.txt");
    EXPECT_EQ(ReadFile(folder.File("crash-1.txt")), "another run");
}

TEST(CrashReporterDeathTest, AnUnwritableFolderSendsTheReportToStderr) {
    TempFolder folder("crash");
    // Does not exist yet. Install creates it and the child then deletes it, so the folder was
    // usable at install time and fails at the time of the crash.
    std::string dir = folder.File("gone");
    auto installRemoveAndRaise = [&] {
        PrepareCrashingChild();
        Log::SetConsole(false);
        CrashReporter::Install(dir, "b-77");
        Log::Info("CrashProbe", "folder vanished");
        std::filesystem::remove_all(dir);
        raise(SIGSEGV);
    };
    // With no file to write, stderr must carry the failure message, then the build name, then the
    // recent log lines, in that order.
    EXPECT_EXIT(installRemoveAndRaise(), testing::KilledBySignal(SIGSEGV),
                "could not write a crash report into .*gone\n(.|\n)*build: b-77(.|\n)*\\[CrashProbe\\] folder vanished");
}

TEST(CrashReporter, InstallAndUninstallSwapTheHandlers) {
    TempFolder folder("crash");
    struct sigaction before = {};
    // A null new action makes sigaction a pure query, so nothing changes here.
    sigaction(SIGSEGV, nullptr, &before);
    ASSERT_TRUE(CrashReporter::Install(folder.path(), "b"));
    EXPECT_TRUE(CrashReporter::IsInstalled());
    struct sigaction during = {};
    sigaction(SIGSEGV, nullptr, &during);
    // Compared as plain addresses: before and after must match, and the handler during the install
    // must differ from them.
    EXPECT_NE(reinterpret_cast<void*>(during.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    EXPECT_EQ(CrashReporter::NextReportPath(), folder.path() + "/crash-1.txt");
    // The path is worked out from what the folder holds at the time of the call, so taking number
    // 1 moves the answer to 2.
    std::ofstream(folder.File("crash-1.txt")) << "taken";
    EXPECT_EQ(CrashReporter::NextReportPath(), folder.path() + "/crash-2.txt");

    // Needed for the rest of the test run as well, since signal handlers belong to the whole
    // process.
    CrashReporter::Uninstall();
    EXPECT_FALSE(CrashReporter::IsInstalled());
    struct sigaction after = {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
}

TEST(CrashReporter, RefusesAFolderItCannotUse) {
    TempFolder folder("crash");
    std::ofstream(folder.File("plain-file")) << "x";
    // Must exist before Install, or the refusal message would go by unseen.
    LogCapture capture;
    EXPECT_FALSE(CrashReporter::Install(folder.File("plain-file"), "b"));
    EXPECT_FALSE(CrashReporter::IsInstalled());
    EXPECT_TRUE(capture.Contains("[CrashReporter] cannot use folder"));
}

}  // namespace
}  // namespace rv
