// The advertising manager over the game's own advert service: every request is answered exactly
// once whatever the service does, a rewarded video answers true only when watched to the end, and
// failed loads wait 20 s of real time before the next attempt.
#include "services/AdServicesManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/AdService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

using Behaviour = AdService::Behaviour;
using Outcome = AdService::Outcome;
using Unit = AdService::Unit;

// Drives the advertising manager against a scripted advert service on a fake clock. Both read
// `now`, and Step moves it on and runs one frame, so timeouts and retry waits pass without real
// waiting. A clip or interstitial handed to the presenter leaves its answer callback in `pending`,
// and the test ends the advert by calling it. What the manager then tells the game is collected in
// `videoAnswers` or in a local counter. Behaviours that concern the first load are set before
// Start, since its first frame already begins loading.
class AdServicesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        service = world.AddSystem<AdService>();
        service->SetClock([this] { return now; });
    }
    void TearDown() override { Log::SetConsole(true); }

    // Starts the manager; `aPresenter` false leaves the service with nothing to show adverts on.
    void Start(bool aPresenter = true) {
        if (aPresenter)
            service->SetPresenter([this](Unit aUnit, std::function<void(Outcome)> anAnswer) {
                shown.push_back(aUnit);
                pending.push_back(std::move(anAnswer));
            });
        ads = world.CreateObject("Ads")->AddComponent<AdServicesManager>();
        // Set before the first frame, so the manager's first load is already timed by the fake
        // clock.
        ads->realTime = [this] { return now; };
        // Runs the first frame with no time passing; tests rely on loading having begun when Start
        // returns.
        Step(0.0);
    }
    // Moves the fake real-time clock on, one frame.
    void Step(double aSeconds) {
        now += aSeconds;
        RunFrames(world, 1);
    }
    // Rounds up to whole frames: StepFor(1.0) runs four frames of 0.25, while a length of 1.0 with
    // frames of 0.4 runs three and moves the clock 1.2. The small margin keeps rounding in the sum
    // from adding an extra frame.
    void StepFor(double aSeconds, double aFrame = 0.25) {
        for (double t = 0.0; t < aSeconds - 1e-9; t += aFrame) Step(aFrame);
    }
    // A video request; every answer it gets is appended to `videoAnswers`.
    void RequestVideo() {
        ads->ShowRewardVedio([this](bool aWatched) { videoAnswers.push_back(aWatched); });
    }

    World world{7};
    AdService* service = nullptr;
    AdServicesManager* ads = nullptr;
    double now = 0.0;
    std::vector<Unit> shown;
    // Callbacks stay here after being called, which lets a test answer the same advert twice.
    std::vector<std::function<void(Outcome)>> pending;
    std::vector<bool> videoAnswers;
};

