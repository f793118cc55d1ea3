#pragma once
// Saves the global settings dictionary (cash, owned items, missions, settings) as one text under
// the preference "Save", and restores it at start-up. A save from another version, with missing
// keys, or one that does not parse never costs the player the rest: what can be read is kept, the
// old text is kept under "SaveBackup", and the local copy yields to any cloud copy.
#include <cstddef>
#include <functional>
#include <string>

namespace rv {

class UserData {
public:
    UserData() = delete;

    static constexpr const char* kSaveKey = "Save";
    static constexpr const char* kBackupKey = "SaveBackup";
    // Limits no real save comes near (one is a few kilobytes): a longer text is not loaded, and the
    // backup never holds more; longer lists and dictionaries are cut, longer strings dropped.
    static constexpr size_t kMaxTextBytes = 1 << 20;
    static constexpr size_t kMaxItems = 4096;
    static constexpr size_t kMaxStringBytes = 256 * 1024;

    // Starts an upload of the progress to the cloud slot now; returns false when it cannot start
    // (signed out, offline). Unset, every upload counts as not started.
    using CloudUpload = std::function<bool()>;
    static void SetCloudUpload(CloudUpload upload);

    // Stores the current state. With `saveCloud` the local version is raised so the next sync
    // uploads; without it an upload starts now, and when it cannot start the local version is
    // raised instead, so the offline save is not forgotten. False (logged) when nothing was stored.
    static bool Save(bool saveCloud);
    // Stores the current state without either cloud step.
    static bool Save();
    // Restores the stored state into Data.Globals and the typed settings (see the class comment).
    static void Load();
    // Forgets the stored state and stores the current one.
    static void Reset();

private:
    static bool Store(bool raiseVersion);
};

}  // namespace rv
