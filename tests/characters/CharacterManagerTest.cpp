/*
 * Checks which characters CharacterManager creates or refuses, what the hero is given, which nodes
 * the templates contain and which enemy the auto aim picks. The fixture directs the enemy, boss
 * and hero kinds to one test character, so the manager runs without their real behaviours. Its
 * settings and those of GameData are static, and a test must set them before the call that reads
 * them: mobile before Initialize, buildAI before AddCharacter. New characters become children of
 * one holder, and its child count serves both the cap and the tests.
 */
#include "combat/CombatFixture.h"
#include "core/EntryError.h"

namespace rv::test {
namespace {

class CharacterRegistry : public ::testing::Test {
protected:
    // The body runs after the member w has been built, so these kinds replace whatever building
    // the world left in them.
    CharacterRegistry() {
        CharacterManager::enemyKind = "CombatTestCharacter";
        CharacterManager::bossKind = "CombatTestCharacter";
        CharacterManager::heroKind = "CombatTestCharacter";
    }
    // Counts the direct children of the holder, whatever they are: hero, enemies or plain objects.
    int Count() const { return CharacterManager::characterHolder->transform().childCount(); }
    SpawnData At(const Vector3& p) {
        SpawnData s;
        s.position = p;
        return s;
    }
    CombatWorld w;
};

TEST_F(CharacterRegistry, InitializeFindsOrMakesTheHolderAndCapsTouchBuilds) {
    EXPECT_EQ(CharacterManager::characterHolder->name(), "Characters");
    EXPECT_EQ(CharacterManager::maximumAllowedCharacters, 250);
    SceneObject* holder = CharacterManager::characterHolder.get();
    // The flag has no effect until Initialize runs again, which lowers the cap from 250 to 21.
    GameData::mobile = true;
    CharacterManager::Initialize(w.world);
    EXPECT_EQ(CharacterManager::characterHolder.get(), holder) << "found, not made twice";
    EXPECT_EQ(CharacterManager::maximumAllowedCharacters, 21);
}

// One spawn attempt: the type, the state of the AI switch, and whether a character is expected.
struct AddCase {
    const char* type;
    bool buildAI;
    bool created;
};

TEST_F(CharacterRegistry, AddCharacterByTypeAndSwitch) {
    // The switch holds back enemies and bosses but not the hero, who is made with it on or off.
    // The refused rows also show that a refusal leaves the holder's child count unchanged.
    for (AddCase c : {AddCase{"EnemySoldier", true, true}, AddCase{"EnemySuit", true, true}, AddCase{"EnemyBigBoss", true, true},
                      AddCase{"EnemySwat", false, false}, AddCase{"EnemyKatie", false, false}, AddCase{"Ravozi", false, true},
                      AddCase{"Ravozi", true, true}}) {
        GameData::buildAI = c.buildAI;
        int before = Count();
        EXPECT_EQ(CharacterManager::AddCharacter(c.type, CharacterManager::CONTROLLER::AI, At({1, 0, 2})), c.created) << c.type;
        EXPECT_EQ(Count(), before + (c.created ? 1 : 0)) << c.type;
        if (!c.created) continue;
        // A new character is added at the end of the holder's children, so the last child is the
        // one just made.
        SceneObject* made = CharacterManager::characterHolder->transform().children().back()->gameObject();
        auto* ch = made->GetComponent<Character>();
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->type, c.type);
        EXPECT_TRUE(Vector3::Approximately(made->transform().position(), {1, 0, 2}));
    }
}

TEST_F(CharacterRegistry, UnknownTypesAndMissingBehavioursCreateNothingAndSaySo) {
    LogCapture log;
    EXPECT_FALSE(CharacterManager::AddCharacter("Pedestrian", CharacterManager::CONTROLLER::AI, At({})));
    EXPECT_TRUE(log.Contains("Unknown character type Pedestrian"));
    // Now the type is known but its behaviour is not, so the failure can come after an object has
    // been made. The count of 0 below shows that no half-built character stays in the holder and
    // takes up room under the cap.
    CharacterManager::enemyKind = "NoSuchBehaviour";
    EXPECT_FALSE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, At({})));
    EXPECT_TRUE(log.Contains("No character behaviour NoSuchBehaviour"));
    EXPECT_EQ(Count(), 0) << "nothing left behind";
    // A listed type missing from the content table is a content error.
    Data::Shared->Get("Characters").d()->Remove("EnemySwat");
    // This differs from an unknown type, which returns false and logs: a known type without its
    // table entry throws.
    EXPECT_THROW(CharacterManager::AddCharacter("EnemySwat", CharacterManager::CONTROLLER::AI, At({})), EntryError);
}

