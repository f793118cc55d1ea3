/*
 * Each operation passes its name, its callback and a function producing the successful result to
 * Respond, which logs the call and applies the next scripted answer. Results are built from public
 * fields that a test can fill or inspect. Apart from held answers, callbacks run before the
 * operation returns. The state changes inside the success function, so a scripted failure leaves
 * the slot, boards and names untouched.
 */
#include "platform/services/ScriptedGameServiceBackend.h"

#include <algorithm>

namespace rv {

template <typename T>
void ScriptedGameServiceBackend::Respond(const std::string& operation, Done<T> done, std::function<T()> succeed) {
    calls_.push_back(operation);
    Answer answer = Answer::Succeed;
    // Looked up with find so that unscripted operations add no entry; an emptied queue falls back
    // to success.
    if (auto it = script_.find(operation); it != script_.end() && !it->second.empty()) {
        answer = it->second.front();
        it->second.pop_front();
    }
    switch (answer) {
        case Answer::Succeed: done(GameServiceStatus::Success, succeed()); break;
        case Answer::Fail: done(GameServiceStatus::Failed, T{}); break;
        case Answer::TimeOut: done(GameServiceStatus::TimedOut, T{}); break;
        case Answer::Never: break;
        case Answer::Hold:
            // The success function runs at release, so a held CommitSlot changes the slot only
            // then.
            held_.push_back([done, succeed] { done(GameServiceStatus::Success, succeed()); });
            break;
        case Answer::Twice: {
            // The result is computed once and delivered twice; calling succeed again would raise
            // the slot version a second time.
            T value = succeed();
            done(GameServiceStatus::Success, value);
            done(GameServiceStatus::Success, value);
            break;
        }
    }
}

void ScriptedGameServiceBackend::ReleaseHeld() {
    // Swapped out first, because a callback may issue a request that is held again; it then waits
    // for the next release instead of growing the list being walked.
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (auto& answer : held) answer();
}

void ScriptedGameServiceBackend::SignIn(bool, Done<PlayerProfile> done) {
    Respond<PlayerProfile>("SignIn", std::move(done), [this] { return player; });
}

void ScriptedGameServiceBackend::SetDisplayName(const std::string& name, Done<bool> done) {
    Respond<bool>("SetDisplayName", std::move(done), [this, name] {
        player.displayName = name;
        // LoadPlayers searches this map, not the player field, so the name has to be stored in
        // both.
        names[player.playerId] = name;
        return true;
    });
}

void ScriptedGameServiceBackend::OpenSlot(const std::string& name, Done<GameSlotInfo> done) {
    Respond<GameSlotInfo>("OpenSlot", std::move(done), [this, name] {
        GameSlotInfo info;
        info.name = name;
        // Version 0 means never written; the first commit makes it 1.
        info.exists = slotVersion > 0;
        info.version = slotVersion;
        info.writer = player.playerId;
        return info;
    });
}

void ScriptedGameServiceBackend::ReadSlot(const GameSlotInfo&, Done<std::string> done) {
    Respond<std::string>("ReadSlot", std::move(done), [this] { return slotBytes; });
}

void ScriptedGameServiceBackend::CommitSlot(const GameSlotInfo& slot, const std::string& description,
                                            const std::string& bytes, Done<GameSlotInfo> done) {
    Respond<GameSlotInfo>("CommitSlot", std::move(done), [this, slot, description, bytes] {
        slotBytes = bytes;
        GameSlotInfo info = slot;
        info.exists = true;
        info.version = ++slotVersion;
        info.description = description;
        return info;
    });
}

void ScriptedGameServiceBackend::ReportScore(const std::string& board, int64_t score, Done<bool> done) {
    Respond<bool>("ReportScore", std::move(done), [this, board, score] {
        // A new player starts at 0. With a best of 50, reporting 70 returns true and stores 70,
        // while 40 returns false and keeps 50.
        int64_t& best = boards[board][player.playerId];
        bool rose = score > best;
        best = std::max(best, score);
        return rose;
    });
}

void ScriptedGameServiceBackend::LoadTopScores(const std::string& board, int maxCount,
                                               Done<std::vector<LeaderboardEntry>> done) {
    Respond<std::vector<LeaderboardEntry>>("LoadTopScores", std::move(done), [this, board, maxCount] {
        std::vector<LeaderboardEntry> rows;
        for (const auto& [id, score] : boards[board]) rows.push_back({0, id, score});
        // The map yields rows by player id and the sort is stable, so equal scores stay in id
        // order and still get different ranks.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
        // A negative limit counts as 0 and gives an empty list.
        if (rows.size() > static_cast<size_t>(std::max(0, maxCount))) rows.resize(static_cast<size_t>(std::max(0, maxCount)));
        for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
        return rows;
    });
}

void ScriptedGameServiceBackend::LoadPlayers(const std::vector<std::string>& playerIds,
                                             Done<std::vector<PlayerProfile>> done) {
    Respond<std::vector<PlayerProfile>>("LoadPlayers", std::move(done), [this, playerIds] {
        std::vector<PlayerProfile> found;
        // Follows the order of the request and skips unknown ids, so the result can be shorter
        // than the list asked for.
        for (const std::string& id : playerIds)
            if (auto it = names.find(id); it != names.end()) found.push_back({id, it->second});
        return found;
    });
}

}  // namespace rv
