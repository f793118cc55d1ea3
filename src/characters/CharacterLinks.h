#pragma once
// The calls the hero, the enemies and the bosses make into parts that live elsewhere (missions,
// HUD, adverts, spawners, pick-ups, vehicles). Each owner installs its entry when it starts; an
// entry left empty is skipped and logged once, so a missing part is visible, never faked.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/SpawnData.h"
#include "platform/math/Vector3.h"

namespace rv {

class SceneObject;

class CharacterLinks {
public:
    CharacterLinks() = delete;

    // --- missions -------------------------------------------------------------------------------
    // MissionManager.ProcessTarget(type, score).
    static inline std::function<void(const std::string&, int32_t)> processTarget;
    // The hero died in a story mission: the attempt fails.
    static inline std::function<void()> failMission;
    // The hero died in a battle: the battle controller is told.
    static inline std::function<void()> battleHeroDied;
    // Milliseconds into the current mission attempt (gadgets record when they were taken).
    static inline std::function<int32_t()> missionAttemptTime;

    // --- HUD and adverts ------------------------------------------------------------------------
    // Whether the story HUD exists (otherwise the battle-mode HUD is the one to talk to).
    static inline std::function<bool()> storyHudPresent;
    // Whether a rewarded video is loaded (the revival offer needs one).
    static inline std::function<bool()> rewardedVideoReady;
    // Shows the revival offer on the story HUD (false) or the battle HUD (true); `accept` revives.
    static inline std::function<void(bool aBattleHud, std::function<void()> anAccept)> showRevivalOffer;
    // The crosshair follows the weapon in hand.
    static inline std::function<void(bool aBattleHud)> updateCrosshair;
    // The white flash of "FadeWhiteFlash" on the story interface or the battle screen.
    static inline std::function<void(bool aBattleHud)> fadeWhiteFlash;

    // --- spawners and pick-ups ------------------------------------------------------------------
    static inline std::function<void(const std::vector<std::string>&, const Vector3&)> startSpawners;
    static inline std::function<void(const std::vector<std::string>&, const Vector3&)> dropPickUps;
    // Switches every spawner below a node on or off, with a trigger range (the boss's stages).
    static inline std::function<void(SceneObject& aNode, bool anOn, float aRange)> switchSpawners;
    // The pick-up manager's cash magnet.
    static inline std::function<void(bool)> pickUpMagnet;

    // --- vehicles -------------------------------------------------------------------------------
    // The vehicle closest to a point, or null.
    static inline std::function<SceneObject*(const Vector3&)> closestVehicle;
    // Vehicle.EnterVehicle(User, hero): true when the hero got in.
    static inline std::function<bool(SceneObject& aVehicle, SceneObject& aHero)> enterVehicle;
    // The class name of the vehicle component on a vehicle object ("Car", "Tank", ...).
    static inline std::function<std::string(SceneObject& aVehicle)> vehicleClassName;
    // Builds the player's own vehicle (generator list index) unmanned at a spot and activates it.
    static inline std::function<bool(int32_t anIndex, const SpawnData&)> addOwnVehicle;

    // Logs "[CharacterLinks] <what> is not connected" the first time an empty entry is met.
    static void ReportMissing(const std::string& aWhat);
    static void ResetToDefaults();

private:
    static inline std::set<std::string> reported_;
};

}  // namespace rv
