#pragma once
// The shop and the economy on their own: the shipped data texts, a fresh preference store, and a
// world whose economy listens to the game's bus, as the engine installs it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "core/ArchiveData.h"
#include "progress/Economy.h"
#include "progress/UserData.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {

inline std::string ShippedText(const std::string& aRelative) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/" + aRelative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped data texts, read as the boot reads them, with the medals shared with the globals.
inline void LoadShippedData() {
    Data::ResetToDefaults();
    GameData::ResetToDefaults();
    Data::Initialize(ShippedText("Data/Globals.txt"), ShippedText("Data/Shared.txt"));
    GameData::Start();
}

inline EventManager& GameBus() { return EventDispatcher::GetInstance().GetEventManagerInstance(); }

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        GameStatics::ResetToDefaults();
        Data::Initialize(ShippedText("Data/Globals.txt"), ShippedText("Data/Shared.txt"));
        ArchiveData::Bind(store, random);
        economy = world.AddSystem<Economy>(GameBus());
    }
    void TearDown() override {
        Economy::tips = nullptr;
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    // The cash stored under "Save", as the next start would read it.
    std::string SavedText() { return store.GetString(UserData::kSaveKey, ""); }
    bool SavedCash(int32_t aCash) { return SavedText().find("Cash " + std::to_string(aCash) + "\r\n") != std::string::npos; }

    TempFolder folder{"shop"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{7};
    World world;
    Economy* economy = nullptr;
};

}  // namespace rv::test
