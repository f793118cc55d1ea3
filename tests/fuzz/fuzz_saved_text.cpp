// Feeds arbitrary saved-progress texts through the whole load path (reader, migration, typed copy,
// repair and re-save). Whatever the bytes, loading must neither crash nor leave a save that fails
// to load cleanly afterwards.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "core/Data.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "platform/core/BuildPaths.h"

namespace {

struct Harness {
    std::string globals;
    std::string folder;
    std::unique_ptr<rv::PreferenceStore> store;
    rv::Random random{1};

    Harness() {
        std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Globals.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        globals = text.str();
        // tmpfs keeps the store's full syncs cheap.
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        folder = base + "/ravozi-fuzz-saved-text-" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        store = std::make_unique<rv::PreferenceStore>(folder + "/prefs.sqlite");
        rv::ArchiveData::Bind(*store, random);
        rv::Log::SetEnabled(false);
    }
    ~Harness() {
        rv::ArchiveData::Unbind();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Boot() {
        rv::Data::ResetToDefaults();
        rv::GameData::ResetToDefaults();
        rv::Data::Initialize(globals, "");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.store->DeleteAll();
    harness.Boot();
    harness.store->SetString(rv::UserData::kSaveKey, std::string(reinterpret_cast<const char*>(data), size));
    rv::UserData::Load();
    // What the load left behind is a save this build reads without repair.
    std::string after = harness.store->GetString(rv::UserData::kSaveKey);
    harness.Boot();
    harness.store->DeleteKey(rv::UserData::kBackupKey);
    rv::UserData::Load();
    if (harness.store->HasKey(rv::UserData::kBackupKey) || harness.store->GetString(rv::UserData::kSaveKey) != after) {
        std::abort();
    }
    return 0;
}