TEST_F(CharacterRegistry, TheCapCountsEveryChildTheHeroIncluded) {
    GameData::mobile = true;
    CharacterManager::Initialize(w.world);
    ASSERT_TRUE(CharacterManager::AddCharacter("Ravozi", CharacterManager::CONTROLLER::User, At({})));
    // Twenty bare objects and the hero make 21. They have no Character component and still fill
    // the cap, so dead bodies waiting for removal use up places. The hero gets no exception from
    // the full cap either.
    for (int k = 1; k < 21; ++k) w.world.CreateObject("Waiting corpse", CharacterManager::characterHolder.get());
    EXPECT_EQ(Count(), 21);
    EXPECT_FALSE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, At({})));
    EXPECT_FALSE(CharacterManager::AddCharacter("Ravozi", CharacterManager::CONTROLLER::User, At({})));
    EXPECT_EQ(Count(), 21);
}

TEST_F(CharacterRegistry, TheHeroTakesGlobalSettingsTheMagnumAndTheBattleTemplate) {
    GameData::godMode = true;
    GameData::mobile = true;
    GameData::boughtShopItems = {"ShopItem12"};
    bool battle = true;
    // The callback holds a reference to the local variable, so it may be called only while this
    // test is running.
    CharacterManager::battleModeActive = [&] { return battle; };
    ASSERT_TRUE(CharacterManager::AddCharacter("Ravozi", CharacterManager::CONTROLLER::User, At({})));
    SceneObject* hero = CharacterManager::characterHolder->transform().children().back()->gameObject();
    // The object keeps the plain hero name in battle mode too, so the variant has to be recognised
    // by its helmet node.
    EXPECT_EQ(hero->name(), "Ravozi_Prefab");
    auto* c = hero->GetComponent<Character>();
    EXPECT_TRUE(c->characterData.godMode);
    EXPECT_TRUE(c->characterData.autoAim);
    EXPECT_EQ(c->characterData.weapon, "Magnum");
    EXPECT_NE(hero->transform().FindDeep("Battle Helmet Mesh"), nullptr) << "the battle variant";
    EXPECT_NE(hero->transform().FindDeep("Bip001 Spine"), nullptr);
    EXPECT_NE(hero->transform().FindDeep("Ravozi R Hand"), nullptr);
}

TEST(HeroSkins, TheEquippedSkinItemPicksTheTemplateSuffix) {
    // The suffixes do not follow the item numbers: 28 gives "3", 30 gives "4" and 29 gives none.
    // The suffix therefore cannot be computed from the number. No item and ShopItem25 both lead to
    // the plain template.
    for (auto [item, suffix] : std::vector<std::pair<const char*, const char*>>{
             {"", ""}, {"ShopItem25", ""}, {"ShopItem26", "1"}, {"ShopItem27", "2"}, {"ShopItem28", "3"}, {"ShopItem30", "4"}, {"ShopItem29", ""}})
        EXPECT_EQ(CharacterManager::SkinSuffix(item), suffix) << item;
}

