/*
 * Decides whether a run can save, and drives the store from opening to closing. The constructor
 * makes the folder, locks it and then opens the store: writable first, falling back to read-only
 * access if the lock or the open rules out writing. After that, OnFrameEnd retries leftover
 * changes and Flush reports whether they reached the disk.
 */
#include "platform/storage/StorageSystem.h"

#include <filesystem>

#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/UserDataFolder.h"

namespace rv {

StorageSystem::StorageSystem(const std::string& dataDir) : folder_(UserDataFolder::Ensure(dataDir)) {
    lock_ = std::make_unique<DataFolderLock>(folder_);
    if (lock_->state() == DataFolderLock::State::HeldByOther)
        throw StorageError(Str("another Ravozi (process ", lock_->holder(), ") is already running on the data folder ", folder_,
                               "; close it first, or give this one another --data-dir"));
    std::string file = (std::filesystem::path(folder_) / kFileName).string();
    bool readOnly = lock_->state() == DataFolderLock::State::ReadOnly;
    if (readOnly)
        Log::Warning("StorageSystem", Str("The data folder ", folder_, " cannot be written (", lock_->reason(),
                                          "): playing without saving."));
    std::string why = "the data folder is read-only";
    if (!readOnly) {
        try {
            store_ = std::make_unique<PreferenceStore>(file);
        } catch (const StorageError& e) {
            // A full disk, or a file the game may read but not write: the player can still play.
            Log::Error("StorageSystem", Str(e.what(), "; playing without saving."));
            std::string detail = e.what();
            why = "the save cannot be written (" + detail.substr(detail.rfind(": ") + 2) + ")";
        }
    }
    // Reached with no store either because the lock was read-only or because the writable open
    // threw. An error from this second open is not caught here, so it ends construction.
    if (!store_) store_ = std::make_unique<PreferenceStore>(file, PreferenceStore::Access::ReadOnly, why);
    Log::Info("StorageSystem", Str("Preferences in ", file));
}

StorageSystem::~StorageSystem() {
    if (store_) store_->Save();
    // The store closes before the lock is given up, so the next game never sees a half-closed file.
    store_.reset();
}

// The read-only test matters because changes to such a store live in memory, so a save of it must
// not count as progress on disk.
bool StorageSystem::Flush() { return store_->Save() && !store_->hasPendingChanges() && !store_->readOnly(); }

void StorageSystem::OnFrameEnd(World& world) {
    if (!store_->hasPendingChanges() || store_->readOnly()) return;
    // Unscaled time keeps the retries going while the game is paused at time scale 0.
    double now = world.time().realtimeSinceStartup();
    if (now - lastRetry_ < kRetrySeconds) return;
    // Stamped before the attempt, so a refused save also waits the full interval: after a failure
    // at 12.0 s the next try comes no earlier than 17.0 s.
    lastRetry_ = now;
    if (store_->Save()) Log::Info("StorageSystem", "The changes the disk refused earlier are saved now.");
}

RV_SYSTEM_KIND(StorageSystem, SystemOrder::Storage, [](World& world, const EngineConfig& config) -> WorldSystem* {
    return world.AddSystem<StorageSystem>(config.dataDir);
});

}  // namespace rv
