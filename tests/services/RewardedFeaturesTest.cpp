// The rewarded offers of the game through the real chain (advert manager, the game's own advert
// service, the advert screen's clip): the revival, the menu's cash and the lucky draw's video draw
// are given only when the clip plays to its end; skipping it (possible after a few seconds) gives
// nothing, and every request is answered once.
#include <gtest/gtest.h>

#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "core/EventDispatcher.h"
#include "core/InputManager.h"
#include "core/EventStringEnum.h"
#include "flow/GameWiring.h"
#include "platform/input/PointerCursor.h"
#include "platform/services/AdService.h"
#include "services/AdServicesManager.h"
#include "ui/AdvertScreen.h"
#include "ui/LuckDrawPlane.h"
#include "platform/ui/Text.h"
#include "ui/MenuPanelsFixture.h"

namespace rv::test {
namespace {

enum class Viewer { WatchesToTheEnd, SkipsWhenAllowed, TriesToSkipTooEarly };

class RewardedFeaturesTest : public MenuPanelsTest, public ::testing::WithParamInterface<Viewer> {
protected:
    void SetUp() override {
        MenuPanelsTest::SetUp();
        world.AddSystem<AdService>();
        ads = world.CreateObject("Ads")->AddComponent<AdServicesManager>();
        screen = Make("UI/AdvertScreen")->GetComponent<AdvertScreen>();
        GameWiring::ConnectAdverts();
        Seconds(1.0);  // the first video loads
        ASSERT_TRUE(InterfaceLinks::RewardedVideoLoaded());
    }
    void TearDown() override {
        GamePanel::adverts = nullptr;
        MissionManager::missionHolder = Ref<SceneObject>();
        MenuPanelsTest::TearDown();
    }
    // The player in front of the clip that has just started.
    void View() {
        ASSERT_TRUE(screen->clipPlaying());
        switch (GetParam()) {
            case Viewer::WatchesToTheEnd: Seconds(AdvertScreen::ClipSeconds() + 0.5); break;
            case Viewer::SkipsWhenAllowed:
                Seconds(AdvertScreen::kSkippableAfter + 0.2);
                screen->Skip();
                Seconds(0.5);
                break;
            case Viewer::TriesToSkipTooEarly:
                Seconds(1.0);
                screen->Skip();  // not offered yet: the clip plays on
                EXPECT_TRUE(screen->clipPlaying());
                Seconds(AdvertScreen::ClipSeconds());
                break;
        }
        EXPECT_FALSE(screen->clipPlaying());
    }
    bool Granted() const { return GetParam() != Viewer::SkipsWhenAllowed; }

