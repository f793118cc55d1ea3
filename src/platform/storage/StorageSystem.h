#pragma once
// Opens the player's preference store in the user data folder when a world is assembled, and
// keeps it (and so its file) open for the whole run. The folder is locked for the run, so a second
// game on it cannot save older progress over this one's; a read-only folder is played without
// saving. Changes the disk refused are retried every few seconds.
#include <memory>
#include <string>

#include "platform/scene/WorldSystem.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PreferenceStore.h"

namespace rv {

class StorageSystem : public WorldSystem {
public:
    static constexpr const char* kFileName = "preferences.sqlite";
    static constexpr double kRetrySeconds = 5.0;

    // `dataDir` is the --data-dir value, or empty for the default folder. Throws StorageError when
    // another game holds the folder.
    explicit StorageSystem(const std::string& dataDir);
    ~StorageSystem() override;

    PreferenceStore& preferences() { return *store_; }
    const std::string& folder() const { return folder_; }
    // Commits what is pending; false (with preferences().writeProblem() saying why) when the
    // progress of this run is not all on disk.
    bool Flush();

    void OnFrameEnd(World& world) override;

private:
    std::string folder_;
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<PreferenceStore> store_;
    double lastRetry_ = 0.0;
};

}  // namespace rv
