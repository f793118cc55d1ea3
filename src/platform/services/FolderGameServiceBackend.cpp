/*
 * Runs the game service from a folder: saves go through CloudSlotFolder and scores through
 * LeaderboardDatabase, both made by SignIn and dropped by SignOut. Whether those objects exist is
 * what counts as being signed in. Slot and score calls hand their work to Answer, which turns a
 * GameServiceError into a Failed status, and they answer before they return. The player id and
 * name are kept in the preferences and so outlast a sign-out.
 */
#include "platform/services/FolderGameServiceBackend.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/services/CloudSlotFolder.h"
#include "platform/services/GameServiceError.h"
#include "platform/services/LeaderboardDatabase.h"
#include "platform/storage/PreferenceStore.h"

namespace rv {

namespace {
constexpr const char* kLog = "FolderGameService";

// Answers `done` with what `work` returns, NotSignedIn before a sign-in, and Failed (logged) when
// the folder or the database refuses.
template <typename T, typename Work>
void Answer(bool aSignedIn, const GameServiceBackend::Done<T>& done, Work&& work) {
    // The work does not run before a sign-in, which is why the lambdas below use slots_ and
    // boards_ without a null check.
    if (!aSignedIn) return done(GameServiceStatus::NotSignedIn, T{});
    try {
        done(GameServiceStatus::Success, work());
    } catch (const GameServiceError& e) {
        Log::Error(kLog, e.what());
        done(GameServiceStatus::Failed, T{});
    }
}
}  // namespace

FolderGameServiceBackend::FolderGameServiceBackend(std::string cloudFolder, PreferenceStore& prefs,
                                                   std::function<std::string()> newPlayerId,
                                                   std::function<int64_t()> nowMs)
    : folder_(std::move(cloudFolder)), prefs_(prefs), newPlayerId_(std::move(newPlayerId)), nowMs_(std::move(nowMs)) {}

// Defined here, where both owned classes are complete types, as the deletion by unique_ptr
// requires.
FolderGameServiceBackend::~FolderGameServiceBackend() = default;

std::string FolderGameServiceBackend::RandomPlayerId() {
    std::random_device device;
    std::string id;
    static const char* digits = "0123456789abcdef";
    // Each draw gives its low 4 bits, so 32 digits make 128 bits, in the form ValidPlayerId
    // accepts.
    for (int i = 0; i < 32; ++i) id += digits[device() & 15u];
    return id;
}

int64_t FolderGameServiceBackend::WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The id is also the writer name in CommitSlot; 32 lower-case hex digits always pass
// CloudSlotFolder::ValidName.
bool FolderGameServiceBackend::ValidPlayerId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string FolderGameServiceBackend::Describe() const { return "the cloud folder " + folder_; }

std::string FolderGameServiceBackend::PlayerId() {
    std::string id = prefs_.GetString(kPlayerIdKey, "");
    if (ValidPlayerId(id)) return id;
    if (!id.empty()) Log::Warning(kLog, Str("The stored player id \"", id, "\" is malformed; this install gets a new one"));
    id = newPlayerId_ ? newPlayerId_() : "";
    // A new id is checked like a stored one and saved only afterwards, so a bad generator never
    // leaves its result in the preferences.
    if (!ValidPlayerId(id)) throw GameServiceError("no player id could be made for this install");
    prefs_.SetString(kPlayerIdKey, id);
    return id;
}

void FolderGameServiceBackend::SignIn(bool, Done<PlayerProfile> done) {
    try {
        std::error_code ec;
        // Has to come first, since the CloudSlotFolder constructor throws when the folder does not
        // exist. A folder that is already there is no error.
        std::filesystem::create_directories(folder_, ec);
        if (ec) throw GameServiceError(Str("cannot create the cloud folder ", folder_, ": ", ec.message()));
        if (!slots_) slots_ = std::make_unique<CloudSlotFolder>(folder_);
        if (!boards_)
            boards_ = std::make_unique<LeaderboardDatabase>((std::filesystem::path(folder_) / LeaderboardDatabase::kFileName).string());
        player_ = {PlayerId(), prefs_.GetString(kPlayerNameKey, "")};
        // Passes on a name that was set while signed out.
        if (!player_.displayName.empty()) boards_->SetPlayer(player_, nowMs_());
        Log::Info(kLog, Str("Signed in as player ", player_.playerId, " on ", Describe()));
        done(GameServiceStatus::Success, player_);
    } catch (const GameServiceError& e) {
        Log::Error(kLog, Str("Sign-in failed: ", e.what()));
        // Both go, so a sign-in that failed halfway does not count as signed in.
        slots_.reset();
        boards_.reset();
        done(GameServiceStatus::Failed, {});
    }
}

void FolderGameServiceBackend::SignOut() {
    player_ = {};
    boards_.reset();
    slots_.reset();
}

void FolderGameServiceBackend::SetDisplayName(const std::string& name, Done<bool> done) {
    // Stored before the sign-in check: a name given while signed out is kept although the answer
    // is NotSignedIn.
    prefs_.SetString(kPlayerNameKey, name);
    Answer<bool>(boards_ && !player_.playerId.empty(), done, [&] {
        player_.displayName = name;
        boards_->SetPlayer(player_, nowMs_());
        return true;
    });
}

void FolderGameServiceBackend::OpenSlot(const std::string& name, Done<GameSlotInfo> done) {
    Answer<GameSlotInfo>(slots_ != nullptr, done, [&] { return slots_->Open(name); });
}

void FolderGameServiceBackend::ReadSlot(const GameSlotInfo& slot, Done<std::string> done) {
    Answer<std::string>(slots_ != nullptr, done, [&] { return slots_->Read(slot); });
}

void FolderGameServiceBackend::CommitSlot(const GameSlotInfo& slot, const std::string& description,
                                          const std::string& bytes, Done<GameSlotInfo> done) {
    // Only the name is taken from `slot`. Its version is ignored, as Commit works out the next one
    // from what the folder holds now.
    Answer<GameSlotInfo>(slots_ != nullptr, done,
                         [&] { return slots_->Commit(slot.name, player_.playerId, description, bytes, nowMs_()); });
}

void FolderGameServiceBackend::ReportScore(const std::string& board, int64_t score, Done<bool> done) {
    // Capturing by reference holds only because Answer runs the work before this method returns.
    Answer<bool>(boards_ != nullptr, done, [&] { return boards_->Report(board, player_.playerId, score, nowMs_()); });
}

void FolderGameServiceBackend::LoadTopScores(const std::string& board, int maxCount,
                                             Done<std::vector<LeaderboardEntry>> done) {
    Answer<std::vector<LeaderboardEntry>>(boards_ != nullptr, done, [&] { return boards_->Top(board, maxCount); });
}

void FolderGameServiceBackend::LoadPlayers(const std::vector<std::string>& playerIds,
                                           Done<std::vector<PlayerProfile>> done) {
    Answer<std::vector<PlayerProfile>>(boards_ != nullptr, done, [&] { return boards_->Players(playerIds); });
}

}  // namespace rv
