/*
 * Keeps preferences in memory and mirrors them to one SQLite table. Opening checks the file and
 * loads all rows, so getters never touch the disk. Setters change the memory, mark the key as
 * dirty and call Commit, which writes the dirty keys in one transaction unless a Batch is open.
 * Failed changes stay pending for the next attempt. A damaged or foreign file is moved aside and
 * replaced, while other faults throw, and a read-only folder is served from a temporary copy. Once
 * another connection is seen to have written the file, this store stops saving for good.
 */
#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/StorageError.h"

namespace rv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kClass = "PreferenceStore";
// Written as user_version when the table is created and compared on each open. Raising it without
// adding a migration makes existing files count as unknown, and they are moved aside.
constexpr int kLayoutVersion = 1;

// Result codes that say the file itself is bad, as opposed to the disk, the permissions or another
// process holding it. Only these justify moving the file aside.
bool IsDamage(int code) {
    // Extended codes keep the primary code in the low byte: 267, a kind of SQLITE_CORRUPT, masks
    // to 11.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Finalizes on every way out of a scope, exceptions included. A null handle is fine, so a failed
// prepare needs no special care.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

// --- opening ------------------------------------------------------------------------------------

PreferenceStore::PreferenceStore(std::string path, Access access, std::string_view whyReadOnly)
    : path_(std::move(path)), access_(access) {
    // No connection remains after this branch: the values live in memory and changes to them stay
    // pending.
    if (access_ == Access::ReadOnly) {
        OpenReadOnlyCopy();
        writeProblem_ = whyReadOnly;
        return;
    }
    std::string damage = TryOpen();
    if (damage.empty()) return;
    // The connection must be gone before the rename, or it would go on using the file under its
    // new name.
    Close();
    MoveAside(damage);
    // One retry on a path that is now free. Damage reported again means a fresh file does not work
    // either, so it throws instead of looping.
    damage = TryOpen();
    if (!damage.empty()) {
        Close();
        throw StorageError("cannot create a fresh preference store at " + path_ + ": " + damage);
    }
}

PreferenceStore::~PreferenceStore() {
    // Commit does nothing while a batch is open, so the depth is cleared to let the last pending
    // changes through.
    batchDepth_ = 0;
    if (readOnly() && hasPendingChanges())
        Log::Warning(kClass, Str("Closing ", path_, " read-only: the changes of this run were not saved."));
    else if (db_ && hasPendingChanges() && !Commit())
        Log::Error(kClass, Str("Closing ", path_, " with changes the disk refused (", writeProblem_, "); they are lost."));
    Close();
}

// Statements are finalized before their connection. The pointers are cleared so that a second
// call, as after a failed open, does no harm.
void PreferenceStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns an empty text on success or a description of the damage, in which case the caller closes
// the connection. Faults that moving the file cannot cure, such as a lock or a missing permission,
// are thrown.
std::string PreferenceStore::TryOpen() {
    // A first attempt may have read some rows before it met damage; they must not leak into the
    // fresh store.
    values_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It carries the message,
        // and it is closed before the throw because a throwing constructor runs no destructor.
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (IsDamage(rc)) return why;
        Close();
        throw StorageError("cannot open the preference store " + path_ + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 milliseconds for another connection's lock before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);

    // Runs one statement; returns the damage text, throws for faults that are not the file's.
    auto run = [this](const char* sql, std::string* firstColumn) -> std::string {
        // The message below is built while this statement is still alive, and the first column is
        // taken from the first row only. The remaining rows are stepped through so the statement
        // runs to its end.
        Statement s;
        int code = sqlite3_prepare_v2(db_, sql, -1, &s.handle, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(s.handle);
            if (code == SQLITE_ROW && firstColumn) {
                const unsigned char* text = sqlite3_column_text(s.handle, 0);
                *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
            }
            while (code == SQLITE_ROW) code = sqlite3_step(s.handle);
        }
        if (code == SQLITE_DONE || code == SQLITE_OK) return "";
        std::string why = Str(sql, ": ", sqlite3_errmsg(db_));
        if (IsDamage(code)) return why;
        throw StorageError("cannot use the preference store " + path_ + ": " + why);
    };

    std::string integrity;
    if (std::string d = run("PRAGMA integrity_check", &integrity); !d.empty()) return d;
    // Problems come back as ordinary rows, not as an error code, so the text has to be compared. A
    // sound file gives the single row ok.
    if (integrity != "ok") return "integrity check: " + integrity;

    std::string layout;
    if (std::string d = run("PRAGMA user_version", &layout); !d.empty()) return d;
    if (layout == "0") {
        // A new file, or one some other program made: it may hold only our table, or nothing.
        std::string tables;
        // With no tables group_concat yields NULL, which run turns into an empty text. Any table
        // at all marks the file as foreign, and it is moved aside rather than written to.
        if (std::string d = run("SELECT group_concat(name) FROM sqlite_schema WHERE type='table'", &tables); !d.empty())
            return d;
        if (!tables.empty()) return "not a preference store (holds tables " + tables + ")";
        // Table and layout mark in one transaction: a kill in between must not leave a file that
        // looks foreign on the next start.
        std::string create = Str("BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);",
                                 " PRAGMA user_version=", kLayoutVersion, "; COMMIT;");
        if (int code = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) {
            std::string why = Str("creating the table: ", sqlite3_errmsg(db_));
            if (IsDamage(code)) return why;
            throw StorageError("cannot use the preference store " + path_ + ": " + why);
        }
    } else if (layout != std::to_string(kLayoutVersion)) {
        // Treated like damage: a file marked 2 is kept under another name, since its rows may not
        // mean what this code expects.
        return "unknown store layout " + layout;
    }

    // Only a file known to be ours is switched to write-ahead logging; a foreign one stays untouched.
    std::string mode;
    if (std::string d = run("PRAGMA journal_mode=WAL", &mode); !d.empty()) return d;
    if (mode != "wal") throw StorageError("the preference store " + path_ + " refuses write-ahead logging (" + mode + ")");
    // Under write-ahead logging this syncs the journal at each commit, so a committed change
    // survives a power loss.
    if (std::string d = run("PRAGMA synchronous=FULL", nullptr); !d.empty()) return d;

    if (std::string d = ReadValues(); !d.empty()) return d;
    // Zero stands for no version known, which makes the next call store the number without
    // reporting a change.
    dataVersion_ = 0;
    ChangedByAnother();  // records the version this store starts from
    upsert_ = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    return "";
}

std::string PreferenceStore::ReadValues() {
    Statement rows;
    // Any failure to prepare counts as damage, whatever its code: a file with the right layout
    // mark but no prefs table gives a plain SQLITE_ERROR, which IsDamage would not match.
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows.handle, nullptr) != SQLITE_OK)
        return Str("reading the values: ", sqlite3_errmsg(db_));
    int code;
    while ((code = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_blob(rows.handle, 0));
        // Built from pointer and length, so keys with embedded zero bytes survive. The pointer is
        // null for an empty key, hence the fallback.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(rows.handle, 0)));
        int type = sqlite3_column_int(rows.handle, 1);
        int storage = sqlite3_column_type(rows.handle, 2);
        // The stored value itself decides how it is read: a row whose type mark disagrees with
        // it (written by another program, or damaged) keeps its value instead of being dropped,
        // and is written back with the right mark by the next change to it.
        Value v;
        if (storage == SQLITE_INTEGER) {
            sqlite3_int64 n = sqlite3_column_int64(rows.handle, 2);
            // Integers outside 32 bits are kept as text instead of being cut: 2147483648 becomes
            // the string "2147483648", which GetInt answers with its fallback.
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                v.type = ValueType::Int;
                v.i = static_cast<int32_t>(n);
            } else {
                v.type = ValueType::String;
                v.s = std::to_string(n);
            }
        } else if (storage == SQLITE_FLOAT || (storage == SQLITE_NULL && type == static_cast<int>(ValueType::Float))) {
            // SQLite keeps NaN as NULL.
            v.type = ValueType::Float;
            v.f = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(rows.handle, 2));
        } else if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
            v.type = ValueType::String;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(rows.handle, 2));
            v.s.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(rows.handle, 2)));
        } else {
            // Reached for NULL in a row not marked as Float; a marked one was read as NaN above.
            Log::Warning(kClass, Str("Ignoring the empty value of key ", key, " in ", path_));
            continue;
        }
        if (static_cast<int>(v.type) != type)
            Log::Warning(kClass, Str("The value of key ", key, " in ", path_, " is marked as type ", type,
                                     " but holds another; it is read as what it holds."));
        values_[key] = std::move(v);
    }
    if (code != SQLITE_DONE) {
        if (IsDamage(code)) return Str("reading the values: ", sqlite3_errmsg(db_));
        throw StorageError("cannot read the preference store " + path_ + ": " + sqlite3_errmsg(db_));
    }

    return "";
}

