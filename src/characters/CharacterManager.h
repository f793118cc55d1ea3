#pragma once
// The level's registry of walking characters: creates them by type name from the "Characters"
// content, keeps them under the scene node "Characters", caps their number, finds the hero's
// auto-aim target and switches the input of every enemy.
#include <cstdint>
#include <functional>
#include <string>

#include "core/BattleMode.h"
#include "core/SpawnData.h"
#include "platform/scene/Ref.h"

namespace rv {

class Character;
class MapIcons;
class SceneObject;
class World;

class CharacterManager {
public:
    CharacterManager() = delete;

    enum class CONTROLLER { User = 0, AI = 1 };

    static constexpr int32_t kDesktopCap = 250;
    static constexpr int32_t kTouchCap = 21;

    static inline int32_t maximumAllowedCharacters = kDesktopCap;
    static inline Ref<SceneObject> characterHolder;
    // Whether enemies may act: switched with their input, and what a newly built enemy starts
    // with, so none fires before the mission has started (and the HUD shows).
    static inline bool enemiesAllowed = true;

    // The behaviour classes attached to enemies, bosses and the hero (registered component kinds).
    static inline std::string enemyKind = "Enemy";
    static inline std::string bossKind = "Boss";
    static inline std::string heroKind = "Ravozi";

    // Filled in by the parts that live elsewhere; left empty they are skipped (see each).
    // The HUD's minimap: an icon for a new enemy or boss, named by its character type.
    static inline MapIcons* mapIcons = nullptr;
    // Whether a battle is running (hero templates come from "Vederi2/" then); the same link as
    // BattleMode::active, which the layers below characters ask.
    static inline std::function<bool()>& battleModeActive = BattleMode::active;

    // Finds or creates the holder "Characters"; touch and web builds cap characters at 21.
    static void Initialize(World& world);
    // False when the cap is reached, AI building is off, the type is unknown or its template or
    // behaviour is missing (each logged). A type missing from "Characters" throws EntryError.
    static bool AddCharacter(const std::string& aType, CONTROLLER aController, const SpawnData& aSpawnData);
    static bool AddCharacter(const std::string& aType, CONTROLLER aController, SceneObject* aSpawnObject);
    // The nearest enemy ahead of `anObject` within `aMaxAngle` degrees, 0 to 2 units below its
    // origin and within `aMaxSqrMagnitude` units; the later of two equally near ones.
    static Character* AutoAimEnemy(SceneObject* anObject, float aMaxSqrMagnitude, float aMaxAngle);
    // Switches every enemy under the holder (bosses excepted).
    static void AllowInputEnemies(bool aState);
    // The hero's skin suffix for the equipped skin item ("" for the default one).
    static std::string SkinSuffix(const std::string& aShopItem);
    // Whether a character is an enemy soldier (not a boss, not the hero).
    static bool IsEnemy(const Character& aCharacter);
    // Back to the start-of-program state.
    static void ResetToDefaults();
};

}  // namespace rv
