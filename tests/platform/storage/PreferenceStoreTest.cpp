#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating leaves no tail of the old content behind shorter bytes. The stream closes on return,
// so the data is written out before a store opens the file.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Declared before path_, whose initialiser uses it.
    TempFolder folder_{"prefs"};
    std::string path_ = folder_.File("prefs.sqlite");
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    // The explicit length of 11 keeps the embedded zero byte; without it the string would end
    // after "a". The last two bytes are not valid UTF-8, so the text must come back byte for byte.
    const std::string awkward("a\0b,]//\r\n\xff\xfe", 11);
    {
        PreferenceStore store(path_);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        // This lies below the smallest normal float, about 1.18e-38, so the exact comparison later
        // fails if subnormal values are flushed to zero.
        store.SetFloat("tiny", 1.0e-38f);
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a REAL into NULL, so this value is a special case for
        // storage. It is checked with isnan because NaN never equals itself.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("awkward", awkward);
        store.SetString("", "empty key");
        // The quote and semicolons must be kept as part of the key and not be read as SQL.
        store.SetString("it's; DROP TABLE prefs; --", "quoted");
    }
    PreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetFloat("tiny"), 1.0e-38f);
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(std::isinf(store.GetFloat("inf")));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("awkward"), awkward);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("it's; DROP TABLE prefs; --"), "quoted");
    EXPECT_EQ(store.TypeOf("third"), PreferenceStore::ValueType::Float);
    EXPECT_TRUE(store.movedAsidePath().empty());
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheFallback) {
    PreferenceStore store(path_);
    store.SetInt("count", 4);
    store.SetString("name", "Guest");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    EXPECT_EQ(store.GetFloat("count", 2.5f), 2.5f);  // an int is not read as a float
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.TypeOf("absent"), std::nullopt);
    // Writing another type under a key replaces it.
    store.SetFloat("count", 0.5f);
    EXPECT_EQ(store.GetFloat("count"), 0.5f);
    // The float took the place of the int, so the key no longer answers as an int and the fallback
    // comes back.
    EXPECT_EQ(store.GetInt("count", -3), -3);
}

TEST_F(PreferenceStoreTest, DeletesAreDurable) {
    {
        PreferenceStore store(path_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting an absent key does nothing and is no error.
        store.DeleteKey("never there");
    }
    {
        PreferenceStore store(path_);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        store.DeleteAll();
        // Written after DeleteAll in the same session, so the wipe must not take this later key
        // with it.
        store.SetInt("d", 4);
    }
    PreferenceStore store(path_);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"d"}));
}

TEST_F(PreferenceStoreTest, ABatchLandsInOneTransaction) {
    PreferenceStore store(path_);
    store.SetInt("before", 1);
    {
        PreferenceStore::Batch batch(store);
        store.SetInt("x", 10);
        {
            // The end of a nested batch must not commit. Only the outermost one does, which is why
            // the reader below does not see y although the inner scope has already closed.
            PreferenceStore::Batch inner(store);
            store.SetString("y", "twenty");
        }
        // Nothing of the batch is on disk yet: another reader sees only the earlier state.
        PreferenceStore reader(path_);
        EXPECT_TRUE(reader.HasKey("before"));
        EXPECT_FALSE(reader.HasKey("x"));
        EXPECT_FALSE(reader.HasKey("y"));
        EXPECT_TRUE(store.hasPendingChanges());
    }
    EXPECT_FALSE(store.hasPendingChanges());
    PreferenceStore reader(path_);
    EXPECT_EQ(reader.GetInt("x"), 10);
    EXPECT_EQ(reader.GetString("y"), "twenty");
}

TEST_F(PreferenceStoreTest, SaveFoldsTheJournalIntoTheMainFile) {
    PreferenceStore store(path_);
    for (int i = 0; i < 50; ++i) store.SetInt(Str("k", i), i);
    // In write-ahead mode commits go to the -wal file first, so it has content before Save.
    EXPECT_GT(fs::file_size(path_ + "-wal"), 0u);
    EXPECT_TRUE(store.Save());
    // An ordinary checkpoint copies the pages but leaves the journal at its length. A size of 0
    // shows that Save also truncates it.
    EXPECT_EQ(fs::file_size(path_ + "-wal"), 0u);
    PreferenceStore reader(path_);
    EXPECT_EQ(reader.GetInt("k49"), 49);
}

