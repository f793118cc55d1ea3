#pragma once
// Opens the player's preference store in the user data folder when a world is assembled, and
// keeps it (and so its file) open for the whole run.
#include <memory>
#include <string>

#include "platform/scene/WorldSystem.h"
#include "platform/storage/PreferenceStore.h"

namespace rv {

class StorageSystem : public WorldSystem {
public:
    static constexpr const char* kFileName = "preferences.sqlite";

    // `dataDir` is the --data-dir value, or empty for the default folder.
    explicit StorageSystem(const std::string& dataDir);
    ~StorageSystem() override;

    PreferenceStore& preferences() { return *store_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::unique_ptr<PreferenceStore> store_;
};

}  // namespace rv
