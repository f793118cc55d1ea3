// Slot copies in a cloud folder: the newest copy wins on open, a damaged copy is passed over, and
// a write killed half-way leaves the previous copy readable.
#include "platform/services/CloudSlotFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/GameServiceError.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// A writer id becomes part of the copy's file name, as in "Autosaved.<writer>.slot", so two
// writers never share a file.
const std::string kWriterA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const std::string kWriterB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

TEST(CloudSlotFolderTest, TheNewestCopyOfAnyWriterWins) {
    TempFolder cloud("slots");
    // Two objects on one folder stand for two installs; all they have in common is the files.
    CloudSlotFolder a(cloud.path()), b(cloud.path());
    // A slot nobody has written yet opens with exists false and reads as an empty string; neither
    // call throws.
    EXPECT_FALSE(a.Open("Autosaved").exists);
    EXPECT_EQ(a.Read(a.Open("Autosaved")), "");

    GameSlotInfo first = a.Commit("Autosaved", kWriterA, "one", "from A", 1000);
    EXPECT_EQ(first.version, 1);
    // B's clock says 900, earlier than A's 1000, yet B's copy wins because version 2 beats version
    // 1. The version counts before the time stamp, so a slow clock cannot hide newer progress.
    GameSlotInfo second = b.Commit("Autosaved", kWriterB, "two", "from B", 900);
    EXPECT_EQ(second.version, 2) << "a commit goes above every copy in the folder";
    GameSlotInfo opened = a.Open("Autosaved");
    EXPECT_EQ(opened.writer, kWriterB);
    EXPECT_EQ(a.Read(opened), "from B");

    // Two writers that saw the same copy write the same version: the later save wins.
    std::filesystem::remove(second.file);
    b.Commit("Autosaved", kWriterB, "late", "B later", 5000);
    std::filesystem::remove(std::filesystem::path(cloud.path()) / ("Autosaved." + kWriterA + ".slot"));
    a.Commit("Autosaved", kWriterA, "early", "A earlier", 10);
    b.Commit("Autosaved", kWriterB, "latest", "B latest", 20);
    EXPECT_EQ(a.Read(a.Open("Autosaved")), "B latest");
}

