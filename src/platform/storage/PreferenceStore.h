#pragma once
// The player's key-value preferences (int32, float, string) in one SQLite database. Reads come from
// memory; every change is committed in a WAL transaction with full sync, so a crash or a kill at
// any moment leaves either the old or the new state on disk.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rv {

class PreferenceStore {
public:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };
    // ReadOnly: the folder cannot be written. The values on disk are read (from a copy, since
    // the journal cannot be replayed in place) and changes stay in memory only.
    enum class Access { ReadWrite, ReadOnly };

    // Opens the database at `path`, creating it when missing. A file that is not a healthy store
    // (not a database, failed integrity check, foreign layout) is moved aside with a log line and a
    // fresh store takes its place. Throws StorageError when no store can be opened at all.
    // `whyReadOnly` is the write problem a ReadOnly store reports.
    explicit PreferenceStore(std::string path, Access access = Access::ReadWrite,
                             std::string_view whyReadOnly = "the data folder is read-only");
    // Commits what is still pending (logged when the disk refuses).
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::string& path() const { return path_; }
    // Where a damaged file went when this store was opened; empty when nothing was moved.
    const std::string& movedAsidePath() const { return movedAsidePath_; }

    bool HasKey(std::string_view key) const;
    std::optional<ValueType> TypeOf(std::string_view key) const;
    // A missing key, or a key holding another type, reads as the fallback.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    std::vector<std::string> Keys() const;

    // Each change is committed at once unless a Batch is open. A commit the disk refuses is logged
    // and kept pending; the value stays readable and the next commit or Save retries it.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits anything pending and folds the journal into the main file. False when the disk refused.
    bool Save();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    bool readOnly() const { return access_ == Access::ReadOnly; }
    // Why changes are not reaching the disk: empty while every commit lands. Set by a commit the
    // disk refused (full, read-only, I/O), cleared by the next one that succeeds; for a read-only
    // store, and once another program has written the file behind this one's back, it stays.
    const std::string& writeProblem() const { return writeProblem_; }

    // Changes made while a batch is alive land in one transaction when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore& store_;
    };

    // For crash tests: called inside every commit transaction, with 0 after it begins, 1..n after
    // each written row and n + 1 just before it commits.
    void SetCommitProbe(std::function<void(int step)> probe) { commitProbe_ = std::move(probe); }
    // For full-disk tests: the file may not grow beyond `pages` pages (0: its current size).
    void LimitFileSize(int pages = 0);

private:
    struct Value {
        ValueType type = ValueType::Int;
        int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };

    // Empty on success, otherwise why the file is not a usable store. Throws StorageError for
    // faults that are not the file's (locked, no permission, I/O).
    std::string TryOpen();
    void OpenReadOnlyCopy();
    std::string ReadValues();
    bool ChangedByAnother();
    void Close();
    void MoveAside(const std::string& reason);
    void Put(std::string_view key, Value value);
    bool Commit();
    bool Step(sqlite3_stmt* statement, const char* what);
    sqlite3_stmt* Prepare(const char* sql);

    std::string path_;
    std::string movedAsidePath_;
    Access access_;
    std::string writeProblem_;
    bool overwritten_ = false;  // another program committed since this store last read or wrote
    long long dataVersion_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys whose disk row differs from memory
    bool clearAll_ = false;
    int batchDepth_ = 0;
    std::function<void(int)> commitProbe_;
};

}  // namespace rv
