// Animation events reaching a dead character are logged by the catcher; a missing skin is logged
// and changes nothing.
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/HeroFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace rv::test {
namespace {

TEST(CharacterAnimationEventCatcher, LogsEveryEventOfADeadCharacter) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    SceneObject* body = hero->gameObject();
    // The frame after the kill comes before the messages, so that they reach an object whose
    // character is already dead.
    hero->Kill();
    w.Frames(1);
    // The notes are written at debug level. The level is shared by the whole program, so it is put
    // back to Info once the messages are sent.
    Log::SetMinimumLevel(LogLevel::Debug);
    LogCapture log;
    AnimationEvent e;
    e.stringParameter = "Fire1";
    // SetAnimation is sent a whole AnimationEvent and the other two a std::string. The string is
    // built explicitly because std::any keeps the exact type, and a bare literal would be stored
    // as a const char*.
    body->SendMessage("SetAnimation", std::any(e));
    body->SendMessage("ResetAnimation", std::any(std::string("Jump")));
    body->SendMessage("PlaySFX", std::any(std::string("HammerFootstep_5")));
    Log::SetMinimumLevel(LogLevel::Info);
    EXPECT_TRUE(log.Contains("[CharacterAnimationEventCatcher] We're dead, but still let's try to SET: Fire1"));
    EXPECT_TRUE(log.Contains("[CharacterAnimationEventCatcher] We're dead, but still let's try to RESET: Jump"));
    EXPECT_TRUE(log.Contains("[CharacterAnimationEventCatcher] We're dead, but still let's try to play a SFX: HammerFootstep_5"));
}

TEST(RavoziSkin, AMissingSkinIsLoggedAndChangesNothing) {
    HeroWorld w;
    Ravozi* hero = w.Hero();
    ASSERT_NE(hero, nullptr);
    std::vector<std::string> before;
    // The textures are gathered in renderer order, so the final comparison also fails when a
    // renderer is added, lost or moved.
    for (MeshRenderer* r : hero->gameObject()->GetComponentsInChildren<MeshRenderer>()) before.push_back(r->texture);
    Log::SetMinimumLevel(LogLevel::Debug);
    LogCapture log;
    hero->ChangeSkin("NoSuchSkin");
    Log::SetMinimumLevel(LogLevel::Info);
    EXPECT_TRUE(log.Contains("[Ravozi] Could not load the new skin! Check the path and the file."));
    std::vector<std::string> after;
    for (MeshRenderer* r : hero->gameObject()->GetComponentsInChildren<MeshRenderer>()) after.push_back(r->texture);
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace rv::test
