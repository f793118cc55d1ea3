#pragma once
// The game service as the game uses it: every request is answered exactly once, on the main
// thread, from Pump (once per frame) and never from inside the call that made it. A backend that
// does not answer within the time-out gets the request answered with TimedOut; an answer that
// arrives after that, or a second answer, is dropped with a log line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/GameServiceBackend.h"

namespace rv {

class GameService {
public:
    template <typename T>
    using Callback = std::function<void(GameServiceStatus, const T&)>;

    static constexpr double kDefaultTimeoutSeconds = 15.0;

    explicit GameService(std::unique_ptr<GameServiceBackend> backend, double timeoutSeconds = kDefaultTimeoutSeconds);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    void Authenticate(bool interactive, Callback<PlayerProfile> callback);
    bool IsAuthenticated() const { return signedIn_; }
    bool IsAuthenticating() const { return signingIn_; }
    // The signed-in player; empty while signed out.
    const PlayerProfile& player() const { return player_; }
    void SignOut();

    void SetDisplayName(const std::string& name, Callback<bool> callback);
    void OpenSlot(const std::string& name, Callback<GameSlotInfo> callback);
    void ReadSlot(const GameSlotInfo& slot, Callback<std::string> callback);
    void CommitSlot(const GameSlotInfo& slot, const std::string& description, const std::string& bytes,
                    Callback<GameSlotInfo> callback);
    void ReportScore(const std::string& board, int64_t score, Callback<bool> callback);
    void LoadTopScores(const std::string& board, int maxCount, Callback<std::vector<LeaderboardEntry>> callback);
    void LoadPlayers(const std::vector<std::string>& playerIds, Callback<std::vector<PlayerProfile>> callback);
    bool ShowLeaderboards() { return backend_->ShowLeaderboards(); }
    std::string Describe() const { return backend_->Describe(); }

    // Delivers the answers that came in and times out the requests whose time is up. `now` is
    // real time in seconds; requests made before the first pump count from 0.
    void Pump(double now);
    size_t pendingRequests() const { return pending_.size(); }
    GameServiceBackend& backend() { return *backend_; }

private:
    struct Pending {
        std::string what;
        double deadline = 0.0;
        std::function<void()> timedOut;
    };
    struct Arrival {
        uint64_t id = 0;
        std::function<void()> deliver;
    };
    // Answers may come from any thread; only Pump takes them out.
    struct Inbox {
        std::mutex mutex;
        std::vector<Arrival> arrivals;
    };

    template <typename T>
    void Start(std::string what, Callback<T> callback, const std::function<void(GameServiceBackend::Done<T>)>& begin);
    bool SignedInFor(const char* what) const;

    std::unique_ptr<GameServiceBackend> backend_;
    double timeout_;
    double now_ = 0.0;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Pending> pending_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    bool signedIn_ = false;
    bool signingIn_ = false;
    PlayerProfile player_;
};

}  // namespace rv
