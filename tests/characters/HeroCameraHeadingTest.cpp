// Mouse look turns the hero and the camera together: over long turns one way, with the pointer
// locked at the window's edge, through bullet time and back, they face the same way.
#include <cmath>
#include <string>

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "characters/HeroFixture.h"
#include "platform/input/InputScript.h"
#include "platform/math/Mathf.h"

namespace rv::test {
namespace {

float Heading(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

class HeroCameraHeading : public ::testing::Test {
protected:
    void SetUp() override {
        CameraManager::Initialize(w.world);
        ASSERT_NE(CameraManager::AddCamera(), nullptr);
        hero = w.Hero();
        ASSERT_NE(hero, nullptr);
        CameraManager::UpdateSettings("Ravozi", hero->gameObject());
        hero->AllowInput(true);
        CameraManager::AllowInput(true);
        w.Frames(2);
    }
    // The mouse pushed right by `aPixels` a frame for `aFrames` frames, the pointer at the edge.
    void Turn(int aFrames, int aPixels) {
        std::string script;
        uint64_t first = w.world.time().frameCount() + 1;
        for (int i = 0; i < aFrames; ++i) script += Str("f", first + uint64_t(i), " mouse 1279 360 ", aPixels, " 0\n");
        w.input->SetScript(InputScript::Parse(script, "turn.txt"));
        for (int i = 0; i < aFrames + 1; ++i) {
            w.Frames(1);
            float apart = std::fabs(Mathf::DeltaAngle(Heading(hero->transform()), Heading(camera())));
            worst = std::max(worst, apart);
            float now = Heading(hero->transform());
            turned += Mathf::DeltaAngle(last, now);
            last = now;
        }
    }
    const Transform& camera() { return CameraManager::activeCamera->transform(); }
    HeroWorld w;
    Ravozi* hero = nullptr;
    float worst = 0.0f, turned = 0.0f, last = 0.0f;
};

TEST_F(HeroCameraHeading, StartsBehindTheHero) {
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(Heading(hero->transform()), Heading(camera()))), 3.0f);
}

struct TurnCase {
    int frames;
    int pixels;
};

class HeroCameraTurns : public HeroCameraHeading, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(HeroCameraTurns, TurnTogetherFarPastOneRevolution) {
    last = Heading(hero->transform());
    Turn(GetParam().frames, GetParam().pixels);
    EXPECT_GT(std::fabs(turned), 720.0f) << "turned " << turned;
    EXPECT_LT(worst, 3.0f) << "hero and camera parted by " << worst << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Table, HeroCameraTurns,
                         ::testing::Values(TurnCase{300, 12}, TurnCase{200, -18}, TurnCase{1200, 3}));

TEST_F(HeroCameraHeading, StayTogetherThroughBulletTime) {
    last = Heading(hero->transform());
    Turn(60, 12);  // about 170 degrees away from the start
    w.in().SetButtonDown("HammerTime");
    w.Frames(3);
    ASSERT_TRUE(hero->isInBulletTime);
    Turn(20, 12);
    w.in().SetButtonUp("HammerTime");
    w.Frames(3);
    ASSERT_FALSE(hero->isInBulletTime);
    Turn(30, 12);
    EXPECT_LT(worst, 3.0f) << "hero and camera parted by " << worst << " degrees";
    // The sets of bullet time name no target: the camera still goes where the hero goes.
    Vector3 before = camera().position();
    w.in().SetAxis("Vertical", 1.0f);
    w.Frames(40);
    EXPECT_GT((camera().position() - before).magnitude(), 1.0f);
}

}  // namespace
}  // namespace rv::test