// The caller owns the statement; the two made by TryOpen are released in Close.
sqlite3_stmt* PreferenceStore::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
        throw StorageError(Str("cannot prepare '", sql, "' on ", path_, ": ", sqlite3_errmsg(db_)));
    return s;
}

void PreferenceStore::OpenReadOnlyCopy() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        Log::Warning(kClass, Str("No preference store at ", path_, " and the folder is read-only: starting from defaults."));
        return;
    }
    // SQLite replays the journal only into a file it can write: read a private copy instead.
    static int copies = 0;
    // Process id and counter together keep the folders of parallel processes and of several stores
    // in one process apart.
    fs::path folder = fs::temp_directory_path(ec) / Str("ravozi-readonly-", ::getpid(), "-", copies++);
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    std::string copy = (folder / "prefs.sqlite").string();
    fs::copy_file(path_, copy, ec);
    // Recently committed rows may exist only in the journal, so copying the main file alone could
    // load older values.
    if (!ec && fs::exists(path_ + "-wal")) fs::copy_file(path_ + "-wal", copy + "-wal", ec);
    std::string damage = ec ? "cannot copy it: " + ec.message() : "";
    if (damage.empty()) {
        // Opened for writing so the journal can be replayed into the copy. Without the create flag
        // a missing copy is an error, not an empty store.
        int rc = sqlite3_open_v2(copy.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            // An exception must not escape here: the temporary folder still has to be removed, and
            // the run goes on with defaults.
            try {
                damage = ReadValues();
            } catch (const StorageError& e) {
                damage = e.what();
            }
        } else {
            damage = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        }
    }
    Close();
    fs::remove_all(folder, ec);
    if (!damage.empty()) {
        // Rows read before the fault are dropped, so the game starts from defaults and not from a
        // partial set.
        values_.clear();
        Log::Error(kClass, Str("The preference store ", path_, " cannot be read (", damage, "); the folder is read-only, so it stays as it is and the game starts from defaults."));
        return;
    }
    Log::Warning(kClass, Str("The data folder of ", path_, " is read-only: the game plays, but nothing it changes is saved."));
}

