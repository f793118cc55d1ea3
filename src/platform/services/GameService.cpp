/*
 * Requests go out to the backend at once and their answers come back through a queue that is
 * emptied once per pump. A call made by the game registers an id, a deadline and a callback, then
 * hands the backend a function that only drops the result into a mutex-guarded inbox. Pump takes
 * the inbox, matches answers to open ids, runs the callbacks and then expires what is overdue.
 * Refusals for a signed-out player travel the same route, so callers handle one kind of answer.
 * Pending requests and sign-in state are touched without a lock and so belong to the main thread;
 * just the inbox is shared.
 */
#include "platform/services/GameService.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Str.h"

namespace rv {

namespace {
constexpr const char* kLog = "GameService";
}  // namespace

GameService::GameService(std::unique_ptr<GameServiceBackend> backend, double timeoutSeconds)
    : backend_(std::move(backend)), timeout_(timeoutSeconds) {}

GameService::~GameService() {
    // The game that asked is going away with us: nobody is left to take these answers.
    if (!pending_.empty()) Log::Info(kLog, Str(pending_.size(), " request(s) still open as the service closes"));
}

// Registers the request, then runs `begin`, which passes the work to the backend. The deadline
// counts from the last pump: with now_ at 10.0 and a time-out of 15, a pump at 24.9 leaves the
// request open and one at 25.0 expires it.
template <typename T>
void GameService::Start(std::string what, Callback<T> callback,
                        const std::function<void(GameServiceBackend::Done<T>)>& begin) {
    const uint64_t id = nextId_++;
    // The time-out closure and the answer closure both need the callback, so they share one copy;
    // the pending entry decides which of them gets to run it.
    auto shared = std::make_shared<Callback<T>>(std::move(callback));
    pending_[id] = Pending{std::move(what), now_ + timeout_, [shared] { (*shared)(GameServiceStatus::TimedOut, T{}); }};
    // A backend may answer after the service is destroyed. The weak pointer lets such an answer
    // find the inbox gone and return without touching freed memory.
    std::weak_ptr<Inbox> weakInbox = inbox_;
    begin([weakInbox, id, shared](GameServiceStatus status, T value) {
        std::shared_ptr<Inbox> inbox = weakInbox.lock();
        if (!inbox) return;
        std::lock_guard<std::mutex> lock(inbox->mutex);
        // Nothing of the game runs here, since this may be a backend thread; the value is stored
        // in the closure until Pump calls it.
        inbox->arrivals.push_back({id, [shared, status, value = std::move(value)] { (*shared)(status, value); }});
    });
}

// Only logs and reports the state. The caller still has to start a request so that its callback
// hears NotSignedIn.
bool GameService::SignedInFor(const char* what) const {
    if (signedIn_) return true;
    Log::Info(kLog, Str(what, ": not signed in"));
    return false;
}

void GameService::Pump(double now) {
    // Set before any callback runs, because requests started inside callbacks take their deadline
    // from it.
    now_ = now;
    std::vector<Arrival> arrivals;
    {
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        // Swapping keeps the lock short and releases it before callbacks run. A callback may start
        // a request that the backend answers at once, which locks this same non-recursive mutex;
        // that answer then waits for the next pump.
        arrivals.swap(inbox_->arrivals);
    }
    // Answers go before the expiry check, so after a long frame a request whose answer is already
    // in the inbox succeeds even if its deadline has passed.
    for (Arrival& arrival : arrivals) {
        auto it = pending_.find(arrival.id);
        if (it == pending_.end()) {
            Log::Warning(kLog, Str("Request ", arrival.id, " was answered after it timed out or a second time; the answer is dropped"));
            continue;
        }
        // Erased before the callback runs, so a second answer to the same id in this batch finds
        // no entry and is dropped.
        pending_.erase(it);
        arrival.deliver();
    }
    // Callbacks may start new requests: collect first, then answer.
    std::vector<std::pair<uint64_t, Pending>> expired;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.deadline <= now_) {
            expired.emplace_back(it->first, std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [id, request] : expired) {
        Log::Warning(kLog, Str(request.what, " (request ", id, ") got no answer within ", timeout_, " s; it timed out"));
        request.timedOut();
    }
}

// The wrapper around the callback runs for an answer and for a time-out alike, so signingIn_ is
// cleared either way. It updates the sign-in state first, so the game's callback already sees the
// new state.
void GameService::Authenticate(bool interactive, Callback<PlayerProfile> callback) {
    signingIn_ = true;
    Start<PlayerProfile>(
        "Sign-in",
        [this, callback = std::move(callback)](GameServiceStatus status, const PlayerProfile& profile) {
            signingIn_ = false;
            // An answer without a player is no sign-in: scores and slots would belong to nobody.
            if (status == GameServiceStatus::Success && profile.playerId.empty()) {
                Log::Error(kLog, "The service signed in without a player id; treated as a failed sign-in");
                status = GameServiceStatus::Failed;
            }
            // A failed or timed-out attempt also ends an earlier sign-in and empties the player.
            signedIn_ = status == GameServiceStatus::Success;
            player_ = signedIn_ ? profile : PlayerProfile{};
            callback(status, player_);
        },
        [this, interactive](GameServiceBackend::Done<PlayerProfile> done) { backend_->SignIn(interactive, std::move(done)); });
}

// Does nothing while signed out. Requests already open stay pending and still get their answer or
// time-out.
void GameService::SignOut() {
    if (!signedIn_) return;
    backend_->SignOut();
    signedIn_ = false;
    player_ = {};
}

// Branches early, unlike the calls below, because the local name may change only for a signed-in
// player.
void GameService::SetDisplayName(const std::string& name, Callback<bool> callback) {
    if (!SignedInFor("Setting the display name")) {
        Start<bool>("Display name", std::move(callback),
                    [](const GameServiceBackend::Done<bool>& done) { done(GameServiceStatus::NotSignedIn, false); });
        return;
    }
    Start<bool>("Display name", std::move(callback),
                [this, name](GameServiceBackend::Done<bool> done) { backend_->SetDisplayName(name, std::move(done)); });
    player_.displayName = name;
}

// The sign-in state is read once, at the time of the call. When signed out, the backend is never
// reached and the refusal is queued like an ordinary answer.
void GameService::OpenSlot(const std::string& name, Callback<GameSlotInfo> callback) {
    const bool signedIn = SignedInFor("Opening a saved game");
    Start<GameSlotInfo>("Opening saved game " + name, std::move(callback),
                        [this, name, signedIn](GameServiceBackend::Done<GameSlotInfo> done) {
                            if (!signedIn) return done(GameServiceStatus::NotSignedIn, {});
                            backend_->OpenSlot(name, std::move(done));
                        });
}

// A refused read delivers an empty string, as a slot nobody has written does; the status tells the
// two apart.
void GameService::ReadSlot(const GameSlotInfo& slot, Callback<std::string> callback) {
    const bool signedIn = SignedInFor("Reading a saved game");
    Start<std::string>("Reading saved game " + slot.name, std::move(callback),
                       [this, slot, signedIn](GameServiceBackend::Done<std::string> done) {
                           if (!signedIn) return done(GameServiceStatus::NotSignedIn, {});
                           backend_->ReadSlot(slot, std::move(done));
                       });
}

void GameService::CommitSlot(const GameSlotInfo& slot, const std::string& description, const std::string& bytes,
                             Callback<GameSlotInfo> callback) {
    const bool signedIn = SignedInFor("Writing a saved game");
    // The backend gets references into this closure, which lives only until Start returns. A
    // backend that answers later has to copy the slot, description and bytes it still needs.
    Start<GameSlotInfo>("Writing saved game " + slot.name, std::move(callback),
                        [this, slot, description, bytes, signedIn](GameServiceBackend::Done<GameSlotInfo> done) {
                            if (!signedIn) return done(GameServiceStatus::NotSignedIn, {});
                            backend_->CommitSlot(slot, description, bytes, std::move(done));
                        });
}

// A false value alone is ambiguous: with Success it means the best did not rise, with NotSignedIn
// that nothing was sent.
void GameService::ReportScore(const std::string& board, int64_t score, Callback<bool> callback) {
    const bool signedIn = SignedInFor("Reporting a score");
    Start<bool>("Score report to " + board, std::move(callback),
                [this, board, score, signedIn](GameServiceBackend::Done<bool> done) {
                    if (!signedIn) return done(GameServiceStatus::NotSignedIn, false);
                    backend_->ReportScore(board, score, std::move(done));
                });
}

void GameService::LoadTopScores(const std::string& board, int maxCount, Callback<std::vector<LeaderboardEntry>> callback) {
    const bool signedIn = SignedInFor("Loading a leaderboard");
    Start<std::vector<LeaderboardEntry>>(
        "Leaderboard " + board, std::move(callback),
        [this, board, maxCount, signedIn](GameServiceBackend::Done<std::vector<LeaderboardEntry>> done) {
            if (!signedIn) return done(GameServiceStatus::NotSignedIn, {});
            backend_->LoadTopScores(board, maxCount, std::move(done));
        });
}

void GameService::LoadPlayers(const std::vector<std::string>& playerIds, Callback<std::vector<PlayerProfile>> callback) {
    const bool signedIn = SignedInFor("Loading player profiles");
    Start<std::vector<PlayerProfile>>(
        "Player profiles", std::move(callback),
        [this, playerIds, signedIn](GameServiceBackend::Done<std::vector<PlayerProfile>> done) {
            if (!signedIn) return done(GameServiceStatus::NotSignedIn, {});
            backend_->LoadPlayers(playerIds, std::move(done));
        });
}

}  // namespace rv