// Each case damages a good store in its own way; opening must move the file aside, say so in the
// log, and start empty and usable.
struct Damage {
    const char* name;
    // A plain function pointer, so the entries in the table must be lambdas without captures.
    void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"not a database", [](const std::string& p) { WriteBytes(p, std::string(4096, 'x')); }},
    {"garbage after a valid header",
     [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         // The first 100 bytes are the SQLite file header. Leaving them intact means the damage
         // has to be detected further inside the file.
         for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
         WriteBytes(p, bytes);
     }},
    {"truncated",
     [](const std::string& p) {
         // The header survives in the first third, but pages that the database refers to are gone.
         std::string bytes = ReadBytes(p);
         WriteBytes(p, bytes.substr(0, bytes.size() / 3));
     }},
    {"a database of some other program",
     [](const std::string& p) {
         // The old file has to go first, or sqlite3_open would add the table to the existing
         // store. The result is a sound SQLite database, so it must be rejected for its content
         // and not for broken pages.
         fs::remove(p);
         fs::remove(p + "-wal");
         fs::remove(p + "-shm");
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE other (x); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(PreferenceStoreTest, ADamagedStoreIsMovedAsideWithALogLine) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Each case starts in an empty folder, so the name ending in .corrupt-1 is free again.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        {
            PreferenceStore store(path_);
            // Enough rows to spread over several pages.
            for (int i = 0; i < 400; ++i) store.SetString(Str("key", i), std::string(100, static_cast<char>('a' + i % 26)));
            // Folds the journal into the main file, the one that is damaged next, and the end of
            // the scope closes the store before its bytes change.
            store.Save();
        }
        damage.apply(path_);
        // Taken before the store opens, because opening moves this file away.
        std::string damagedBytes = ReadBytes(path_);

        LogCapture log;
        PreferenceStore store(path_);
        EXPECT_EQ(store.movedAsidePath(), path_ + ".corrupt-1");
        EXPECT_EQ(log.Count("[PreferenceStore] The preference store " + path_ + " is damaged"), 1);
        EXPECT_TRUE(log.Contains("moved it aside to " + path_ + ".corrupt-1"));
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(ReadBytes(path_ + ".corrupt-1") == damagedBytes) << "the damaged file is kept for inspection";
        EXPECT_TRUE(store.Keys().empty());
        store.SetInt("fresh", 1);
        PreferenceStore reader(path_);
        EXPECT_EQ(reader.GetInt("fresh"), 1);
        // A second opening finds the replacement in order and moves nothing.
        EXPECT_TRUE(reader.movedAsidePath().empty());
    }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileGetsTheNextFreeName) {
    WriteBytes(path_, "junk");
    { PreferenceStore store(path_); }
    WriteBytes(path_, "more junk");
    PreferenceStore store(path_);
    // The first opening already used .corrupt-1, so the next number is taken and the earlier copy
    // keeps its bytes.
    EXPECT_EQ(store.movedAsidePath(), path_ + ".corrupt-2");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "junk");
}

TEST_F(PreferenceStoreTest, AFolderThatIsNotThereIsAnErrorNotDamage) {
    std::string nowhere = folder_.File("missing/folder/prefs.sqlite");
    // The store does not create missing parent folders. It throws, and since there is no file to
    // set aside, no .corrupt-1 may appear.
    EXPECT_THROW(PreferenceStore store(nowhere), StorageError);
    EXPECT_FALSE(fs::exists(nowhere + ".corrupt-1"));
}

// A full disk: the change stays readable and pending, the store says why, and once there is room
// again the next save writes it.
TEST_F(PreferenceStoreTest, AFullDiskKeepsChangesAndRetriesThem) {
    PreferenceStore store(path_);
    store.SetString("small", "x");
    store.LimitFileSize();
    store.SetString("Save", std::string(64 * 1024, 'p'));
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_NE(store.writeProblem().find("full"), std::string::npos) << store.writeProblem();
    EXPECT_EQ(store.GetString("Save").size(), 64u * 1024u);
    EXPECT_FALSE(store.Save());

    store.LimitFileSize(1 << 20);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(store.writeProblem(), "");
    PreferenceStore reader(path_);
    EXPECT_EQ(reader.GetString("Save").size(), 64u * 1024u);
}

// Two stores on one file (two games on one folder): once one has written, the other refuses to
// write its older copy over it, and says so.
TEST_F(PreferenceStoreTest, AStoreNeverWritesOverWhatAnotherWroteSinceItOpened) {
    PreferenceStore first(path_);
    first.SetInt("UnlockedMissions", 1);
    PreferenceStore second(path_);
    first.SetInt("UnlockedMissions", 4);  // the first game completes mission 3
    second.SetInt("UnlockedMissions", 1);  // the second saves its older state later
    EXPECT_TRUE(second.hasPendingChanges());
    EXPECT_NE(second.writeProblem().find("another copy of the game"), std::string::npos);
    EXPECT_FALSE(second.Save());
    PreferenceStore reader(path_);
    EXPECT_EQ(reader.GetInt("UnlockedMissions"), 4);
    // The first store's own writes go on: it has seen everything on disk.
    first.SetInt("Cash", 900);
    EXPECT_FALSE(first.hasPendingChanges());
}

// A row whose type mark disagrees with its value is read as the value it holds, not dropped (so a
// later write of another key cannot lose it).
TEST_F(PreferenceStoreTest, ARowWithAWrongTypeMarkKeepsItsValue) {
    { PreferenceStore create(path_); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Save', 1, 'Cash 5'), ('n', 3, 7), ('big', 1, 9999999999)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PreferenceStore store(path_);
    EXPECT_EQ(store.GetString("Save"), "Cash 5");
    EXPECT_EQ(store.GetInt("n"), 7);
    EXPECT_EQ(store.GetString("big"), "9999999999");
}

// A read-only folder: the values are read (the journal's too), changes stay in memory, and the
// file is never touched.
TEST_F(PreferenceStoreTest, ReadOnlyAccessReadsEverythingAndWritesNothing) {
    PreferenceStore writer(path_);
    writer.SetInt("a", 1);
    writer.SetString("b", "in the journal");  // not yet folded into the main file
    std::string before = ReadBytes(path_) + ReadBytes(path_ + "-wal");

    PreferenceStore store(path_, PreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "in the journal");
    EXPECT_EQ(store.writeProblem(), "the data folder is read-only");
    store.SetInt("a", 2);
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(path_) + ReadBytes(path_ + "-wal"), before);

    // No file at all: an empty store.
    PreferenceStore empty(folder_.File("none.sqlite"), PreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(empty.Keys().empty());
    EXPECT_FALSE(fs::exists(folder_.File("none.sqlite")));
}

}  // namespace
}  // namespace rv