// The data version moves when another connection commits, not through this store's own writes.
// With 3 stored, reading 4 returns true and stores 4, so the same change is reported once. A
// failed query counts as no change.
bool PreferenceStore::ChangedByAnother() {
    Statement s;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &s.handle, nullptr) != SQLITE_OK) return false;
    if (sqlite3_step(s.handle) != SQLITE_ROW) return false;
    long long version = sqlite3_column_int64(s.handle, 0);
    bool changed = dataVersion_ != 0 && version != dataVersion_;
    dataVersion_ = version;
    return changed;
}

// A positive number caps the file at that many pages. Zero or less caps it at its present size: a
// file of 12 pages gets a limit of 12, and a write needing a thirteenth fails and stays pending.
void PreferenceStore::LimitFileSize(int pages) {
    if (!db_) return;
    std::string sql = pages > 0 ? Str("PRAGMA max_page_count=", pages) : std::string();
    if (pages <= 0) {
        Statement s;
        if (sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &s.handle, nullptr) == SQLITE_OK && sqlite3_step(s.handle) == SQLITE_ROW)
            sql = Str("PRAGMA max_page_count=", sqlite3_column_int(s.handle, 0));
    }
    Statement limit;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &limit.handle, nullptr) == SQLITE_OK) sqlite3_step(limit.handle);
}

void PreferenceStore::MoveAside(const std::string& reason) {
    std::string aside;
    std::error_code ec;
    // Takes the first free number, so files moved aside earlier are kept.
    for (int n = 1;; ++n) {
        aside = Str(path_, ".corrupt-", n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path_, aside, ec);
    if (ec)
        throw StorageError("the preference store " + path_ + " is damaged (" + reason + ") and cannot be moved aside: " +
                           ec.message());
    // The journal belongs to the damaged file; it goes with it so nothing is silently thrown away.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = path_ + suffix;
        // The suffix goes after the new name, as in prefs.sqlite.corrupt-1-wal, because SQLite
        // looks for a journal under the main file's full name.
        if (fs::exists(companion, ec)) fs::rename(companion, aside + suffix, ec);
    }
    movedAsidePath_ = aside;
    Log::Error(kClass, Str("The preference store ", path_, " is damaged (", reason, "); moved it aside to ", aside,
                           " and started a fresh store."));
}

// --- reading ------------------------------------------------------------------------------------

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PreferenceStore::ValueType> PreferenceStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.type;
}

// Types are never converted: a key holding the float 3.0 gives the fallback here, just like a
// missing key.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == ValueType::Int ? it->second.i : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == ValueType::Float ? it->second.f : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == ValueType::String ? it->second.s : std::string(fallback);
}

// Returns copies, so a caller may delete keys while walking the list.
std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    for (auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// --- writing ------------------------------------------------------------------------------------

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Value v;
    v.type = ValueType::Int;
    v.i = value;
    Put(key, std::move(v));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Value v;
    v.type = ValueType::Float;
    v.f = value;
    Put(key, std::move(v));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Value v;
    v.type = ValueType::String;
    v.s = value;
    Put(key, std::move(v));
}

