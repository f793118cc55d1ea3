// Cost of one frame of the story HUD built from its shipped template: the refresh of every
// indicator with the hero on foot, and the same with a pick-up message made every frame (the
// worst case: one template instance built and one destroyed per frame). Layout and drawing are
// the UI system's and are not counted here.
#include <benchmark/benchmark.h>

#include <memory>

#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "ui/GamePanel.h"

namespace rv {
namespace {

void HudFrame(benchmark::State& state, bool aMessageEachFrame) {
    Log::SetEnabled(false);
    Data::ResetToDefaults();
    GameData::ResetToDefaults();
    Data::Shared = std::make_shared<Dictionary>();
    auto pickUps = std::make_shared<Dictionary>();
    auto gold = std::make_shared<Dictionary>();
    gold->Set("sound", DicEntry("None"));
    gold->Set("value", DicEntry(int32_t{250}));
    pickUps->Set("Gold", DicEntry(gold));
    Data::Shared->Set("PickUps", DicEntry(pickUps));

    Resources resources(Resources::DefaultRoots());
    World world;
    world.SetResources(&resources);
    Ravozi* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Scripts::hammer = Ref<Component>(hero);
    hero->weapons.push_back(WeaponManager::CreateWeapon("AK47"));
    SceneObject* hud = Loader::LoadTemplate(world, "UI/GamePanel");
    if (!hud) {
        state.SkipWithError("UI/GamePanel did not load");
        return;
    }
    auto* panel = hud->GetComponent<GamePanel>();
    panel->playStartSequence = false;
    hud->SetActive(true);
    panel->GamePanelObjectsSetActive(true);
    MissionManager::missionInProgress = true;
    FrameLoop::RunFrame(world, 1.0f / 60.0f);
    for (auto _ : state) {
        if (aMessageEachFrame) panel->PickUp("Gold");
        FrameLoop::RunFrame(world, 1.0f / 60.0f);
    }
    MissionManager::missionInProgress = false;
    Scripts::ResetToDefaults();
    Data::ResetToDefaults();
    GameData::ResetToDefaults();
    Log::SetEnabled(true);
}

void BM_HudRefresh(benchmark::State& state) { HudFrame(state, false); }
void BM_HudRefreshWithAMessageEachFrame(benchmark::State& state) { HudFrame(state, true); }

BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudRefreshWithAMessageEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
