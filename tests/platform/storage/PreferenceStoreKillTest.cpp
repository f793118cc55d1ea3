// A child process saves in a tight loop and is killed with SIGKILL, many times, at moments chosen
// by a seeded schedule. Whatever the moment, the store must open with one whole committed state:
// the last one the child reported, or the one it was committing when it died.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// Every key of generation n is derived from n, so a mix of two generations is detectable. The
// payload changes size with n so commits touch a varying number of pages.
std::string Payload(int n) { return std::string(static_cast<size_t>(2000 + (n * 7919) % 30000), static_cast<char>('a' + n % 26)); }

void SaveGeneration(PreferenceStore& store, int n) {
    PreferenceStore::Batch batch(store);
    store.SetInt("generation", n);
    store.SetFloat("half", n * 0.5f);
    store.SetString("payload", Payload(n));
    store.SetString("label", Str("gen-", n));
}

// The generation on disk, or -1 when the keys do not agree with each other.
int ReadGeneration(const PreferenceStore& store) {
    if (!store.HasKey("generation")) return 0;
    int n = store.GetInt("generation");
    bool whole = store.GetFloat("half") == n * 0.5f && store.GetString("payload") == Payload(n) &&
                 store.GetString("label") == Str("gen-", n);
    return whole ? n : -1;
}

// Runs in the child: saves generations start, start+1, ... and reports each after its commit.
// With `dieAtStep` >= 0 it kills itself from inside the commit of generation `dieInGeneration`.
[[noreturn]] void SaveForever(const std::string& path, int reportFd, int dieInGeneration, int dieAtStep) {
    Log::SetConsole(false);
    PreferenceStore store(path);
    int n = ReadGeneration(store);
    if (n < 0) _exit(3);
    for (;;) {
        ++n;
        if (n == dieInGeneration)
            store.SetCommitProbe([dieAtStep](int step) {
                if (step == dieAtStep) raise(SIGKILL);
            });
        SaveGeneration(store, n);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

struct Outcome {
    int lastReported = 0;
    int onDisk = 0;
};

// Forks a saver, lets it report `commits` generations, waits `spins` scheduler yields, kills it.
Outcome KillDuringSaves(const std::string& path, int commits, int spins, int dieInGeneration = -1, int dieAtStep = -1) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    int startGeneration;
    {
        PreferenceStore store(path);
        startGeneration = ReadGeneration(store);
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        SaveForever(path, fds[1], dieInGeneration, dieAtStep);
    }
    close(fds[1]);
    Outcome outcome;
    outcome.lastReported = startGeneration;
    int n;
    for (int seen = 0; seen < commits && read(fds[0], &n, sizeof n) == sizeof n; ++seen) outcome.lastReported = n;
    for (int i = 0; i < spins; ++i) sched_yield();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended on its own: " << status;
    // Reports written before the kill are still in the pipe.
    while (read(fds[0], &n, sizeof n) == sizeof n) outcome.lastReported = n;
    close(fds[0]);
    PreferenceStore store(path);
    EXPECT_TRUE(store.movedAsidePath().empty()) << "a kill must never damage the store";
    outcome.onDisk = ReadGeneration(store);
    return outcome;
}

class PreferenceStoreKill : public ::testing::Test {
protected:
    TempFolder folder_{"prefs-kill"};
    std::string path_ = folder_.File("prefs.sqlite");
};

TEST_F(PreferenceStoreKill, AKillAtAnyMomentLeavesTheOldOrTheNewState) {
    std::mt19937 schedule(20240607);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(Str("round ", round));
        int commits = std::uniform_int_distribution<int>(0, 12)(schedule);
        int spins = std::uniform_int_distribution<int>(0, 400)(schedule);
        Outcome o = KillDuringSaves(path_, commits, spins);
        ASSERT_GE(o.onDisk, 0) << "generations mixed on disk";
        // Every reported commit survives; at most the one in flight is added.
        EXPECT_TRUE(o.onDisk == o.lastReported || o.onDisk == o.lastReported + 1)
            << "on disk " << o.onDisk << ", last reported " << o.lastReported;
    }
}

TEST_F(PreferenceStoreKill, AKillInsideACommitLeavesThePreviousState) {
    std::mt19937 schedule(77);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(Str("round ", round));
        int start;
        {
            PreferenceStore store(path_);
            start = ReadGeneration(store);
        }
        // Steps 0..5: after begin, after each of the four rows, just before commit.
        int step = std::uniform_int_distribution<int>(0, 5)(schedule);
        int dieIn = start + 1 + std::uniform_int_distribution<int>(0, 3)(schedule);
        Outcome o = KillDuringSaves(path_, 1000, 0, dieIn, step);
        EXPECT_EQ(o.onDisk, dieIn - 1);
        EXPECT_EQ(o.lastReported, dieIn - 1);
    }
}

}  // namespace
}  // namespace rv