// The new value is visible to getters at once, even if the disk refuses it. Only the key is
// marked, and Commit looks up the value when it writes, so setting a key to 1 and then 2 in a
// batch stores 2.
void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second = std::move(value);
    dirty_.emplace(key);
    Commit();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key marks nothing and causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    // A marked key with no value in memory is what tells Commit to delete the row.
    dirty_.emplace(key);
    Commit();
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Earlier marks are covered by clearing the table. Keys set afterwards are marked anew, so set
    // a, DeleteAll, set b within a batch leaves just b.
    dirty_.clear();
    clearAll_ = true;
    Commit();
}

bool PreferenceStore::Step(sqlite3_stmt* statement, const char* what) {
    int code = sqlite3_step(statement);
    // Reset before the result is judged, so the shared statement can be used again even after a
    // failure.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
    Log::Error(kClass, Str("Writing ", path_, " failed at ", what, ": ", sqlite3_errmsg(db_)));
    return false;
}

bool PreferenceStore::Commit() {
    // True here means there is nothing to do now, not that all is on disk: inside a batch the
    // changes are still pending.
    if (batchDepth_ > 0 || !hasPendingChanges()) return true;
    if (readOnly() || overwritten_) return false;
    // Takes the write lock at the start, so no other connection can commit between the version
    // check below and the COMMIT.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writeProblem_ = sqlite3_errmsg(db_);
        Log::Error(kClass, Str("Cannot begin writing ", path_, ": ", writeProblem_, "; the change stays pending."));
        return false;
    }
    if (ChangedByAnother()) {
        // Another program (a second game on this folder) has written since this store read the
        // file: what is in memory here may be older, and must not be written over its progress.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // The check has already stored the new version and would pass next time, so this flag is
        // what keeps later commits blocked.
        overwritten_ = true;
        writeProblem_ = "another copy of the game changed the saved progress";
        Log::Error(kClass, Str("Another program has written ", path_, " since it was opened; this run stops saving so it cannot write older progress over it."));
        return false;
    }
    // The probe sees 0 before any write, then one number after each key and a last one just before
    // COMMIT. Two dirty keys give 0, 1, 2, 3.
    int step = 0;
    if (commitProbe_) commitProbe_(step);
    bool ok = true;
    // Must come before the key writes, or it would erase the values set after DeleteAll.
    if (clearAll_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        auto it = values_.find(*key);
        if (it == values_.end()) {
            sqlite3_bind_text(erase_, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
            ok = Step(erase_, "delete");
        } else {
            const Value& v = it->second;
            sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
            // The mark lets ReadValues tell a NaN from a missing value, as both are stored as
            // NULL.
            sqlite3_bind_int(upsert_, 2, static_cast<int>(v.type));
            if (v.type == ValueType::Int) sqlite3_bind_int(upsert_, 3, v.i);
            else if (v.type == ValueType::Float && !std::isnan(v.f)) sqlite3_bind_double(upsert_, 3, v.f);
            else if (v.type == ValueType::Float) sqlite3_bind_null(upsert_, 3);
            else sqlite3_bind_text(upsert_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            ok = Step(upsert_, "write");
        }
        if (ok && commitProbe_) commitProbe_(++step);
    }
    if (ok && commitProbe_) commitProbe_(++step);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(kClass, Str("Committing ", path_, " failed: ", sqlite3_errmsg(db_)));
        ok = false;
    }
    if (!ok) {
        // Read before the rollback, which replaces the connection's last error message.
        writeProblem_ = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error(kClass, Str("Kept ", dirty_.size(), " change(s) pending; the next save retries them."));
        return false;
    }
    // Cleared only once COMMIT has succeeded; until then the marks are the sole record of what a
    // retry must write.
    dirty_.clear();
    clearAll_ = false;
    writeProblem_.clear();
    return true;
}

bool PreferenceStore::Save() {
    if (!Commit()) return false;
    // A read-only store with nothing pending has no connection and counts as saved.
    if (!db_) return true;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        // The data is already durable in the journal; folding it in is housekeeping.
        Log::Warning(kClass, Str("Checkpoint of ", path_, " postponed: ", sqlite3_errmsg(db_)));
    }
    return true;
}

// Batches nest through a counter: two open ones make 2, the inner end leaves 1 and writes nothing,
// and the outer end reaches 0 and commits. The store must outlive its batches.
PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) { ++store_.batchDepth_; }

PreferenceStore::Batch::~Batch() {
    // The result is dropped because a destructor cannot return it; after a failure the changes
    // stay pending for the next write or Save.
    if (--store_.batchDepth_ == 0) store_.Commit();
}

}  // namespace rv
