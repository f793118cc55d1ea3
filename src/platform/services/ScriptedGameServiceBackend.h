#pragma once
// A game service for tests that is told how to answer: each operation succeeds (against a slot
// and leaderboards kept in memory), fails, reports a time-out, never answers, holds its answer
// until released, or answers twice. The answers queued for an operation are used in turn; once
// they run out the operation succeeds.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/GameServiceBackend.h"

namespace rv {

class ScriptedGameServiceBackend : public GameServiceBackend {
public:
    enum class Answer { Succeed, Fail, TimeOut, Never, Hold, Twice };
    // The operations by name: "SignIn", "SetDisplayName", "OpenSlot", "ReadSlot", "CommitSlot",
    // "ReportScore", "LoadTopScores", "LoadPlayers".
    void Script(const std::string& operation, Answer answer) { script_[operation].push_back(answer); }
    // Answers every held request now (as a success).
    void ReleaseHeld();
    size_t heldCount() const { return held_.size(); }
    // Calls made, by operation name, in order.
    const std::vector<std::string>& calls() const { return calls_; }

    PlayerProfile player{"0123456789abcdef0123456789abcdef", ""};
    std::string slotBytes;  // empty: nobody wrote the slot yet
    int64_t slotVersion = 0;
    std::map<std::string, std::map<std::string, int64_t>> boards;  // board -> player id -> best
    std::map<std::string, std::string> names;                       // player id -> display name
    bool nativeLeaderboards = false;

    void SignIn(bool interactive, Done<PlayerProfile> done) override;
    void SignOut() override { calls_.push_back("SignOut"); }
    void SetDisplayName(const std::string& name, Done<bool> done) override;
    void OpenSlot(const std::string& name, Done<GameSlotInfo> done) override;
    void ReadSlot(const GameSlotInfo& slot, Done<std::string> done) override;
    void CommitSlot(const GameSlotInfo& slot, const std::string& description, const std::string& bytes,
                    Done<GameSlotInfo> done) override;
    void ReportScore(const std::string& board, int64_t score, Done<bool> done) override;
    void LoadTopScores(const std::string& board, int maxCount, Done<std::vector<LeaderboardEntry>> done) override;
    void LoadPlayers(const std::vector<std::string>& playerIds, Done<std::vector<PlayerProfile>> done) override;
    bool ShowLeaderboards() override { return nativeLeaderboards; }
    std::string Describe() const override { return "the scripted game service"; }

private:
    template <typename T>
    void Respond(const std::string& operation, Done<T> done, std::function<T()> succeed);

    std::map<std::string, std::deque<Answer>> script_;
    std::vector<std::function<void()>> held_;
    std::vector<std::string> calls_;
};

}  // namespace rv
