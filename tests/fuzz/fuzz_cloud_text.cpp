// Feeds arbitrary bytes as a downloaded cloud copy: as a slot file (its header and checksum) and
// as the progress text inside it. Whatever the bytes, nothing crashes; a text the checks accept is
// merged, and the state it leaves builds a text the checks accept again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "core/ArchiveData.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "platform/core/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/CloudSlotFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/GamePlayData.h"

namespace {

std::string Shipped(const char* aFile) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/" + aFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Harness {
    Harness()
        : folder((std::filesystem::temp_directory_path() / ("ravozi-fuzz-cloud-" + std::to_string(getpid()))).string()),
          store((std::filesystem::create_directories(folder), folder + "/prefs.sqlite")),
          random(1) {
        rv::Log::SetEnabled(false);
        rv::Data::Initialize(Shipped("Globals.txt"), Shipped("Shared.txt"));
        rv::GameData::Start();
        rv::ArchiveData::Bind(store, random);
    }
    std::string folder;
    rv::PreferenceStore store;
    rv::Random random;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string body, why;
    rv::CloudSlotFolder::Decode(bytes, &body, &why);

    std::string reason;
    if (!rv::GamePlayData::ParseCloudText(bytes, reason)) return 0;
    rv::ArchiveData::GetInstance().SetLocalSavedVersion(0);
    rv::ArchiveData::GetInstance().SetCloudUploadPending(false);
    rv::GamePlayData::DealCloudData(bytes);
    if (!rv::GamePlayData::ParseCloudText(rv::GamePlayData::BuildCloudText(1), reason)) std::abort();
    return 0;
}
