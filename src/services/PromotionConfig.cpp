/*
 * Turns outside configuration text into checked values without letting a JSON error throw. Parse
 * reads the two integers first and then the list, stopping at the first value that is missing or
 * malformed, so a caller can still use what was read before that point. List entries pass two
 * stages: a missing field ends the whole reading, while a bad package id or picture name costs
 * only that entry. IntegerOf and Parse share IntegerOfJson, so both accept the same number forms.
 */
#include "services/PromotionConfig.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/Str.h"

namespace rv {

namespace {
// Numbers written with a fraction, such as 4.0, are not integers to the JSON library and give
// none.
std::optional<int> IntegerOfJson(const nlohmann::json& aValue) {
    if (aValue.is_number_integer()) {
        const long long v = aValue.get<long long>();
        if (v < -1000000000LL || v > 1000000000LL) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!aValue.is_string()) return std::nullopt;
    const std::string& s = aValue.get_ref<const std::string&>();
    size_t k = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // A lone sign has no digits and is refused. Nine digits are the limit because 999999999 still
    // fits an int, so stoi below cannot go out of range; "+4" has one digit after its sign and
    // gives 4.
    if (k == s.size() || s.size() - k > 9) return std::nullopt;
    for (size_t i = k; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    return std::stoi(s);
}

bool TextOf(const nlohmann::json& anEntry, const char* aKey, std::string& anOut) {
    auto it = anEntry.find(aKey);
    if (it == anEntry.end() || !it->is_string()) return false;
    anOut = it->get<std::string>();
    return true;
}
}  // namespace

std::optional<int> PromotionConfig::IntegerOf(const std::string& aJsonValue) {
    nlohmann::json v = nlohmann::json::parse(aJsonValue, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return IntegerOfJson(v);
}

// segmentStart is true while the next character must open a segment. "a..b" fails at the second
// dot, "com." ends with the flag still set, and "game" counts only one segment.
bool PromotionConfig::IsPackageId(const std::string& anId) {
    if (anId.empty() || anId.size() > 150) return false;
    int segments = 0;
    bool segmentStart = true;
    for (char c : anId) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
            continue;
        }
        if (segmentStart) {
            if (!std::isalpha(u)) return false;
            ++segments;
            segmentStart = false;
        } else if (!std::isalnum(u) && c != '_') {
            return false;
        }
    }
    return !segmentStart && segments >= 2;
}

bool PromotionConfig::IsBareFileName(const std::string& aName) {
    if (aName.size() < 5 || aName.size() > 100) return false;
    if (aName.find("..") != std::string::npos) return false;
    for (char c : aName) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    // The dot must stand exactly four from the end: "a.jpg" passes, "photo.jpeg" does not.
    // PromotionGameManager::FillList relies on this when it cuts four characters off.
    return aName[aName.size() - 4] == '.' && aName.front() != '.';
}

PromotionConfig PromotionConfig::Parse(const std::string& aText) {
    PromotionConfig config;
    nlohmann::json root = nlohmann::json::parse(aText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        config.error = "the text is not a JSON object";
        return config;
    }
    auto integer = [&root](const char* aKey) -> std::optional<int> {
        auto it = root.find(aKey);
        return it == root.end() ? std::nullopt : IntegerOfJson(*it);
    };
    config.showInterval = integer("ShowInterval");
    if (!config.showInterval) {
        config.error = "\"ShowInterval\" is missing or not an integer";
        return config;
    }
    config.isStartRecommented = integer("IsStartRecommented");
    if (!config.isStartRecommented) {
        config.error = "\"IsStartRecommented\" is missing or not an integer";
        return config;
    }
    auto content = root.find("AdContent");
    if (content == root.end() || !content->is_array()) {
        config.error = "\"AdContent\" is missing or not a list";
        return config;
    }
    for (size_t k = 0; k < content->size(); ++k) {
        const nlohmann::json& entry = (*content)[k];
        HighlyPromotionGameInfo info;
        std::optional<int> weight;
        if (entry.is_object()) {
            auto w = entry.find("DisplayWeight");
            if (w != entry.end()) weight = IntegerOfJson(*w);
        }
        // This test comes before the two content checks, so an entry without a field stops the
        // reading even if its package id is bad too.
        if (!entry.is_object() || !TextOf(entry, "GameName", info.gameName) ||
            !TextOf(entry, "GameTextureName", info.textureName) || !TextOf(entry, "GamePackageId", info.highlyGamePackageId) ||
            !weight) {
            config.error = Str("\"AdContent\" entry ", k + 1,
                               " lacks one of GameName, GameTextureName, GamePackageId, or an integer DisplayWeight");
            // Entries already accepted are dropped as well, so a stopped reading never hands out
            // half a list; the two integers stay set.
            config.entries.clear();
            return config;
        }
        info.showWeight = *weight;
        if (!IsPackageId(info.highlyGamePackageId)) {
            config.refused.push_back(Str("entry ", k + 1, ": \"", info.highlyGamePackageId, "\" is not a package id"));
            continue;
        }
        if (!IsBareFileName(info.textureName)) {
            config.refused.push_back(Str("entry ", k + 1, ": \"", info.textureName, "\" is not a bare picture file name"));
            continue;
        }
        config.entries.push_back(std::move(info));
    }
    config.complete = true;
    return config;
}

}  // namespace rv
