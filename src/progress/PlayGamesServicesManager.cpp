/*
 * Signs the player in, keeps one cloud slot in step with the local progress, and passes scores,
 * name and picture on to the game service. A load opens and reads the slot, merges the text
 * through GamePlayData and starts a save when the local side held more; a save opens the slot and
 * commits fresh text. busy_ lets one of these run at a time, saveAgain_ remembers a save asked for
 * meanwhile, and Idle ends a run and starts that save. Service callbacks look the manager up
 * through Instance() instead of capturing it, because it may be gone when an answer arrives.
 */
#include "progress/PlayGamesServicesManager.h"

#include <ctime>
#include <utility>

#include "core/ArchiveData.h"
#include "core/EventDispatcher.h"
#include "core/EventManager.h"
#include "core/EventStringEnum.h"
#include "core/GameData.h"
#include "core/PlayerName.h"
#include "platform/app/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/SystemRegistry.h"
#include "platform/scene/World.h"
#include "platform/services/GameService.h"
#include "platform/services/GameServiceSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/GamePlayData.h"
#include "progress/TipDisplay.h"

namespace rv {

namespace {

constexpr const char* kLog = "PlayGamesServicesManager";
constexpr const char* kSignedInKey = "SignedInSuccessful";
// Set after the first upload that succeeds. LoadFromCloud reads it when the slot cannot be opened,
// to tell whether this store has ever sent a copy.
constexpr const char* kSavedKey = "SavedPlayerData";

// Hands out a reference to the pointer itself, so the constructor and destructor can set and clear
// it through the same function.
PlayGamesServicesManager*& Current() {
    static PlayGamesServicesManager* current = nullptr;
    return current;
}

std::string StatusText(GameServiceStatus aStatus) { return std::string(GameServiceStatusName(aStatus)); }

// Local time, used in the description of the saved slot. The format gives 19 characters for a
// four-digit year, so the buffer has room to spare.
std::string NowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void AnnounceSelfInfo() { EventDispatcher::GetInstance().GetEventManagerInstance().TriggerEvent(EventStringEnum::OnSelfInfoChanged); }

}  // namespace

PlayGamesServicesManager::PlayGamesServicesManager(GameService& service) : service_(service) {
    Current() = this;
    if (ArchiveData::HasInstance()) {
        PreferenceStore& store = ArchiveData::GetInstance().store();
        // Written only when the key is missing, so a 1 left by an earlier sign-in survives the
        // start.
        if (!store.HasKey(kSignedInKey)) store.SetInt(kSignedInKey, 0);
    }
}

PlayGamesServicesManager::~PlayGamesServicesManager() {
    // If a second manager was built before this one is destroyed, the pointer already names the
    // newer one and must be left alone.
    if (Current() == this) Current() = nullptr;
}

PlayGamesServicesManager* PlayGamesServicesManager::Instance() { return Current(); }

bool PlayGamesServicesManager::IsSignedIn() const { return service_.IsAuthenticated(); }
const PlayerProfile& PlayGamesServicesManager::player() const { return service_.player(); }

void PlayGamesServicesManager::Authenticate(std::function<void()> onSuccess, bool checkSupport) {
    SignIn(false, std::move(onSuccess), checkSupport);
}

void PlayGamesServicesManager::UserAuthenticate(std::function<void()> onSuccess, bool checkSupport) {
    SignIn(true, std::move(onSuccess), checkSupport);
}

// Both public sign-ins end here and differ only in `interactive`. onSuccess is dropped, not
// called, when the call is a repeat or the sign-in fails, so a caller must not wait for it.
void PlayGamesServicesManager::SignIn(bool interactive, std::function<void()> onSuccess, bool) {
    // The desktop service is always there and needs no network; a platform service that can be
    // missing answers its sign-in with a failure instead.
    if (service_.IsAuthenticated() || service_.IsAuthenticating()) {
        Log::Info(kLog, "Ignoring repeated call to Authenticate().");
        return;
    }
    service_.Authenticate(interactive, [onSuccess = std::move(onSuccess)](GameServiceStatus status, const PlayerProfile& profile) {
        // May be null if the manager was destroyed during the sign-in. Only the name update needs
        // it; the stored flag, the announcement and onSuccess go ahead without it.
        PlayGamesServicesManager* self = Instance();
        if (status != GameServiceStatus::Success) {
            Log::Warning(kLog, Str("Failed to sign in with Google Play Games. (", StatusText(status), ")"));
            return;
        }
        Log::Info(kLog, Str("Signed in as ", profile.playerId));
        if (ArchiveData::HasInstance()) {
            ArchiveData& archive = ArchiveData::GetInstance();
            archive.store().SetInt(kSignedInKey, 1);
            // The name the player chose is the one others see; the service's never replaces it.
            if (self && profile.displayName != archive.GetSelfName())
                self->service_.SetDisplayName(archive.GetSelfName(), [](GameServiceStatus s, const bool&) {
                    if (s != GameServiceStatus::Success) Log::Warning(kLog, "The display name was not stored: " + StatusText(s));
                });
        }
        AnnounceSelfInfo();
        if (onSuccess) onSuccess();
    });
}

// The event comes last, so its listeners run after the service was told to sign out and the stored
// flag is back to 0.
void PlayGamesServicesManager::SignOut() {
    if (!service_.IsAuthenticated()) return;
    service_.SignOut();
    if (ArchiveData::HasInstance()) ArchiveData::GetInstance().store().SetInt(kSignedInKey, 0);
    Log::Info(kLog, "Signed out");
    AnnounceSelfInfo();
}

// A score reported while signed out is dropped, not queued. LoadFromCloud makes up for it by
// sending the current totals of both boards after its merge.
void PlayGamesServicesManager::ReportTotalHighScore(int aScore) {
    if (!IsSignedIn()) return;
    service_.ReportScore(kScoreBoard, aScore, [](GameServiceStatus status, const bool&) {
        Log::Info(kLog, "OnReportScoreFinished : " + StatusText(status));
    });
}

void PlayGamesServicesManager::ReportTotalHighKill(int aKills) {
    if (!IsSignedIn()) return;
    service_.ReportScore(kKillBoard, aKills, [](GameServiceStatus status, const bool&) {
        Log::Info(kLog, "OnReportKillFinished : " + StatusText(status));
    });
}

void PlayGamesServicesManager::ReportBoth() {
    if (!ArchiveData::HasInstance()) return;
    ReportTotalHighKill(ArchiveData::GetInstance().GetKillNum());
    ReportTotalHighScore(GameData::highscore);
}

void PlayGamesServicesManager::ShowNativeLeaderboardUI() {
    if (!IsSignedIn()) {
        if (tips) tips->ShowTips("Please Login Google Play Services.");
        else Log::Info(kLog, "Please Login Google Play Services.");
        return;
    }
    if (!service_.ShowLeaderboards())
        Log::Info(kLog, Str(service_.Describe(), " has no leaderboard screen of its own; the game's leaderboard shows the boards"));
}

// Every path that ends a sync must come through here or clear busy_ itself, otherwise later loads
// are refused and later saves only queue. Both flags are reset before SaveToCloud: with busy_
// still set, the save would just queue itself again. Several requests made during one sync become
// one save, which sends the state as it is by then.
void PlayGamesServicesManager::Idle() {
    busy_ = false;
    if (saveAgain_) {
        saveAgain_ = false;
        SaveToCloud();
    }
}

// A load asked for during another sync is dropped, while a save in the same position is
// remembered.
void PlayGamesServicesManager::LoadFromCloud() {
    if (!IsSignedIn() || !ArchiveData::HasInstance()) return;
    if (busy_) {
        Log::Info(kLog, "A cloud sync is already under way");
        return;
    }
    busy_ = true;
    Log::Info(kLog, "Loading game progress from the cloud...");
    service_.OpenSlot(slotName_, [](GameServiceStatus status, const GameSlotInfo& slot) {
        PlayGamesServicesManager* self = Instance();
        if (!self) return;
        if (status != GameServiceStatus::Success) {
            Log::Warning(kLog, "Error opening game: " + StatusText(status));
            // The slot did not open. If this store has never sent a copy, a save is tried at once,
            // and busy_ has to be cleared first or that save would only be queued. Otherwise the
            // run just ends.
            self->busy_ = false;
            if (ArchiveData::HasInstance() && !ArchiveData::GetInstance().store().HasKey(kSavedKey)) self->SaveToCloud();
            else self->Idle();
            return;
        }
        Log::Info(kLog, "Saved Game Opened : " + slot.name);
        // The name the service answered with is kept and used for later opens.
        self->slotName_ = slot.name;
        self->service_.ReadSlot(slot, [](GameServiceStatus readStatus, const std::string& bytes) {
            PlayGamesServicesManager* me = Instance();
            if (!me) return;
            // Nothing was merged, so nothing is uploaded on behalf of this load; a save that was
            // waiting still starts through Idle.
            if (readStatus != GameServiceStatus::Success) {
                Log::Warning(kLog, "Error loading game: " + StatusText(readStatus));
                me->Idle();
                return;
            }
            // Upload is the starting value for the empty slot: there is nothing to merge, so the
            // local progress becomes its first content.
            GamePlayData::MergeResult result = GamePlayData::MergeResult::Upload;
            if (bytes.empty()) {
                Log::Info(kLog, "No data saved to the cloud yet...");
            } else {
                Log::Info(kLog, "Decoding cloud data from bytes...");
                Log::Info(kLog, "Merging with existing game progress.");
                result = GamePlayData::DealCloudData(bytes);
            }
            // Cleared before the save below, which would otherwise queue itself with no running
            // sync left to call Idle. A Rejected merge takes the Idle branch, so a damaged cloud
            // text does not by itself cause an upload.
            me->busy_ = false;
            // Both boards follow the progress as it now stands, so a player is ranked without
            // having to open the leaderboard first.
            me->ReportBoth();
            if (result == GamePlayData::MergeResult::Upload) me->SaveToCloud();
            else me->Idle();
        });
    });
}

// True means started or queued, not written; the outcome shows up later in the log and in the
// pending mark.
bool PlayGamesServicesManager::SaveToCloud() {
    if (!IsSignedIn() || !ArchiveData::HasInstance()) return false;
    if (busy_) {
        saveAgain_ = true;
        return true;
    }
    busy_ = true;
    // Marked before the slot is even opened, so a failure at any later step leaves the progress
    // listed as still to be sent.
    ArchiveData::GetInstance().SetCloudUploadPending(true);
    Log::Info(kLog, "Saving progress to the cloud...");
    service_.OpenSlot(slotName_, [](GameServiceStatus status, const GameSlotInfo& slot) {
        PlayGamesServicesManager* self = Instance();
        if (!self) return;
        if (status != GameServiceStatus::Success || !ArchiveData::HasInstance()) {
            Log::Warning(kLog, "Error opening game: " + StatusText(status));
            self->Idle();
            return;
        }
        Log::Info(kLog, "Saving to " + slot.name);
        // Built after the slot has opened, so changes made while waiting are included.
        // GetUploadString raises the local version, so the version must be read after it. From
        // version 7 the text goes out as 8 and 8 is remembered; if play raises it to 9 before the
        // commit is answered, the versions differ and the pending mark stays.
        const std::string text = GamePlayData::GetUploadString();
        const int version = ArchiveData::GetInstance().GetLocalSavedVersion();
        const std::string description = "Saved Game at " + NowText();
        self->service_.CommitSlot(slot, description, text, [description, version](GameServiceStatus written, const GameSlotInfo&) {
            // Null only skips Idle. The upload is still recorded in the store, because the slot
            // was written whether or not the manager lives on.
            PlayGamesServicesManager* me = Instance();
            if (written != GameServiceStatus::Success) {
                Log::Warning(kLog, "Error saving game: " + StatusText(written));
            } else {
                Log::Info(kLog, "Game " + description + " written");
                if (ArchiveData::HasInstance()) {
                    ArchiveData& archive = ArchiveData::GetInstance();
                    PreferenceStore::Batch batch(archive.store());
                    if (!archive.store().HasKey(kSavedKey)) archive.store().SetInt(kSavedKey, 1);
                    // Only what this upload carried is off the list; a change made meanwhile waits.
                    if (archive.GetLocalSavedVersion() == version) archive.SetCloudUploadPending(false);
                }
            }
            if (me) me->Idle();
        });
    });
    return true;
}

// Raising the version makes the new name count as a local change. While signed out the service is
// not told; the next sign-in compares its name with the stored one and sends it then. No upload
// starts here, that is left to the caller.
bool PlayGamesServicesManager::SetSelfName(const std::string& aName) {
    if (!ArchiveData::HasInstance()) return false;
    ArchiveData& archive = ArchiveData::GetInstance();
    if (archive.GetSelfName() == aName) return false;
    archive.SetSelfName(aName);
    GamePlayData::AddLocalDataVersion();
    if (IsSignedIn())
        service_.SetDisplayName(aName, [](GameServiceStatus s, const bool&) {
            if (s != GameServiceStatus::Success) Log::Warning(kLog, "The display name was not stored: " + StatusText(s));
        });
    AnnounceSelfInfo();
    return true;
}

// Normalised before the comparison, so a text that normalises to the stored name changes nothing
// and uploads nothing.
void PlayGamesServicesManager::UpdateDisplayName(const std::string& aName, bool anUpload) {
    if (SetSelfName(PlayerName::Normalize(aName)) && anUpload) SaveToCloud();
}

// While signed out SaveToCloud returns false and does nothing, but the picture and the raised
// version are kept and listeners are told all the same.
void PlayGamesServicesManager::ChangeHeadIconIndex(int anIndex) {
    if (!ArchiveData::HasInstance()) return;
    ArchiveData& archive = ArchiveData::GetInstance();
    if (archive.GetSelfHeadSpriteIndex() == anIndex) return;
    archive.SetSelfHeadSpriteIndex(anIndex);
    // The picture travels in the cloud copy like the name: raised, so it is sent.
    GamePlayData::AddLocalDataVersion();
    SaveToCloud();
    AnnounceSelfInfo();
}

// Works in two steps: the rows first, then the profiles of the players in them. Any type other
// than Kill, Null included, reads the score board. aDone may run after the caller has returned, so
// what it captures must still be alive by then.
void PlayGamesServicesManager::LoadLeaderboard(LeaderBoardType aType, const BoardLoaded& aDone) {
    const char* board = aType == LeaderBoardType::Kill ? kKillBoard : kScoreBoard;
    service_.LoadTopScores(board, kTopCount, [aDone](GameServiceStatus status, const std::vector<LeaderboardEntry>& rows) {
        PlayGamesServicesManager* self = Instance();
        if (status != GameServiceStatus::Success || !self) {
            Log::Warning(kLog, "The leaderboard did not load: " + StatusText(status));
            aDone(false, {}, {});
            return;
        }
        std::vector<std::string> ids;
        ids.reserve(rows.size());
        for (const LeaderboardEntry& row : rows) ids.push_back(row.playerId);
        // The rows are captured by value because the reference belongs to the outer callback.
        // Failed profiles do not fail the board: aDone still gets true with the rows, and the
        // caller must cope with players that have no profile.
        self->service_.LoadPlayers(ids, [aDone, rows](GameServiceStatus profiles, const std::vector<PlayerProfile>& players) {
            if (profiles != GameServiceStatus::Success) Log::Warning(kLog, "The players' names did not load: " + StatusText(profiles));
            aDone(true, rows, players);
        });
    });
}

// Without a GameServiceSystem in the world no manager is made, so callers of Instance() have to
// handle null.
RV_SYSTEM_KIND(PlayGamesServicesManager, SystemOrder::Services, [](World& world, const EngineConfig&) -> WorldSystem* {
    GameServiceSystem* services = world.GetSystem<GameServiceSystem>();
    if (!services) return nullptr;
    return world.AddSystem<PlayGamesServicesManager>(services->service());
});

}  // namespace rv
