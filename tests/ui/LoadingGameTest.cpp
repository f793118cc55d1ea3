// The battle maps' loading panel: the banner while it is up, a bar that fills over at least the
// banner's time and never ahead of the load, and the map shown only once the bar is full.
#include "ui/LoadingGame.h"

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/InterfaceLinks.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "support/FrameRunner.h"
#include "support/AdvertFakes.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

class LoadingGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        InterfaceLinks::adverts = &adverts;
        scenes = world.AddSystem<SceneManager>(world, resources);
        scenes->LoadSceneNow("Menu");
        SceneObject* object = world.CreateObject("LoadingPanel");
        object->SetActive(false);
        fill = world.CreateObject("Fill", object)->AddComponent<RectTransform>();
        fill->sizeDelta = {0.0f, 30.0f};
        panel = object->AddComponent<LoadingGame>();
        panel->_image_SliderContent = Ref<SceneObject>(fill->gameObject());
        panel->_bannarShowTime = 1.0f;
    }
    void TearDown() override { GameStatics::ResetToDefaults(); }

    Resources resources{{std::string(RAVOZI_TEST_DATA) + "/templates"}};
    World world;
    SceneManager* scenes = nullptr;
    RectTransform* fill = nullptr;
    LoadingGame* panel = nullptr;
    test::FakeAdverts adverts;
    int& bannersShown = adverts.bannersShown;
    int& bannersHidden = adverts.bannersHidden;
};

TEST_F(LoadingGameTest, TheBannerIsUpWhileThePanelIs) {
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(bannersShown, 1);
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(bannersHidden, 1);
}

TEST_F(LoadingGameTest, TheBarFillsOverTheBannersTimeThenTheMapShows) {
    panel->gameObject()->SetActive(true);
    panel->SetBulletPosition(0.5f);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 122.0f);
    EXPECT_FLOAT_EQ(fill->sizeDelta.y, 30.0f);

    panel->LoadScene("Arena");
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0.0f);
    test::RunSeconds(world, 0.5);
    // The small map is loaded long before; the bar still only half way.
    EXPECT_EQ(scenes->activeScene(), "Menu");
    EXPECT_GT(fill->sizeDelta.x, 0.3f * LoadingGame::kBarWidth);
    EXPECT_LT(fill->sizeDelta.x, 0.6f * LoadingGame::kBarWidth);
    LogCapture log;
    panel->LoadScene("Menu");  // one load at a time
    EXPECT_TRUE(log.Contains("[LoadingGame] Already loading Arena"));
    test::RunSeconds(world, 0.6);
    EXPECT_EQ(scenes->activeScene(), "Menu") << "held for 0.1 s with the bar full";
    test::RunSeconds(world, 0.3);
    EXPECT_EQ(scenes->activeScene(), "Arena");
}

TEST_F(LoadingGameTest, AMapThatCannotBeLoadedIsToldAndNothingChanges) {
    panel->gameObject()->SetActive(true);
    LogCapture log;
    panel->LoadScene("NoSuchMap");
    test::RunSeconds(world, 2.0);
    EXPECT_EQ(scenes->activeScene(), "Menu");
    EXPECT_TRUE(log.Contains("[LoadingGame] NoSuchMap could not be loaded"));
    EXPECT_FALSE(panel->loading());
}

}  // namespace
}  // namespace rv
