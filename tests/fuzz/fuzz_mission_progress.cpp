// Feeds arbitrary mission progress texts (as a save or a cloud copy may carry them) through the
// load and save path. Whatever the bytes, loading must not crash, and what one save writes must
// load and save again to the very same text.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/TextLoader.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/BuildPaths.h"

namespace {

struct Harness {
    Harness() {
        rv::Log::SetEnabled(false);
        rv::Data::Shared = std::make_shared<rv::Dictionary>();
        std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Data/Shared.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        rv::TextLoader::LoadText(text.str(), *rv::Data::Shared, "Shared.txt");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    rv::MissionManager::missionProgress.clear();
    rv::MissionManager::LoadMissionProgress(std::string(reinterpret_cast<const char*>(data), size));
    rv::MissionManager::SaveMissionProgress();
    std::string first = rv::GameData::missionProgress;
    rv::MissionManager::LoadMissionProgress(first);
    rv::MissionManager::SaveMissionProgress();
    if (rv::GameData::missionProgress != first) std::abort();
    return 0;
}
