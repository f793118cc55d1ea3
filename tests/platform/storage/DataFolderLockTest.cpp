/*
 * Checks that a data folder has one writing owner at a time, first on DataFolderLock alone and
 * then through StorageSystem, which opens on the same kind of folder. Each test works in a fresh
 * temp folder, and inner scopes decide when an owner lets go, so the order of the blocks is part
 * of what is tested.
 */
#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/storage/StorageError.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "support/ReadOnlyFolder.h"

namespace rv {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheSecondLearnsWho) {
    TempFolder folder("lock");
    {
        DataFolderLock first(folder.path());
        EXPECT_EQ(first.state(), DataFolderLock::State::Held);
        // Both locks live in this one process, so the second is refused even by its own process
        // and the holder it reads is this test's pid.
        DataFolderLock second(folder.path());
        EXPECT_EQ(second.state(), DataFolderLock::State::HeldByOther);
        EXPECT_EQ(second.holder(), std::to_string(::getpid()));
    }
    // Given up with its holder (a killed game gives it up too: the system drops the lock).
    DataFolderLock again(folder.path());
    EXPECT_EQ(again.state(), DataFolderLock::State::Held);
}

TEST(DataFolderLock, ASecondGameOnOneFolderCannotOpenItsStorage) {
    TempFolder folder("lock");
    StorageSystem first(folder.path());
    try {
        StorageSystem second(folder.path());
        FAIL() << "a second storage opened on a held folder";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("already running on the data folder " + folder.path()), std::string::npos)
            << e.what();
    }
}

TEST(DataFolderLock, AReadOnlyFolderIsPlayedWithoutSaving) {
    TempFolder folder("lock");
    {
        // The inner scope closes this storage before the folder turns read-only, so the 900 is
        // already saved when the later storage reads it.
        StorageSystem earlier(folder.path());
        earlier.preferences().SetInt("Cash", 900);
    }
    test::ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    // This lock is a temporary, gone at the end of the statement and before the storage below
    // opens the folder.
    EXPECT_EQ(DataFolderLock(folder.path()).state(), DataFolderLock::State::ReadOnly);
    StorageSystem storage(folder.path());
    EXPECT_TRUE(storage.preferences().readOnly());
    EXPECT_EQ(storage.preferences().GetInt("Cash"), 900);
    storage.preferences().SetInt("Cash", 1);
    EXPECT_FALSE(storage.Flush());
    EXPECT_EQ(storage.preferences().writeProblem(), "the data folder is read-only");
}

}  // namespace
}  // namespace rv
