#pragma once
// One line of the sound recipe file: what to make (an effect or a music track), its name, the
// synthesis recipe and its parameters. Parameters are checked: a typo is an error naming the line.
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace rv::sound {

class SoundRecipe {
public:
    std::string kind;    // "sfx" or "music"
    std::string name;    // "Interface/Select"
    std::string recipe;  // "blip"
    int variant = 0;     // 1.. for numbered families, 0 otherwise
    std::string file;
    int line = 0;
    std::map<std::string, std::string> params;

    std::string where() const { return file + ":" + std::to_string(line); }

    float Num(const std::string& key, float fallback) const {
        used_.insert(key);
        auto it = params.find(key);
        if (it == params.end()) return fallback;
        try {
            size_t end = 0;
            float v = std::stof(it->second, &end);
            if (end != it->second.size()) throw std::invalid_argument("trailing text");
            return v;
        } catch (const std::exception&) {
            throw std::runtime_error(where() + ": parameter " + key + "=" + it->second + " is not a number");
        }
    }
    std::string Text(const std::string& key, const std::string& fallback) const {
        used_.insert(key);
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
    // "72:0.2,76:0.2" or "72,76,79": pairs of numbers, the second defaulting to `fallbackSecond`.
    std::vector<std::pair<float, float>> Pairs(const std::string& key, float fallbackSecond) const {
        std::vector<std::pair<float, float>> out;
        std::string text = Text(key, "");
        std::stringstream items(text);
        std::string item;
        while (std::getline(items, item, ',')) {
            if (item.empty()) continue;
            try {
                size_t colon = item.find(':');
                float a = std::stof(item.substr(0, colon));
                float b = colon == std::string::npos ? fallbackSecond : std::stof(item.substr(colon + 1));
                out.emplace_back(a, b);
            } catch (const std::exception&) {
                throw std::runtime_error(where() + ": parameter " + key + " has a bad element \"" + item + "\"");
            }
        }
        return out;
    }
    // Parameters given on the line that no recipe step asked for (misspelt keys).
    std::vector<std::string> Unused() const {
        std::vector<std::string> out;
        for (auto& [k, v] : params)
            if (!used_.count(k)) out.push_back(k);
        return out;
    }
    // A seed that depends only on the name, so adding a line never changes other sounds.
    uint64_t Seed(uint64_t base) const {
        uint64_t h = 1469598103934665603ull ^ base;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return h ^ (static_cast<uint64_t>(variant) * 0x9E3779B97F4A7C15ull);
    }

private:
    mutable std::set<std::string> used_;
};

}  // namespace rv::sound
