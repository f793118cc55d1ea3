#pragma once
// A world holding the shipped content and data texts, the English texts, a preference store in a
// temporary folder, and an interface stand-in whose HUD has a kill count; menu panels are made
// from their shipped templates so the tests read the layouts the game uses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/InterfaceLinks.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "core/ArchiveData.h"
#include "support/FrameRunner.h"
#include "ui/GamePanel.h"
#include "ui/MenuChangePlayer.h"
#include "ui/MenuLinks.h"
#include "ui/MenuPanel.h"
#include "ui/PanelTools.h"
#include "ui/UIFinish.h"
#include "ui/XLocalization.h"
#include "platform/core/BuildPaths.h"
#include "services/HighlyPromotionGameInfo.h"

namespace rv::test {

// One promoted game, as the shipped promotion list holds it.
inline HighlyPromotionGameInfo PromotedGame() {
    HighlyPromotionGameInfo game;
    game.gameName = "Ravozi Rally";
    game.highlyGameIconTexture = "RavoziRally";
    game.highlyGamePackageId = "com.ravozi.rally";
    game.showWeight = 1;
    return game;
}

inline std::string ReadShipped(const std::string& aRelative) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/" + aRelative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenuPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        GameStatics::ResetToDefaults();
        Data::Initialize(ReadShipped("Data/Globals.txt"), ReadShipped("Data/Shared.txt"));
        GameData::CopyFromGlobalsToGameData();
        XLocalization::LoadFromText(ReadShipped("Localization/English (US).txt"), "English (US)");
        ArchiveData::Bind(store, random);
        world.SetResources(&resources);
        SceneObject* ui = world.CreateObject("Interface");
        Scripts::interfaceScript = Ref<Component>(ui->AddComponent<RectTransform>());
        SceneObject* hudObject = world.CreateObject("GamePanel", ui);
        hud = hudObject->AddComponent<GamePanel>();
        hudObject->SetActive(false);  // hidden at the end of a mission, as the interface leaves it
    }
    void TearDown() override {
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    // The shipped template, made hidden under the interface; Show() opens it.
    SceneObject* Make(const std::string& aTemplate) {
        return resources.LoadTemplate(aTemplate)->Instantiate(world, Scripts::interfaceScript->gameObject());
    }
    static bool Shown(SceneObject* root, std::string_view path) {
        SceneObject* child = PanelTools::Child(*root, path);
        return child && child->activeSelf();
    }
    void Frames(int n) { RunFrames(world, n); }
    void Seconds(double s) { RunSeconds(world, s); }

    TempFolder folder{"menus"};
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{11};
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", RAVOZI_GENERATED_DIR}};
    World world{3};
    GamePanel* hud = nullptr;
};

}  // namespace rv::test
