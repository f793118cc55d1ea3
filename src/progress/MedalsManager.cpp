#include "progress/MedalsManager.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"

namespace rv {

int64_t MedalsManager::ApplyReport(int32_t aMedal, int32_t aStored, int32_t aValue) const {
    // The money medal is reported with the cash total, not with what was just earned.
    if (aMedal == static_cast<int32_t>(Medal::MONEYMAN)) return std::max<int64_t>(aStored, aValue);
    return MedalsBaseManager::ApplyReport(aMedal, aStored, aValue);
}

RV_COMPONENT_KIND(MedalsManager);

}  // namespace rv
