#pragma once
// The desktop game service: the "cloud" is a folder (<data dir>/cloud/ unless the player names
// another, such as one a file-sync tool mirrors between machines). Sign-in is local: the install
// gets a random player id once, kept in its preferences, never derived from the machine. Slots
// are CloudSlotFolder copies, leaderboards a LeaderboardDatabase in the same folder. Every call
// answers before it returns; a folder that cannot be used fails the sign-in with the reason.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/GameServiceBackend.h"

namespace rv {

class CloudSlotFolder;
class LeaderboardDatabase;
class PreferenceStore;

class FolderGameServiceBackend : public GameServiceBackend {
public:
    static constexpr const char* kPlayerIdKey = "GameServicePlayerId";
    static constexpr const char* kPlayerNameKey = "GameServicePlayerName";

    // `prefs` keeps the install's player id; `newPlayerId` makes one (32 hex digits by default,
    // from the system's random source); `nowMs` is the wall clock (ms since 1970).
    FolderGameServiceBackend(std::string cloudFolder, PreferenceStore& prefs,
                             std::function<std::string()> newPlayerId = RandomPlayerId,
                             std::function<int64_t()> nowMs = WallClockMs);
    ~FolderGameServiceBackend() override;

    static std::string RandomPlayerId();
    static int64_t WallClockMs();
    // 32 lowercase hex digits.
    static bool ValidPlayerId(const std::string& id);

    void SignIn(bool interactive, Done<PlayerProfile> done) override;
    void SignOut() override;
    void SetDisplayName(const std::string& name, Done<bool> done) override;
    void OpenSlot(const std::string& name, Done<GameSlotInfo> done) override;
    void ReadSlot(const GameSlotInfo& slot, Done<std::string> done) override;
    void CommitSlot(const GameSlotInfo& slot, const std::string& description, const std::string& bytes,
                    Done<GameSlotInfo> done) override;
    void ReportScore(const std::string& board, int64_t score, Done<bool> done) override;
    void LoadTopScores(const std::string& board, int maxCount, Done<std::vector<LeaderboardEntry>> done) override;
    void LoadPlayers(const std::vector<std::string>& playerIds, Done<std::vector<PlayerProfile>> done) override;
    std::string Describe() const override;

    CloudSlotFolder* slots() { return slots_.get(); }

private:
    std::string PlayerId();

    std::string folder_;
    PreferenceStore& prefs_;
    std::function<std::string()> newPlayerId_;
    std::function<int64_t()> nowMs_;
    std::unique_ptr<CloudSlotFolder> slots_;
    std::unique_ptr<LeaderboardDatabase> boards_;
    PlayerProfile player_;
};

}  // namespace rv
