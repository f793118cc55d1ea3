/*
 * Creates enemies, bosses and the hero from their type names and answers questions about those
 * alive. Initialize must run first, since it sets the holder that new characters are placed under
 * and that the cap, the auto-aim search and the input switch all walk. AddCharacter checks the
 * request, reads the type's record, builds the template with its behaviour and then hands the
 * record to the character's Initialize. The state is static and outlives a level, so
 * ResetToDefaults has to clear it.
 */
#include "characters/CharacterManager.h"

#include <array>

#include "characters/Character.h"
#include "core/Data.h"
#include "core/MapIcons.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/World.h"
#include "core/ArchiveData.h"
#include "progress/ShopItemManager.h"

namespace rv {
namespace {

constexpr std::array<std::string_view, 4> kEnemyTypes = {"EnemySoldier", "EnemyArmored", "EnemySwat", "EnemySuit"};
constexpr std::array<std::string_view, 3> kBossTypes = {"EnemyJuggernaut", "EnemyKatie", "EnemyBigBoss"};

bool IsOneOf(const std::string& aType, const auto& list) {
    for (std::string_view t : list)
        if (aType == t) return true;
    return false;
}


// Builds one character object under the holder with the behaviour `aKind`; null (logged, nothing
// left behind) when the template or the behaviour is missing.
Character* Build(World& world, const std::string& aTemplate, const std::string& aKind) {
    SceneObject* object = Loader::LoadTemplate(world, aTemplate, CharacterManager::characterHolder.get());
    if (!object) {
        Log::Error("CharacterManager", Str("No template ", aTemplate, ": nothing created."));
        return nullptr;
    }
    // The cast gives null both when no component was added and when the kind is not a Character,
    // so one test covers the two.
    auto* character = dynamic_cast<Character*>(object->AddComponent(aKind));
    if (!character) {
        Log::Error("CharacterManager", Str("No character behaviour ", aKind, " in this build: nothing created."));
        // Removed at once, so the half-built object does not take up one of the places
        // AddCharacter counts.
        world.DestroyImmediate(object);
        return nullptr;
    }
    return character;
}

}  // namespace

void CharacterManager::Initialize(World& world) {
    SceneObject* holder = world.Find("Characters");
    if (!holder) holder = world.CreateObject("Characters");
    characterHolder = holder;
    enemiesAllowed = true;
    // This only lowers the cap; the desktop value comes back through ResetToDefaults.
    if (Data::platform == "WebGL" || GameData::mobile) maximumAllowedCharacters = kTouchCap;
}

std::string CharacterManager::SkinSuffix(const std::string& aShopItem) {
    if (aShopItem == "ShopItem26") return "1";
    if (aShopItem == "ShopItem27") return "2";
    if (aShopItem == "ShopItem28") return "3";
    if (aShopItem == "ShopItem30") return "4";
    // Other names, the empty one included, select the template without a suffix.
    return "";
}

bool CharacterManager::IsEnemy(const Character& aCharacter) { return IsOneOf(aCharacter.type, kEnemyTypes); }

bool CharacterManager::AddCharacter(const std::string& aType, CONTROLLER aController, const SpawnData& aSpawnData) {
    SceneObject* holder = characterHolder.get();
    if (!holder) {
        Log::Error("CharacterManager", Str("AddCharacter(", aType, ") before Initialize: nothing created."));
        return false;
    }
    // Counts the holder's children of whatever kind, so the hero and corpses not yet removed take
    // places too. With the touch cap of 21, a request that finds 21 children is refused, without a
    // log line.
    if (holder->transform().childCount() >= maximumAllowedCharacters) return false;
    World& world = holder->world();

    const bool enemy = IsOneOf(aType, kEnemyTypes);
    const bool boss = IsOneOf(aType, kBossTypes);
    if (!enemy && !boss && aType != "Ravozi") {
        // Reporting success here would let a mission count a character that never appears.
        Log::Error("CharacterManager", Str("Unknown character type ", aType, ": nothing created."));
        return false;
    }
    if (!Data::Shared) {
        Log::Error("CharacterManager", "The shared content is not loaded: nothing created.");
        return false;
    }
    CharacterData data;
    GenericFunctionsScript::ParseDictionaryToClass(*Data::Shared->Get("Characters").d()->Get(aType).d(), data);

    if (enemy || boss) {
        // Comes after the record is read, so a type missing from the content throws even when AI
        // building is off.
        if (!GameData::buildAI) return false;
        // "EnemySwat" loads "Enemies/EnemySwat_Prefab" and gets the behaviour named by enemyKind.
        Character* character = Build(world, "Enemies/" + aType + "_Prefab", enemy ? enemyKind : bossKind);
        if (!character) return false;
        character->Initialize(aType, aController, data, aSpawnData);
        if (mapIcons) mapIcons->CreateMapIcon(*character->gameObject(), aType);
        return true;
    }

    // The hero's overrides must follow the parse, which could overwrite them, and precede
    // Initialize, which receives the record.
    data.godMode = GameData::godMode;
    data.autoAim = GameData::mobile;
    // The shop item that swaps the Desert Eagle for the Magnum.
    if (ShopItemManager::IsBought("ShopItem12")) data.weapon = "Magnum";
    std::string skin = ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetFirstCharacterName() : "";
    // An empty std::function throws when called, so it is tested first; without a link the hero
    // counts as outside a battle.
    std::string folder = (battleModeActive && battleModeActive()) ? "Vederi2/" : "Ravozi/";
    Character* hero = Build(world, folder + data.prefab + "_Prefab" + SkinSuffix(skin), heroKind);
    if (!hero) return false;
    // Drops the skin suffix, so the object has the same name whichever skin was loaded.
    hero->gameObject()->SetName(data.prefab + "_Prefab");
    hero->Initialize(aType, aController, data, aSpawnData);
    return true;
}

bool CharacterManager::AddCharacter(const std::string& aType, CONTROLLER aController, SceneObject* aSpawnObject) {
    if (!aSpawnObject) {
        Log::Error("CharacterManager", Str("AddCharacter(", aType, ") without a spawn object: nothing created."));
        return false;
    }
    // A spawn object stands for its own pose.
    SpawnData spawn;
    spawn.gameObject = aSpawnObject;
    // The pose is read now; the spawn object moving later does not change this record.
    spawn.position = aSpawnObject->transform().position();
    spawn.rotation = aSpawnObject->transform().rotation();
    return AddCharacter(aType, aController, spawn);
}

Character* CharacterManager::AutoAimEnemy(SceneObject* anObject, float aMaxSqrMagnitude, float aMaxAngle) {
    SceneObject* holder = characterHolder.get();
    if (!anObject || !holder) return nullptr;
    const Transform& origin = anObject->transform();
    Vector3 p = origin.position();
    Vector3 f = origin.forward();
    // The parameter is a plain distance despite its name: 20 becomes 400, which is compared with
    // squared distances to spare a root.
    float limit = aMaxSqrMagnitude * aMaxSqrMagnitude;
    Character* best = nullptr;
    float bestSqr = 0.0f;
    for (Transform* child : holder->transform().children()) {
        Character* c = child->gameObject()->GetComponent<Character>();
        // Bosses and the hero are passed over, and so is a corpse whose Character component is
        // already gone.
        if (!c || !IsEnemy(*c)) continue;
        Vector3 q = child->position();
        if (Vector3::Angle(q - p, f) > aMaxAngle) continue;
        // Height is taken in the aiming object's own space, so its tilt matters. The range is half
        // open: -2 is accepted, 0 is not.
        float y = origin.InverseTransformPoint(q).y;
        if (!(y >= -2.0f && y < 0.0f)) continue;
        float sqr = (q - p).sqrMagnitude();
        if (sqr > limit) continue;
        if (!best || sqr <= bestSqr) {
            best = c;
            bestSqr = sqr;
        }
    }
    return best;
}

void CharacterManager::AllowInputEnemies(bool aState) {
    // Stored before the holder is looked up, so the choice is kept even when there is no holder
    // yet.
    enemiesAllowed = aState;
    SceneObject* holder = characterHolder.get();
    if (!holder) return;
    for (Transform* child : holder->transform().children())
        if (Character* c = child->gameObject()->GetComponent<Character>(); c && IsEnemy(*c)) c->AllowInput(aState);
}

void CharacterManager::ResetToDefaults() {
    maximumAllowedCharacters = kDesktopCap;
    characterHolder.reset();
    enemiesAllowed = true;
    mapIcons = nullptr;
    // This is a reference to BattleMode::active, so clearing it also empties the link the lower
    // layers ask.
    battleModeActive = nullptr;
    enemyKind = "Enemy";
    bossKind = "Boss";
    heroKind = "Ravozi";
}

}  // namespace rv