TEST_F(AdServicesManagerTest, ARewardedVideoIsAnsweredOnceAndTrueOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        Behaviour behaviour;
        bool presenter;
        std::optional<Outcome> outcome;  // how the shown clip ends; none: never shown
        bool answer;
    };
    const Case cases[] = {
        {"watched to the end", Behaviour::Serve, true, Outcome::Completed, true},
        {"skipped", Behaviour::Serve, true, Outcome::Skipped, false},
        {"the clip failed", Behaviour::Serve, true, Outcome::Failed, false},
        {"the show failed", Behaviour::FailShow, true, std::nullopt, false},
        {"nothing can show it", Behaviour::Serve, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pending.clear();
        videoAnswers.clear();
        World fresh{7};
        // Each case in its own world: the service and manager of the last one are gone.
        service = fresh.AddSystem<AdService>();
        service->SetClock([this] { return now; });
        service->SetBehaviour(Unit::RewardedVideo, c.behaviour);
        if (c.presenter)
            service->SetPresenter([this](Unit, std::function<void(Outcome)> anAnswer) { pending.push_back(std::move(anAnswer)); });
        ads = fresh.CreateObject("Ads")->AddComponent<AdServicesManager>();
        ads->realTime = [this] { return now; };
        // Four frames of 0.25 give the first video one second to load.
        for (int k = 0; k < 4; ++k) {
            now += 0.25;
            RunFrames(fresh, 1);
        }
        // Holds for all five cases, also where the show will fail or there is no presenter: ready
        // means loaded, not that showing will succeed.
        ASSERT_TRUE(ads->IsRewardVideoReady());
        RequestVideo();
        EXPECT_FALSE(ads->IsRewardVideoReady()) << "a video being shown is not on offer";
        if (c.outcome) {
            ASSERT_EQ(pending.size(), 1u);
            pending[0](*c.outcome);
            pending[0](Outcome::Completed);  // a second answer from the screen counts for nothing
        }
        // Another second, for an answer that comes on a later frame and for the next video to
        // load.
        for (int k = 0; k < 4; ++k) {
            now += 0.25;
            RunFrames(fresh, 1);
        }
        // Comparing the whole list checks count and value together: after a skipped clip, a second
        // answer let through would give {false, true} instead of {false}.
        EXPECT_EQ(videoAnswers, std::vector<bool>{c.answer});
        EXPECT_TRUE(ads->IsRewardVideoReady() || c.behaviour == Behaviour::FailShow || !c.presenter)
            << "the next video loads after a shown one";
    }
}

TEST_F(AdServicesManagerTest, AVideoThatNeverEndsIsAnsweredNoAfterTheTimeOut) {
    service->SetBehaviour(Unit::RewardedVideo, Behaviour::NeverClose);
    Start();
    StepFor(1.0);
    RequestVideo();
    // Stops about a second short of the timeout; the two seconds that follow carry the clock past
    // it.
    StepFor(AdServicesManager::kShowTimeoutSeconds - 1.0, 1.0);
    EXPECT_TRUE(videoAnswers.empty());
    StepFor(2.0, 1.0);
    EXPECT_EQ(videoAnswers, std::vector<bool>{false});
}

TEST_F(AdServicesManagerTest, NoVideoLoadedIsAnsweredNoAtOnce) {
    service->SetBehaviour(Unit::RewardedVideo, Behaviour::Unavailable);
    Start();
    StepFor(2.0);
    EXPECT_FALSE(ads->IsRewardVideoReady());
    RequestVideo();
    // No frame runs between the request and this check, so the refusal has to come from within the
    // call itself.
    EXPECT_EQ(videoAnswers, std::vector<bool>{false});
}

TEST_F(AdServicesManagerTest, ARequestWhileAVideoPlaysIsTurnedDownAndTheFirstKeepsItsAnswer) {
    Start();
    StepFor(1.0);
    ASSERT_TRUE(ads->IsRewardVideoReady());
    RequestVideo();
    RequestVideo();
    // This one answer belongs to the second request, refused on the spot; the first is still
    // waiting for its clip, which is why the final order is false, then true.
    EXPECT_EQ(videoAnswers, std::vector<bool>{false});
    ASSERT_EQ(pending.size(), 1u);
    pending[0](Outcome::Completed);
    StepFor(0.5);
    EXPECT_EQ(videoAnswers, (std::vector<bool>{false, true}));
}