TEST_F(CharacterRegistry, EveryCharacterTemplateHasTheNodesThePartsLookUp) {
    for (const char* type : {"EnemySoldier", "EnemyArmored", "EnemySwat", "EnemySuit", "EnemyJuggernaut", "EnemyKatie", "EnemyBigBoss"}) {
        SceneObject* o = Loader::LoadTemplate(w.world, std::string("Enemies/") + type + "_Prefab");
        ASSERT_NE(o, nullptr) << type;
        EXPECT_EQ(o->layer(), GameLayers::Enemies);
        EXPECT_NE(o->transform().FindDeep("Bip001 Spine"), nullptr) << type;
        // The hand nodes carry the character type in their names, so a template copied for a new
        // type needs them renamed.
        EXPECT_NE(o->transform().FindDeep(std::string(type) + " R Hand"), nullptr) << type;
        EXPECT_NE(o->transform().FindDeep(std::string(type) + " L Hand"), nullptr) << type;
        // This node is fetched by position, not by name, so changing the order of a template's
        // children breaks it.
        EXPECT_EQ(o->transform().GetChild(1)->gameObject()->name(), "Bip001") << "the second child is the skeleton root";
    }
    // Two folders with five suffixes make ten hero templates, and these are the same suffixes
    // SkinSuffix can return.
    for (const char* folder : {"Ravozi/", "Vederi2/"})
        for (const char* suffix : {"", "1", "2", "3", "4"}) {
            SceneObject* hero = Loader::LoadTemplate(w.world, std::string(folder) + "Ravozi_Prefab" + suffix);
            ASSERT_NE(hero, nullptr) << folder << suffix;
            EXPECT_EQ(hero->layer(), GameLayers::Ravozi);
            for (const char* node : {"Bip001 Spine", "Ravozi R Hand", "WeaponContainer", "jiangluosan"})
                EXPECT_NE(hero->transform().FindDeep(node), nullptr) << folder << suffix << ": " << node;
        }
    EXPECT_NE(Loader::LoadTemplate(w.world, "Ravozi/Jiangluosan"), nullptr);
    // Bosses stand taller than soldiers.
    auto height = [&](const char* type) {
        SceneObject* o = Loader::LoadTemplate(w.world, std::string("Enemies/") + type + "_Prefab");
        return o->transform().FindDeep("Bip001 Head")->position().y;
    };
    // The head bone stands for the height. With a soldier's head at 1.6, for example, a boss's
    // would have to be above 2.4.
    EXPECT_GT(height("EnemyJuggernaut"), 1.5f * height("EnemySoldier"));
    EXPECT_GT(height("EnemyBigBoss"), 1.5f * height("EnemySoldier"));
}

class AutoAim : public CharacterRegistry {
protected:
    // Puts the character straight under the holder without AddCharacter, so neither the cap nor
    // the AI switch applies. The type string decides whether it counts as an enemy or a boss.
    Character* Enemy(const std::string& name, const Vector3& at, const std::string& type = "EnemySoldier") {
        SceneObject* o = w.world.CreateObject(name, CharacterManager::characterHolder.get());
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<CombatTestCharacter>();
        c->type = type;
        return c;
    }
    // The camera-like aiming object: at 1.5 m, looking along +Z.
    SceneObject* Eye() {
        SceneObject* eye = w.world.CreateObject("Eye");
        eye->transform().SetPosition({0, 1.5f, 0});
        return eye;
    }
};

TEST_F(AutoAim, OnlyEnemiesAheadAndSlightlyBelowWithinReachCount) {
    SceneObject* eye = Eye();
    Enemy("Level", {0, 1.5f, 10});        // local y = 0: ignored
    Enemy("TooLow", {0, -1.0f, 10});      // local y = -2.5: ignored
    Enemy("Behind", {0, 0.5f, -10});      // outside the angle
    Enemy("Boss", {0, 0.5f, 5}, "EnemyJuggernaut");  // not an Enemy
    // One search covers all four exclusions, since a character wrongly accepted would be returned
    // instead of null.
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 50, 10), nullptr);
    // It is 1 below the eye and 40 ahead, about 40.01 away: inside a reach of 50 and outside one
    // of 39.9.
    Character* far = Enemy("Far", {0, 0.5f, 40});
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 50, 10), far);
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 39.9f, 10), nullptr) << "the limit is a plain distance";
    // About 30.07 away, so it is nearer than Far and takes its place as the result.
    Character* edge = Enemy("Edge", {0, -0.5f, 30});  // local y = -2: still counts
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 50, 10), edge);
}

TEST_F(AutoAim, OfTwoEquallyNearTheLaterOneWins) {
    SceneObject* eye = Eye();
    // Both squared distances are 1 + 1 + 400 = 402. The later child wins, so an equal distance has
    // to replace the best found so far; a strict "less than" would keep Left.
    Enemy("Left", {-1, 0.5f, 20});
    Character* right = Enemy("Right", {1, 0.5f, 20});
    EXPECT_EQ(CharacterManager::AutoAimEnemy(eye, 50, 10), right);
}

TEST_F(AutoAim, AllowInputEnemiesLeavesBossesAlone) {
    Character* soldier = Enemy("Soldier", {0, 0, 5});
    Character* boss = Enemy("Boss", {0, 0, 8}, "EnemyKatie");
    // Both start with input allowed, so a flag that is false afterwards was cleared by the call.
    soldier->allowInput = boss->allowInput = true;
    CharacterManager::AllowInputEnemies(false);
    EXPECT_FALSE(soldier->allowInput);
    EXPECT_TRUE(boss->allowInput);
}

}  // namespace
}  // namespace rv::test
