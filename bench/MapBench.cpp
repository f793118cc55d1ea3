// Frame cost of the in-level map on the null renderer: its camera follow, icons that follow
// moving objects and the minimap's edge pointers, by icon count (every fourth icon a target
// with a pointer). The render of the map picture itself is part of RenderBench's camera cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "ui/Map.h"
#include "ui/Minimap.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Times frames of a world with a hero, the map and minimap templates and a chosen number of
// drifting objects that carry icons. Icon builds the records that MapFrame places under "MapIcons"
// in the shared data, which is done before the templates load and before an icon is requested. The
// statics are reset before the run, and the world lives in an inner block so that it is gone
// before the shared data is reset at the end.
void Icon(Dictionary& d, const char* name, const char* prefab, bool pointer) {
    auto e = std::make_shared<Dictionary>();
    e->Set("prefab", DicEntry(prefab));
    e->Set("scale", DicEntry(0.6f));
    e->Set("minimapIcon", DicEntry(pointer));
    d.Set(name, DicEntry(e));
}

void MapFrame(benchmark::State& state) {
    Log::SetEnabled(false);
    Data::ResetToDefaults();
    GameData::ResetToDefaults();
    Scripts::ResetToDefaults();
    MissionManager::missionData = MissionData{};
    // The target is set before the map is loaded and before the icons named "EnemySoldier" are
    // created.
    MissionManager::missionData.target = "Enemy";
    Resources resources({std::string(RAVOZI_SOURCE_DIR) + "/content"});
    {
        World world;
        world.SetResources(&resources);
        Data::Shared = std::make_shared<Dictionary>();
        auto icons = std::make_shared<Dictionary>();
        Icon(*icons, "Target", "MapIconTarget", true);
        Icon(*icons, "HealthBig", "MapIconPickUp", false);
        Data::Shared->Set("MapIcons", DicEntry(icons));
        world.AddSystem<RenderSystem>(world, std::make_unique<NullRenderer>());
        auto* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
        // The map gets a hero whose transform can be turned, while his component is disabled to
        // keep his own work out of the figure.
        hero->SetEnabled(false);
        Scripts::hammer = Ref<Component>(hero);
        Map* map = Loader::LoadTemplate(world, "Map/Map")->GetComponent<Map>();
        Loader::LoadTemplate(world, "UI/Minimap");
        std::vector<SceneObject*> things;
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            SceneObject* thing = world.CreateObject("Thing");
            // Scatters the objects repeatably over -200 to 199 on both axes: i = 10 gives 370 -
            // 200 = 170 and 530 % 400 - 200 = -70. Since 37 and 53 share no factor with 400, no
            // two of the first 400 objects have the same x or the same z.
            thing->transform().SetPosition({static_cast<float>((i * 37) % 400 - 200), 0, static_cast<float>((i * 53) % 400 - 200)});
            // "EnemySoldier" has no record of its own among the icons above, which hold only
            // "Target" and "HealthBig"; it begins with the mission target's name, "Enemy".
            map->CreateMapIcon(*thing, i % 4 == 0 ? "EnemySoldier" : "HealthBig");
            things.push_back(thing);
        }
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            // Turns the hero one degree per frame; the remainder keeps the angle within 0 to 359
            // however long the run is.
            hero->transform().SetEulerAngles({0, static_cast<float>(frame % 360), 0});
            // A step of 0.05 per frame is 3 units per second, so each icon has a new position to
            // follow in every frame.
            for (SceneObject* thing : things) thing->transform().Translate({0.05f, 0, 0}, Space::World);
            FrameLoop::RunFrame(world, 1.0f / 60.0f);
        }
        state.counters["icons"] = static_cast<double>(count);
        // Clears the reference to the hero while he and his world still exist.
        Scripts::ResetToDefaults();
    }
    Data::ResetToDefaults();
    Log::SetEnabled(true);
}
BENCHMARK(MapFrame)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rv