TEST_F(AdServicesManagerTest, AnInterstitialCallsBackOnceWhetherShownFailedOrNeverClosed) {
    struct Case {
        const char* what;
        Behaviour behaviour;
        bool closeIt;
        double wait;
    };
    const Case cases[] = {
        {"shown and closed", Behaviour::Serve, true, 1.0},
        {"failed to show", Behaviour::FailShow, false, 1.0},
        {"never closed", Behaviour::NeverClose, false, AdServicesManager::kShowTimeoutSeconds + 1.0},
    };
    // The cases share one world and one manager, so each also shows that the manager recovered
    // from the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service->SetBehaviour(Unit::Interstitial, c.behaviour);
        // Start runs in the first case alone, after the behaviour is set; `ads` is null until
        // then.
        if (!ads) Start();
        pending.clear();
        // Waits out the retry delay too, so that an interstitial is ready again even when the case
        // before ended in a failure.
        StepFor(AdServicesManager::kRetrySeconds + 1.0, 1.0);
        ASSERT_TRUE(ads->IsInterstitialReady());
        int calls = 0;
        ads->ShowInterstitial([&calls] { ++calls; });
        if (c.closeIt) {
            ASSERT_EQ(pending.size(), 1u);
            pending[0](Outcome::Completed);
            pending[0](Outcome::Completed);
        }
        StepFor(c.wait, 1.0);
        EXPECT_EQ(calls, 1);
        // A further full timeout passes, so a timer left running after the advert was closed or
        // failed would show up as a second call.
        StepFor(AdServicesManager::kShowTimeoutSeconds + 1.0, 5.0);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(AdServicesManagerTest, AnInterstitialAskedForWhenNoneIsReadyStillCallsBack) {
    service->SetBehaviour(Unit::Interstitial, Behaviour::Unavailable);
    Start();
    int calls = 0;
    ads->ShowInterstitial([&calls] { ++calls; });
    // Unlike the refused video, the callback is checked after two frames, so the test accepts it
    // at once or a frame later.
    StepFor(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdServicesManagerTest, FailedLoadsWaitTwentySecondsOfRealTimeBeforeTheNextAttempt) {
    // The clock is not reset between the units: the first pass adds 0.6 + 19 + 1.5 + 24 = 45.1
    // seconds, so the failure time is compared with `now`, not with a fixed number.
    for (Unit unit : {Unit::Banner, Unit::Interstitial}) {
        SCOPED_TRACE(unit == Unit::Banner ? "banner" : "interstitial");
        World fresh{7};
        service = fresh.AddSystem<AdService>();
        service->SetClock([this] { return now; });
        service->loadSeconds = 0.5f;
        int loads = 0;
        service->SetBehaviour(unit, Behaviour::FailLoad);
        ads = fresh.CreateObject("Ads")->AddComponent<AdServicesManager>();
        ads->realTime = [this] { return now; };
        // Counts a load when the flag goes from off to on across a frame. One that began and ended
        // within the same frame would be missed, which is why a load is given half a second.
        auto step = [&](double s) {
            now += s;
            const bool before = unit == Unit::Banner ? ads->_isBannerLoading : ads->_intersitialLoading;
            RunFrames(fresh, 1);
            const bool after = unit == Unit::Banner ? ads->_isBannerLoading : ads->_intersitialLoading;
            if (after && !before) ++loads;
        };
        step(0.0);
        EXPECT_EQ(loads, 1);
        step(0.6);  // the failure arrives
        const double failedAt = unit == Unit::Banner ? ads->_bannerLastFailed : ads->_lastInterstitialFailed;
        EXPECT_NEAR(failedAt, now, 1e-3);
        // 19 seconds after the failure nothing may have started; the step of 1.5 then makes it
        // 20.5, past the limit.
        for (int k = 0; k < 19; ++k) step(1.0);
        EXPECT_EQ(loads, 1) << "no attempt within 20 s of the failure";
        step(1.5);
        EXPECT_EQ(loads, 2) << "the next attempt once 20 s have passed";
        // A success clears the failure time.
        service->SetBehaviour(unit, Behaviour::Serve);
        // The second load is already under way when the behaviour changes. 24 seconds leave room
        // for it to fail, wait 20 more and load again, so the result does not depend on when the
        // service reads its behaviour.
        for (int k = 0; k < 24; ++k) step(1.0);
        EXPECT_TRUE(unit == Unit::Banner ? ads->IsBannerLoaded() : ads->IsInterstitialReady());
        EXPECT_FLOAT_EQ(unit == Unit::Banner ? ads->_bannerLastFailed : ads->_lastInterstitialFailed, -1.0f);
    }
}

TEST_F(AdServicesManagerTest, ALoadThatIsNeverAnsweredTimesOutAndIsTriedAgain) {
    service->SetBehaviour(Unit::Banner, Behaviour::NeverLoad);
    Start();
    EXPECT_TRUE(ads->_isBannerLoading);
    StepFor(AdServicesManager::kLoadTimeoutSeconds + 1.0, 1.0);
    EXPECT_FALSE(ads->_isBannerLoading);
    // A positive time tells a recorded failure from the -1 that stands for none.
    EXPECT_GT(ads->_bannerLastFailed, 0.0f);
    StepFor(AdServicesManager::kRetrySeconds + 1.0, 1.0);
    // The retry is not answered either, so it can still be seen loading here.
    EXPECT_TRUE(ads->_isBannerLoading);
}

TEST_F(AdServicesManagerTest, TheBannerShowsWhenLoadedAndHidesAgain) {
    bool onScreen = false;
    service->SetBannerPresenter([&onScreen](bool aShown) { onScreen = aShown; });
    Start();
    ads->ShowBanner();
    EXPECT_FALSE(ads->_isBannerShowing) << "nothing loaded yet";
    StepFor(1.0);
    ASSERT_TRUE(ads->IsBannerLoaded());
    // The earlier ShowBanner call is not remembered: asking before the load does not make the
    // banner appear once it arrives.
    EXPECT_FALSE(onScreen) << "a loaded banner waits hidden";
    ads->ShowBanner();
    EXPECT_TRUE(onScreen);
    ads->HideBanner();
    EXPECT_FALSE(onScreen);
    EXPECT_TRUE(ads->IsBannerLoaded());
}

TEST_F(AdServicesManagerTest, TheSettingTurnsBannersAndInterstitialsOffButKeepsRewardedVideos) {
    // Start is not used because the setting has to be in place before the manager's first frame.
    ads = world.CreateObject("Ads")->AddComponent<AdServicesManager>();
    ads->bannersAndInterstitials = false;
    ads->realTime = [this] { return now; };
    // Longer than the 20 second retry wait, so a merely delayed attempt would be noticed as well.
    StepFor(30.0, 1.0);
    EXPECT_FALSE(ads->IsBannerLoaded());
    EXPECT_FALSE(ads->_isBannerLoading);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_TRUE(service->bannersAndInterstitialsOff());
    EXPECT_TRUE(ads->IsRewardVideoReady());
}

TEST(AdServicesUserId, TheIdIsRandomPerInstallationAndKeptNotTheAppKey) {
    TempFolder folder("adid");
    PreferenceStore store(folder.File("prefs.sqlite"));
    const std::string id = AdServicesManager::AppScopedUserId(&store);
    ASSERT_EQ(id.size(), AdServicesManager::kUserIdLength);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(AdServicesManager::AppScopedUserId(&store), id) << "the same installation keeps its id";
    // A second, empty preference store plays the part of another installation, as the id is kept
    // in the store.
    TempFolder other("adid2");
    PreferenceStore otherStore(other.File("prefs.sqlite"));
    EXPECT_NE(AdServicesManager::AppScopedUserId(&otherStore), id) << "another installation gets another";
}

TEST_F(AdServicesManagerTest, TheAppKeyIsPassedOnButNeverLogged) {
    // Capturing begins before the manager exists, so messages from its creation and first frame
    // are searched too.
    LogCapture log;
    ads = world.CreateObject("Ads")->AddComponent<AdServicesManager>();
    ads->appKey = "a3f9c17e";
    // The key is handed to the service during the first frame, so it must be set before this step.
    Step(0.0);
    EXPECT_TRUE(service->initialized());
    EXPECT_TRUE(service->hasAppKey());
    EXPECT_FALSE(service->userId().empty());
    EXPECT_FALSE(log.Contains("a3f9c17e"));
    // The user id is kept out of the log as well, not just the key.
    EXPECT_FALSE(log.Contains(service->userId()));
}

}  // namespace
}  // namespace rv::test
