/*
 * Turns play reports and restored values into stored medal progress and starts the award pop-up.
 * Report looks up the running manager and calls UpdateMedal, which lets ApplyReport work out the
 * new value, limits it to the medal's target and stores it in GameData::medalProgression. Targets
 * come from the shared data, so that must be loaded before a valid medal is updated. The obtained
 * state is not saved separately; it follows from comparing progress with target.
 */
#include "progress/MedalsBaseManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Data.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "progress/AchievementDisplay.h"

namespace rv {

namespace {
std::string Key(int32_t aMedal) { return Str("Medal", aMedal); }
}  // namespace

bool MedalsBaseManager::ValidMedal(int32_t aMedal) {
    if (aMedal >= 1 && aMedal <= kMedalCount) return true;
    Log::Error("MedalsBaseManager", Str("There is no medal ", aMedal, "; the report is dropped."));
    return false;
}

int32_t MedalsBaseManager::GetMedalTarget(int32_t aMedal) const {
    return Data::Shared->Get("Medals").d()->Get(Key(aMedal)).d()->Get("Data").i();
}

// Progress that is not loaded, has no entry or has another type reads as 0 instead of throwing, so
// a damaged save looks like an unstarted medal.
int32_t MedalsBaseManager::GetMedalProgressInt(int32_t aMedal) const {
    if (!GameData::medalProgression) return 0;
    const DicEntry* entry = GameData::medalProgression->Find(Key(aMedal));
    return entry && entry->type == EntryType::INT ? entry->i() : 0;
}

std::string MedalsBaseManager::GetMedalProgression(int32_t aMedal) const {
    return Str(GetMedalProgressInt(aMedal), "/", GetMedalTarget(aMedal));
}

bool MedalsBaseManager::IsMedalObtained(int32_t aMedal) const { return GetMedalProgressInt(aMedal) >= GetMedalTarget(aMedal); }

// Added in 64 bits because two int32 values can overflow: 2,000,000,000 stored plus 500,000,000
// reported still gives the true sum, which UpdateMedal then limits to the target.
int64_t MedalsBaseManager::ApplyReport(int32_t, int32_t aStored, int32_t aValue) const {
    return static_cast<int64_t>(aStored) + aValue;
}

// With a target of 50 and 48 stored, a report of 5 makes 53, is stored as 50 and announces the
// medal. The next report then stops at the obtained check, which is what keeps the pop-up from
// repeating. A restore passes that check by, so it can also lower the progress.
void MedalsBaseManager::UpdateMedal(int32_t aMedal, int32_t aValue, Update aHow) {
    if (!ValidMedal(aMedal)) return;
    const bool report = aHow == Update::Report;
    if (report && IsMedalObtained(aMedal)) return;
    const int32_t target = GetMedalTarget(aMedal);
    const int64_t wanted = report ? ApplyReport(aMedal, GetMedalProgressInt(aMedal), aValue) : aValue;
    // A negative report (or a damaged restore) must never take earned progress below nothing.
    StoreProgress(aMedal, static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, std::max(target, 0))));
    // Asked again after storing: an obtained medal has already returned above, so a yes here means
    // this report reached the target.
    if (report && IsMedalObtained(aMedal)) Announce(aMedal);
}

void MedalsBaseManager::UpdateMedal(int32_t, const std::string&) {
    throw std::invalid_argument("UpdateMedal called with string value must be handled by child!");
}

void MedalsBaseManager::StoreProgress(int32_t aMedal, int32_t aValue) {
    if (!GameData::medalProgression) {
        Log::Error("MedalsBaseManager", Str("No medal progress is loaded; medal ", aMedal, " keeps nothing."));
        return;
    }
    // The old entry is looked up for the log alone; Set below writes the number whatever was
    // there.
    DicEntry* entry = GameData::medalProgression->Find(Key(aMedal));
    if (entry && entry->type != EntryType::INT)
        Log::Error("MedalsBaseManager", Str("\"", Key(aMedal), "\" of the saved medals is ", EntryTypeName(entry->type),
                                            "; it is replaced by the number ", aValue));
    GameData::medalProgression->Set(Key(aMedal), DicEntry(aValue));
}

// Runs after the progress is stored, so without an interface or a connected pop-up the display is
// lost but the medal stays earned.
void MedalsBaseManager::Announce(int32_t aMedal) {
    Log::Info("MedalsBaseManager", Str("Trying to notify InterfaceScript! Medal: ", aMedal));
    if (!Scripts::interfaceScript) {
        Log::Info("MedalsBaseManager", "InterfaceScript not existent while awarding medal");
        return;
    }
    if (achievements) achievements->DisplayAchievement(aMedal);
    else Log::Warning("MedalsBaseManager", Str("The award pop-up is not connected; medal ", aMedal, " is not shown."));
}

// Adds one line per faulty medal and goes on, so a single run lists them all.
void MedalsBaseManager::CheckContent(const Dictionary& aShared, std::string_view aName, std::vector<std::string>& aFaults) {
    const DicEntry* medals = aShared.Find("Medals");
    if (!medals || medals->type != EntryType::DICT) return;  // reported as a section fault
    for (int32_t medal = 1; medal <= kMedalCount; ++medal) {
        const std::string where = Str(aName, " section Medals: \"", Key(medal), "\"");
        const DicEntry* entry = medals->d()->Find(Key(medal));
        const DicEntry* target = entry && entry->type == EntryType::DICT ? entry->d()->Find("Data") : nullptr;
        if (!target || target->type != EntryType::INT) aFaults.push_back(where + " needs an INT \"Data\" target");
        // A target of 0 would hand the medal out before any play.
        else if (target->i() < 1) aFaults.push_back(Str(where, " has the target ", target->i(), "; it must be at least 1"));
    }
}

MedalsBaseManager* MedalsBaseManager::Instance() { return Scripts::medalsManager.As<MedalsBaseManager>().get(); }

void MedalsBaseManager::Report(int32_t aMedal, int32_t aValue) {
    if (MedalsBaseManager* medals = Instance()) medals->UpdateMedal(aMedal, aValue);
    else Log::Warning("MedalsBaseManager", Str("No medals manager: the report of ", aValue, " for medal ", aMedal, " is dropped."));
}

}  // namespace rv
