#pragma once
// Stand-ins for the parts the characters talk to, recording what they were told. Each answers as
// the game does when nothing special happens: a story HUD is there, no video is ready, no vehicle
// is near.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterBattle.h"
#include "characters/CharacterMission.h"
#include "characters/CharacterPickUps.h"
#include "characters/CharacterScreens.h"
#include "characters/CharacterVehicles.h"

namespace rv::test {

class FakeCharacterMission final : public CharacterMission {
public:
    void ProcessTarget(const std::string& aTarget, int32_t aScore) override {
        targets.emplace_back(aTarget, aScore);
        if (afterTarget) afterTarget();
    }
    void FailMission() override { ++missionsFailed; }
    int32_t MissionAttemptTime() override { return attemptTime; }

    std::vector<std::pair<std::string, int32_t>> targets;
    int missionsFailed = 0;
    int32_t attemptTime = 0;
    // What the mission does on a report besides counting it (completing it resets managers).
    std::function<void()> afterTarget;
};

class FakeCharacterBattle final : public CharacterBattle {
public:
    void HeroDied() override { ++heroDeaths; }
    int heroDeaths = 0;
};

class FakeCharacterScreens final : public CharacterScreens {
public:
    bool StoryHudPresent() override { return storyHud; }
    bool RewardedVideoReady() override { return videoReady; }
    void ShowRevivalOffer(bool aBattleHud, std::function<void()> anAccept) override {
        offers.push_back(aBattleHud);
        accept = std::move(anAccept);
    }
    void UpdateCrosshair(bool) override { ++crosshairUpdates; }
    void FadeWhiteFlash(bool) override { ++flashes; }

    bool storyHud = true;
    bool videoReady = false;
    std::vector<bool> offers;  // true: on the battle HUD
    std::function<void()> accept;
    int crosshairUpdates = 0;
    int flashes = 0;
};

class FakeCharacterPickUps final : public CharacterPickUps {
public:
    void DropPickUps(const std::vector<std::string>& aList, const Vector3&) override {
        drops.insert(drops.end(), aList.begin(), aList.end());
    }
    void SetMagnet(bool anOn) override { magnet = anOn; }
    std::vector<std::string> drops;
    bool magnet = false;
};

class FakeCharacterVehicles final : public CharacterVehicles {
public:
    SceneObject* ClosestVehicle(const Vector3&) override { return closest; }
    bool EnterVehicle(SceneObject&, SceneObject&) override { return ++entered > 0; }
    std::string VehicleClassName(SceneObject&) override { return className; }
    bool AddOwnVehicle(int32_t anIndex, const SpawnData&) override {
        ownVehicles.push_back(anIndex);
        return true;
    }
    SceneObject* closest = nullptr;
    std::string className = "Vehicle";
    int entered = 0;
    std::vector<int32_t> ownVehicles;
};

}  // namespace rv::test