    AdServicesManager* ads = nullptr;
    AdvertScreen* screen = nullptr;
};

TEST_P(RewardedFeaturesTest, TheRevivalComesOnlyWithTheWholeClip) {
    auto* hero = world.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Ref<Ravozi> alive(hero);
    Scripts::hammer = Ref<Component>(hero);
    MissionManager::missionHolder = Ref<SceneObject>(world.CreateObject("Missions"));
    hud->gameObject()->SetActive(true);
    int revivals = 0;
    hud->ShowRevivalPlane([&revivals] { ++revivals; });
    hud->OnClickShowRevivalVideo();
    View();
    Seconds(0.5);
    EXPECT_EQ(revivals, Granted() ? 1 : 0);
    // A killed hero may be gone altogether; one revived is still there, alive.
    if (Granted()) {
        ASSERT_TRUE(alive);
        EXPECT_FALSE(alive->characterData.playerDead);
    } else {
        EXPECT_TRUE(!alive || alive->characterData.playerDead);
    }
}

TEST_P(RewardedFeaturesTest, TheMenuCashComesOnlyWithTheWholeClip) {
    int paid = 0;
    EventManager& events = EventDispatcher::GetInstance().GetEventManagerInstance();
    const auto id = events.AddEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, [&paid](int32_t anAmount) { paid += anAmount; });
    SceneObject* menu = Make("UI/MenuPanel");
    menu->GetComponent<MenuPanel>()->OnClickVideoReward();
    View();
    Seconds(0.5);
    events.RemoveEventListener<int32_t>(EventStringEnum::OnMoneyNumChanged, id);
    EXPECT_EQ(paid, Granted() ? MenuPanel::kVideoRewardCash : 0);
}

TEST_P(RewardedFeaturesTest, TheLuckyDrawsVideoDrawComesOnlyWithTheWholeClip) {
    SceneObject* screen = world.CreateObject("LuckDrawPanel", Scripts::interfaceScript->gameObject());
    world.CreateObject("Text_Content", screen)->AddComponent<Text>();
    auto* plane = screen->AddComponent<LuckDrawPlane>();
    int draws = 0;
    plane->RequestDrawVideo([&draws] { ++draws; });
    View();
    Seconds(0.5);
    EXPECT_EQ(draws, Granted() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Services, RewardedFeaturesTest,
                         ::testing::Values(Viewer::WatchesToTheEnd, Viewer::SkipsWhenAllowed, Viewer::TriesToSkipTooEarly),
                         [](const ::testing::TestParamInfo<Viewer>& info) {
                             switch (info.param) {
                                 case Viewer::WatchesToTheEnd: return "WatchesToTheEnd";
                                 case Viewer::SkipsWhenAllowed: return "SkipsWhenAllowed";
                                 case Viewer::TriesToSkipTooEarly: return "TriesToSkipTooEarly";
                             }
                             return "Unknown";
                         });

// The advert screen itself: the skip button appears only once skipping is allowed, the clip runs
// through the game's features, and the interstitial card closes by itself.
TEST_F(MenuPanelsTest, TheAdvertScreenShowsTheClipAndTheCard) {
    auto* service = world.AddSystem<AdService>();
    auto* screen = Make("UI/AdvertScreen")->GetComponent<AdvertScreen>();
    ASSERT_TRUE(service->hasPresenter());
    std::vector<AdService::Outcome> outcomes;
    screen->PlayClip([&outcomes](AdService::Outcome o) { outcomes.push_back(o); });
    SceneObject* skip = PanelTools::Child(*screen->gameObject(), "Clip/AdvertSkipButton");
    ASSERT_NE(skip, nullptr);
    Seconds(1.0);
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_EQ(PanelTools::GetText(*screen->gameObject(), "Clip/Caption"), AdvertScreen::ClipScenes()[0].caption);
    Seconds(AdvertScreen::kSkippableAfter);
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_EQ(PanelTools::GetText(*screen->gameObject(), "Clip/Caption"), AdvertScreen::ClipScenes()[2].caption);
    // A second clip asked for meanwhile is refused at once.
    screen->PlayClip([&outcomes](AdService::Outcome o) { outcomes.push_back(o); });
    EXPECT_EQ(outcomes, std::vector<AdService::Outcome>{AdService::Outcome::Failed});
    Seconds(AdvertScreen::ClipSeconds());
    EXPECT_EQ(outcomes, (std::vector<AdService::Outcome>{AdService::Outcome::Failed, AdService::Outcome::Completed}));

    screen->ShowCard([&outcomes](AdService::Outcome o) { outcomes.push_back(o); });
    EXPECT_TRUE(screen->cardShown());
    Seconds(AdvertScreen::kCardSeconds + 0.5);
    EXPECT_FALSE(screen->cardShown());
    EXPECT_EQ(outcomes.size(), 3u);

    screen->ShowBannerStrip(true);
    EXPECT_TRUE(PanelTools::Child(*screen->gameObject(), "Banner")->activeSelf());
    screen->ShowBannerStrip(false);
    EXPECT_FALSE(PanelTools::Child(*screen->gameObject(), "Banner")->activeSelf());
}

// A full-screen advert holds the game behind it (nobody shoots a player who cannot see), frees the
// pointer for its buttons, and gives back the time scale it found, slow motion included, before the
// answer runs.
TEST_F(MenuPanelsTest, AFullScreenAdvertHoldsTheGameBehindIt) {
    world.AddSystem<AdService>();
    auto* screen = Make("UI/AdvertScreen")->GetComponent<AdvertScreen>();
    world.time().SetTimeScale(0.5f);
    auto* pointer = world.AddSystem<PointerCursor>();
    pointer->SetShown(false);  // locked for play on the desktop
    float scaleSeenByTheAnswer = -1.0f;
    screen->PlayClip([&](AdService::Outcome) { scaleSeenByTheAnswer = world.time().timeScale(); });
    Seconds(1.0);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(pointer->shown()) << "the skip button can be clicked";
    Seconds(AdvertScreen::ClipSeconds());
    EXPECT_FALSE(screen->clipPlaying());
    EXPECT_TRUE(pointer->locked());
    EXPECT_EQ(scaleSeenByTheAnswer, 0.5f);
    EXPECT_EQ(world.time().timeScale(), 0.5f);

    world.time().SetTimeScale(1.0f);
    screen->ShowCard([](AdService::Outcome) {});
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    Seconds(AdvertScreen::kCardSeconds + 0.5);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// The pause key's banner goes through the advert manager: shown once loaded, hidden on resuming.
TEST_F(MenuPanelsTest, ThePauseKeysBannerIsTheAdvertManagers) {
    world.AddSystem<AdService>();
    auto* input = world.CreateObject("InputManager")->AddComponent<InputManager>();
    Scripts::inputManager = Ref<InputManager>(input);
    auto* ads = world.CreateObject("Ads")->AddComponent<AdServicesManager>();
    GameWiring::ConnectAdverts();
    ASSERT_TRUE(input->showBanner && input->hideBanner);
    Seconds(1.0);
    ASSERT_TRUE(ads->IsBannerLoaded());
    input->showBanner();
    EXPECT_TRUE(ads->_isBannerShowing);
    input->hideBanner();
    EXPECT_FALSE(ads->_isBannerShowing);
}

}  // namespace
}  // namespace rv::test
