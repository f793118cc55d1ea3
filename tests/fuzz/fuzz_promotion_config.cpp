// Feeds arbitrary texts through the cross-promotion configuration reader, as the remote value or
// the cache file may carry them. Whatever the bytes, reading must not crash or throw, every entry
// it keeps must have a package id and a bare picture name, and the weighted choice stays in range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/PromotionConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rv::PromotionConfig config = rv::PromotionConfig::Parse(text);
    if (!config.complete && config.error.empty()) std::abort();
    for (const rv::HighlyPromotionGameInfo& info : config.entries)
        if (!rv::PromotionConfig::IsPackageId(info.highlyGamePackageId) || !rv::PromotionConfig::IsBareFileName(info.textureName))
            std::abort();
    for (int r : {1, 2, 1000000000}) {
        const int index = rv::PromotionConfig::ChooseWeighted(config.entries, [r](int total) { return r > total ? total : r; });
        if (index >= static_cast<int>(config.entries.size())) std::abort();
        if (index >= 0 && config.entries[static_cast<size_t>(index)].showWeight <= 0) std::abort();
    }
    return 0;
}
