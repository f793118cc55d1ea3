// Every request to the game service is answered exactly once, on a later pump, whatever the
// backend does: answers, fails, reports a time-out, never answers, answers late or twice.
#include "platform/services/GameService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/ScriptedGameServiceBackend.h"

namespace rv {
namespace {

using Answer = ScriptedGameServiceBackend::Answer;

// Runs a real GameService on a scripted backend. The service owns the backend, and the fixture
// keeps a plain pointer for steering it, valid only while service_ lives.
class GameServiceTest : public ::testing::Test {
protected:
    GameServiceTest() {
        auto backend = std::make_unique<ScriptedGameServiceBackend>();
        // Taken before the move below, which leaves the unique_ptr empty.
        scripted_ = backend.get();
        // The time-out of 10.0 is in the same unit as the clock values given to Pump.
        service_ = std::make_unique<GameService>(std::move(backend), 10.0);
    }
    void SignIn() {
        service_->Authenticate(false, [](GameServiceStatus, const PlayerProfile&) {});
        service_->Pump(0.0);
        ASSERT_TRUE(service_->IsAuthenticated());
    }
    ScriptedGameServiceBackend* scripted_ = nullptr;
    std::unique_ptr<GameService> service_;
};

TEST_F(GameServiceTest, EachScriptedAnswerReachesTheCallerOnceOnALaterPump) {
    // TimeOut is reported by the backend, while Never leaves the service to notice by its own
    // clock; the caller sees TimedOut for both. Twice still expects a single Success.
    const struct {
        Answer answer;
        GameServiceStatus expected;
    } cases[] = {
        {Answer::Succeed, GameServiceStatus::Success}, {Answer::Fail, GameServiceStatus::Failed},
        {Answer::TimeOut, GameServiceStatus::TimedOut}, {Answer::Never, GameServiceStatus::TimedOut},
        {Answer::Twice, GameServiceStatus::Success},
    };
    SignIn();
    double clock = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        scripted_->Script("ReportScore", c.answer);
        // This pump tells the service the current time, from which the request's time-out runs. In
        // the Never round the clock is 300: nothing has arrived at 309.9, the time-out comes at
        // 310, and the pump at 350 must add nothing.
        service_->Pump(clock);
        std::vector<GameServiceStatus> answers;
        service_->ReportScore("board", 5, [&](GameServiceStatus s, const bool&) { answers.push_back(s); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        service_->Pump(clock + 9.9);
        // The other kinds may already have been answered by now, so silence is required of Never
        // alone.
        if (c.answer == Answer::Never) {
            EXPECT_TRUE(answers.empty()) << "timed out early";
        }
        service_->Pump(clock + 10.0);
        service_->Pump(clock + 50.0);
        // A step of 100 passes the last pump at clock + 50, so time keeps rising from case to
        // case.
        clock += 100.0;
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(service_->pendingRequests(), 0u);
    }
}

TEST_F(GameServiceTest, AnAnswerAfterTheTimeOutIsDropped) {
    SignIn();
    scripted_->Script("OpenSlot", Answer::Hold);
    std::vector<GameServiceStatus> answers;
    service_->OpenSlot("Autosaved", [&](GameServiceStatus s, const GameSlotInfo&) { answers.push_back(s); });
    // SignIn pumped at 0.0, so the time-out falls due exactly at 10.0.
    service_->Pump(10.0);
    ASSERT_EQ(answers, std::vector<GameServiceStatus>{GameServiceStatus::TimedOut});
    LogCapture log;
    // The backend now answers a request the service has already closed, which must leave a log
    // line and no second callback.
    scripted_->ReleaseHeld();
    service_->Pump(11.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(log.Contains("after it timed out or a second time; the answer is dropped"));
}

TEST_F(GameServiceTest, SignedOutRequestsAreAnsweredNotSignedInWithoutReachingTheBackend) {
    std::vector<GameServiceStatus> answers;
    service_->OpenSlot("Autosaved", [&](GameServiceStatus s, const GameSlotInfo&) { answers.push_back(s); });
    service_->LoadTopScores("board", 10, [&](GameServiceStatus s, const std::vector<LeaderboardEntry>&) { answers.push_back(s); });
    // Even a refusal waits for a pump, so callers can rely on never being called back inside their
    // own request.
    service_->Pump(0.0);
    EXPECT_EQ(answers, (std::vector<GameServiceStatus>{GameServiceStatus::NotSignedIn, GameServiceStatus::NotSignedIn}));
    EXPECT_TRUE(scripted_->calls().empty());
}

TEST_F(GameServiceTest, SignInStateFollowsTheAnswer) {
    // A scripted answer serves one request: the later sign-ins in this test are answered without a
    // new script.
    scripted_->Script("SignIn", Answer::Never);
    service_->Authenticate(true, [](GameServiceStatus, const PlayerProfile&) {});
    EXPECT_TRUE(service_->IsAuthenticating());
    // The time-out also ends the authenticating state, which would otherwise stay set after a
    // silent backend.
    service_->Pump(10.0);
    EXPECT_FALSE(service_->IsAuthenticating());
    EXPECT_FALSE(service_->IsAuthenticated());

    // A service that signs in without naming a player has signed nobody in.
    scripted_->player.playerId.clear();
    GameServiceStatus status = GameServiceStatus::Success;
    service_->Authenticate(true, [&](GameServiceStatus s, const PlayerProfile&) { status = s; });
    service_->Pump(11.0);
    EXPECT_EQ(status, GameServiceStatus::Failed);
    EXPECT_FALSE(service_->IsAuthenticated());

    scripted_->player.playerId = "0123456789abcdef0123456789abcdef";
    service_->Authenticate(true, [&](GameServiceStatus s, const PlayerProfile&) { status = s; });
    service_->Pump(12.0);
    EXPECT_EQ(status, GameServiceStatus::Success);
    EXPECT_EQ(service_->player().playerId, scripted_->player.playerId);
    // Signing out needs no pump: the state and the player id are cleared at once.
    service_->SignOut();
    EXPECT_FALSE(service_->IsAuthenticated());
    EXPECT_TRUE(service_->player().playerId.empty());
}

TEST_F(GameServiceTest, ACallbackMayStartTheNextRequest) {
    SignIn();
    std::vector<std::string> steps;
    // The inner request is added while Pump is delivering answers, so the service must cope with
    // its list of requests growing at that moment.
    service_->OpenSlot("Autosaved", [&](GameServiceStatus, const GameSlotInfo& slot) {
        steps.push_back("opened");
        service_->CommitSlot(slot, "d", "bytes", [&](GameServiceStatus s, const GameSlotInfo&) {
            steps.push_back(s == GameServiceStatus::Success ? "written" : "failed");
        });
    });
    service_->Pump(1.0);
    // The commit was made during the pump at 1.0, and its answer belongs to a later one, hence
    // this second pump.
    service_->Pump(2.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"opened", "written"}));
    EXPECT_EQ(scripted_->slotBytes, "bytes");
}

}  // namespace
}  // namespace rv
