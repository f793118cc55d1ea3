#pragma once
// Keeps each medal's progress in the saved medal dictionary, caps it at the medal's target from
// the shared content and announces a medal once when its target is reached. Kinds derived from
// it decide how a report changes the progress of each medal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace rv {

class AchievementDisplay;

class Dictionary;

class MedalsBaseManager : public Component {
public:
    static constexpr int32_t kMedalCount = 10;

    // How a value meets the stored progress: a report of play, or a restored copy that replaces it.
    enum class Update { Report, Restore };

    // The interface's award pop-up (InterfaceScript::DisplayAchievement), connected at boot.
    static inline AchievementDisplay* achievements = nullptr;

    // A report applies the medal's rule (nothing once obtained); a restore sets the progress to the
    // value. Either way the result stays within 0 … target. Only a report announces a medal.
    void UpdateMedal(int32_t aMedal, int32_t aValue, Update aHow = Update::Report);
    // Not supported: throws std::invalid_argument.
    virtual void UpdateMedal(int32_t aMedal, const std::string& aValue);

    int32_t GetMedalProgressInt(int32_t aMedal) const;
    // Content "Medals"/"Medal<n>"/"Data"; a missing or mistyped entry throws EntryError.
    int32_t GetMedalTarget(int32_t aMedal) const;
    // progress + "/" + target.
    std::string GetMedalProgression(int32_t aMedal) const;
    bool IsMedalObtained(int32_t aMedal) const;

    // Content faults of the "Medals" section: every medal needs an INT "Data" target of at least 1.
    static void CheckContent(const Dictionary& aShared, std::string_view aName, std::vector<std::string>& aFaults);

    // The manager in Scripts.medalsManager, or null.
    static MedalsBaseManager* Instance();
    // Reports to that manager; without one the report is logged and dropped.
    static void Report(int32_t aMedal, int32_t aValue);

protected:
    // The progress a report makes of the stored one (before the cap): the sum by default.
    virtual int64_t ApplyReport(int32_t aMedal, int32_t aStored, int32_t aValue) const;

private:
    static bool ValidMedal(int32_t aMedal);
    void StoreProgress(int32_t aMedal, int32_t aValue);
    void Announce(int32_t aMedal);
};

}  // namespace rv
