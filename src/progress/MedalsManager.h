#pragma once
// The game's ten medals and the rule that differs per medal: the money medal keeps the largest
// cash total reported, every other medal counts up. Created at start-up as Scripts.medalsManager.
#include "progress/MedalsBaseManager.h"

namespace rv {

class MedalsManager : public MedalsBaseManager {
public:
    enum class Medal : int32_t {
        FIRSTBLOOD = 1,
        MANDOWN = 2,
        REDBARRELRAGE = 3,
        THEPROFESSIONAL = 4,
        TANKBUSTER = 5,
        THEBUTCHER = 6,
        DESTROYEROFWORLDS = 7,
        POSTMAN = 8,
        MISSIONMASTER = 9,
        MONEYMAN = 10,
    };

    using MedalsBaseManager::UpdateMedal;
    void UpdateMedal(Medal aMedal, int32_t aValue) { UpdateMedal(static_cast<int32_t>(aMedal), aValue); }

protected:
    int64_t ApplyReport(int32_t aMedal, int32_t aStored, int32_t aValue) const override;
};

}  // namespace rv
