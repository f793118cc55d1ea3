#pragma once
// A level world for spawners and pick-ups: the hero's world with the spawner and pick-up
// content, both managers set up as a mission does, and recorders on the mission and HUD links.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameStatics.h"
#include "characters/HeroFixture.h"
#include "combat/DestructibleManager.h"
#include "missions/PickUp.h"
#include "missions/PickUpManager.h"
#include "missions/PickUpNotices.h"
#include "missions/Spawner.h"
#include "missions/SpawnerData.h"
#include "missions/SpawnerManager.h"

namespace rv::test {

class SpawnerWorld : public HeroWorld {
public:
    static constexpr float kDt = 1.0f / 64.0f;  // exact in binary: timers hit 0 on the frame

    SpawnerWorld() {
        if (Data::Shared->Get("Spawners").d()->empty() || Data::Shared->Get("PickUps").d()->empty())
            ADD_FAILURE() << "no spawner or pick-up content";
        SpawnerManager::ResetToDefaults();
        PickUpManager::ResetToDefaults();
        SpawnerManager::Initialize(world);
        PickUpManager::Initialize(world);
        SpawnerManager::processTarget = [this](const std::string& t, int32_t s) { reports.emplace_back(t, s); };
        PickUpManager::notices = &hudNotices;
    }
    ~SpawnerWorld() {
        DestructibleManager::spawners = nullptr;
        DestructibleManager::pickUps = nullptr;
        GameStatics::ResetToDefaults();
    }

    // A "Spawners" entry for this test only.
    void AddSpawnerEntry(const std::string& aName, const std::string& aText) {
        Dictionary parsed;
        TextLoader::LoadText("Test_Begin\n  " + aName + " [" + aText + "]\nTest_End\n", parsed, "test entry");
        Data::Shared->Get("Spawners").d()->Set(aName, parsed.Get("Test").d()->Get(aName));
    }

    // A spawner placed in the scene with that entry name; it registers when it starts.
    Spawner* PlaceSpawner(const std::string& anEntry, const Vector3& at, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject("Spawner", parent);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<Spawner>();
        s->spawner = anEntry;
        return s;
    }

    void Frames(int n) { RunFrames(world, n, kDt); }

    std::vector<std::pair<std::string, int32_t>> reports;
    // The HUD's pick-up notices, as they would pop up.
    struct RecordingNotices final : PickUpNotices {
        std::vector<std::pair<std::string, int32_t>> notices;
        void PickUpNotice(const std::string& aName, int32_t aValue) override { notices.emplace_back(aName, aValue); }
    } hudNotices;
    std::vector<std::pair<std::string, int32_t>>& notices = hudNotices.notices;
};

}  // namespace rv::test
