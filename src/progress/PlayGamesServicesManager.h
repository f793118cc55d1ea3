#pragma once
// The game's side of the game service: sign-in, the cloud copy of the progress (one slot,
// merged by GamePlayData), the two lifetime leaderboards and the player's name and picture.
// Results arrive as callbacks on the main thread; every failure is logged with its status and
// leaves the local progress as it was. Progress saved while signed out (or whose upload failed)
// stays marked, and the next sign-in merges and uploads it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/WorldSystem.h"
#include "platform/services/LeaderboardEntry.h"
#include "platform/services/PlayerProfile.h"
#include "progress/LeaderBoardType.h"

namespace rv {

class TipDisplay;

class GameService;

class PlayGamesServicesManager : public WorldSystem {
public:
    static constexpr const char* kSlotName = "Autosaved";
    // The two boards of the game's service registration.
    static constexpr const char* kScoreBoard = "ravozi_total_score";
    static constexpr const char* kKillBoard = "ravozi_total_kills";
    static constexpr int kTopCount = 25;

    // The tip box of the interface, connected at boot.
    static inline TipDisplay* tips = nullptr;

    explicit PlayGamesServicesManager(GameService& service);
    ~PlayGamesServicesManager() override;

    // The manager of the running game, or null when there is no game service.
    static PlayGamesServicesManager* Instance();

    // Silent sign-in (the menu) and interactive sign-in (the profile's button); `onSuccess` runs
    // once signed in. A repeated call while signed in or signing in is ignored.
    void Authenticate(std::function<void()> onSuccess, bool checkSupport = true);
    void UserAuthenticate(std::function<void()> onSuccess, bool checkSupport = true);
    bool IsSignedIn() const;
    const PlayerProfile& player() const;
    void SignOut();

    void ReportTotalHighScore(int aScore);
    void ReportTotalHighKill(int aKills);
    void ShowNativeLeaderboardUI();

    // Opens the slot, merges what it holds into the local progress and uploads when the local
    // side held more.
    void LoadFromCloud();
    // Uploads the current progress; false (nothing started) while signed out.
    bool SaveToCloud();

    // Stores the name as it is; nothing happens (false) when it is the stored one already.
    bool SetSelfName(const std::string& aName);
    // Normalises the name (PlayerName) and stores it; with `anUpload` a change goes to the cloud.
    void UpdateDisplayName(const std::string& aName, bool anUpload = true);
    void ChangeHeadIconIndex(int anIndex);

    using BoardLoaded = std::function<void(bool ok, const std::vector<LeaderboardEntry>&, const std::vector<PlayerProfile>&)>;
    // The top rows of one board and the profiles of their players.
    void LoadLeaderboard(LeaderBoardType aType, const BoardLoaded& aDone);

    const std::string& slotFileName() const { return slotName_; }
    bool busy() const { return busy_; }
    GameService& service() { return service_; }

private:
    void SignIn(bool interactive, std::function<void()> onSuccess, bool checkSupport);
    void Saved();
    void Idle();
    void ReportBoth();

    GameService& service_;
    std::string slotName_ = kSlotName;
    bool busy_ = false;       // a load or a save is under way: the slot sees one of them at a time
    bool saveAgain_ = false;  // a save was asked for meanwhile
};

}  // namespace rv