TEST(CloudSlotFolderTest, ADamagedCopyIsPassedOverWithALogLine) {
    TempFolder cloud("slots-damaged");
    CloudSlotFolder slots(cloud.path());
    slots.Commit("Autosaved", kWriterA, "good", "good bytes", 1);
    // The returned info carries the path of the written file, which lets the test damage exactly
    // that copy.
    GameSlotInfo newer = slots.Commit("Autosaved", kWriterB, "newer", "newer bytes", 2);
    // A sync tool that copied half of B's file.
    std::string text = CloudSlotFolder::Encode(newer, "newer bytes");
    // The content comes last in the encoding, so cutting 3 characters leaves 8 of its 11 bytes,
    // the numbers expected in the log. The temporary stream closes at the end of the statement, so
    // the short file is on disk before Open runs.
    std::ofstream(newer.file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() - 3);
    LogCapture log;
    GameSlotInfo opened = slots.Open("Autosaved");
    // B's copy had the higher version, but since it cannot be used the choice falls back to A's.
    EXPECT_EQ(opened.writer, kWriterA);
    EXPECT_EQ(slots.Read(opened), "good bytes");
    EXPECT_TRUE(log.Contains("is passed over: it holds 8 bytes of 11"));

    // Appended rather than concatenated: GCC 12 warns falsely (array-bounds) on the temporaries.
    std::string noHeaderEnd(CloudSlotFolder::kMagic), headerNotJson(CloudSlotFolder::kMagic);
    // A copy is the magic, a newline, one line of JSON header, a newline and then the content. The
    // first text never ends its header line; the second ends it, but "[1," does not parse.
    noHeaderEnd.append("\n{");
    headerNotJson.append("\n[1,\nbytes");
    // Numbers the header's whole-number members cannot hold (found by fuzzing: converting 2e94 to an
    // integer is undefined behaviour).
    auto header = [](const std::string& members) {
        // The content is "hello", 5 bytes long, so a size of 5 agrees with it.
        std::string copy(CloudSlotFolder::kMagic);
        copy.append("\n{\"writer\": \"0123456789abcdef0123456789abcdef\", \"description\": \"d\", ");
        copy.append(members).append(", \"checksum\": \"0\"}\nhello");
        return copy;
    };
    // The checksum case swaps the last content byte for X and keeps the length, so a check of the
    // size alone would not notice it.
    const std::pair<const char*, std::string> bad[] = {
        {"not a copy", "hello"},
        {"huge time stamp", header("\"version\": 2, \"savedAtMs\": 2e94, \"size\": 5")},
        {"fractional version", header("\"version\": 1.5, \"savedAtMs\": 1, \"size\": 5")},
        {"negative size", header("\"version\": 2, \"savedAtMs\": 1, \"size\": -5")},
        {"no header end", noHeaderEnd},
        {"bad checksum", CloudSlotFolder::Encode(newer, "newer bytes").replace(text.size() - 1, 1, "X")},
        {"header not json", headerNotJson},
    };
    for (const auto& [name, damaged] : bad) {
        SCOPED_TRACE(name);
        std::string why;
        // Decode has to return false instead of throwing, and always say why. The copy's info is
        // not wanted here, so null is passed for it.
        EXPECT_FALSE(CloudSlotFolder::Decode(damaged, nullptr, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(CloudSlotFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
    TempFolder cloud("slots-names");
    CloudSlotFolder slots(cloud.path());
    // The dot separates slot, writer and ending in the file name, so "a.b" is refused along with
    // the names that contain a slash.
    for (const char* name : {"", "../up", "a/b", "a.b", "with space"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CloudSlotFolder::ValidName(name));
        EXPECT_THROW(slots.Commit(name, kWriterA, "d", "x", 1), GameServiceError);
    }
    // The writer id goes into the file name as well and gets the same strictness.
    EXPECT_THROW(slots.Commit("Autosaved", "../evil", "d", "x", 1), GameServiceError);
    // The constructor does not create a missing folder; it throws.
    EXPECT_THROW(CloudSlotFolder(cloud.File("missing")), GameServiceError);
}

TEST(CloudSlotFolderTest, AWriteKilledHalfWayLeavesThePreviousCopyReadable) {
    TempFolder cloud("slots-kill");
    {
        CloudSlotFolder slots(cloud.path());
        slots.Commit("Autosaved", kWriterA, "before", "the previous progress", 1);
    }
    // The write runs in a child process because SIGKILL cannot be caught and allows no cleanup,
    // much like a power cut, while the parent lives on to inspect the folder.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CloudSlotFolder slots(cloud.path());
        // Half of the new copy is on disk when the machine stops.
        slots.onWriting = [](size_t written, size_t total) {
            // The callback receives the bytes written so far and the total. The kill comes at the
            // first report short of the total, so the write is never completed.
            if (written < total) ::kill(::getpid(), SIGKILL);
        };
        slots.Commit("Autosaved", kWriterA, "after", std::string(4096, 'n'), 2);
        // Reached only if no partial write was reported. _exit skips the exit handlers inherited
        // from the test process, and the normal exit then fails the WIFSIGNALED check in the
        // parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut off";

    CloudSlotFolder slots(cloud.path());
    GameSlotInfo opened = slots.Open("Autosaved");
    ASSERT_TRUE(opened.exists);
    EXPECT_EQ(slots.Read(opened), "the previous progress");
    size_t leftovers = 0;
    // Each comparison adds 1 for a name containing ".tmp-" and 0 for any other.
    for (const auto& entry : std::filesystem::directory_iterator(cloud.path()))
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(leftovers, 1u) << "the cut-off write leaves its temporary file";
    // The next write of that install clears it away.
    slots.Commit("Autosaved", kWriterA, "again", "new progress", 3);
    // The commit above used the same writer id as the killed one, which is what entitles it to
    // remove that leftover.
    EXPECT_EQ(slots.Read(slots.Open("Autosaved")), "new progress");
    leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cloud.path()))
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(leftovers, 0u);
}

}  // namespace
}  // namespace rv
