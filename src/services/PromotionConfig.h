#pragma once
// The cross-promotion configuration text ("cross_promotion_config" and its cache file), read as
// far as it is sound. Outside text feeds store links and file names, so package ids must be
// package ids and picture names bare file names; an entry that breaks either is left out.
#include <optional>
#include <string>
#include <vector>

#include "services/HighlyPromotionGameInfo.h"

namespace rv {

class PromotionConfig {
public:
    std::optional<int> showInterval;
    std::optional<int> isStartRecommented;
    // Well-formed entries in configuration order (pictures not yet looked up).
    std::vector<HighlyPromotionGameInfo> entries;
    // True when every value was read; otherwise `error` says where the reading stopped.
    bool complete = false;
    std::string error;
    // Entries left out as unsafe, with the reason.
    std::vector<std::string> refused;

    static PromotionConfig Parse(const std::string& aText);

    // An integer given as a JSON integer or as decimal text ("4", "-2"); none for anything else.
    static std::optional<int> IntegerOf(const std::string& aJsonValue);
    // Dot-separated segments of letters, digits and underscores, each starting with a letter,
    // at least two segments, at most 150 characters ("com.maker.game").
    static bool IsPackageId(const std::string& anId);
    // A file name without any folder part: no separators, no "..", no control characters, at
    // most 100 characters, with a 4-character extension such as ".jpg".
    static bool IsBareFileName(const std::string& aName);
    // The weighted choice: an index with chance proportional to its weight, skipping weights <= 0;
    // -1 when no entry has a positive weight. `aRoll` gives a uniform integer from 1 to its argument.
    template <typename Roll>
    static int ChooseWeighted(const std::vector<HighlyPromotionGameInfo>& aList, Roll&& aRoll, int* aTotal = nullptr);
};

template <typename Roll>
int PromotionConfig::ChooseWeighted(const std::vector<HighlyPromotionGameInfo>& aList, Roll&& aRoll, int* aTotal) {
    long long total = 0;
    for (const HighlyPromotionGameInfo& info : aList)
        if (info.showWeight > 0) total += info.showWeight;
    if (total <= 0) return -1;
    if (total > 1000000000) total = 1000000000;  // weights are relative; a huge sum must not overflow the roll
    const int r = aRoll(static_cast<int>(total));
    if (aTotal) *aTotal = static_cast<int>(total);
    long long sum = 0;
    int last = -1;
    for (size_t k = 0; k < aList.size(); ++k) {
        if (aList[k].showWeight <= 0) continue;
        last = static_cast<int>(k);
        sum += aList[k].showWeight;
        if (sum >= r) return last;
    }
    return last;
}

}  // namespace rv
