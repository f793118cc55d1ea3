#pragma once
// A data dictionary: string keys to typed entries, kept in insertion order. Setting an existing
// key replaces its value in place; reading a missing key is an error.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/DicEntry.h"

namespace rv {

class Dictionary {
public:
    using Item = std::pair<std::string, DicEntry>;

    bool ContainsKey(std::string_view key) const { return IndexOf(key) != kMissing; }
    // Throws EntryError naming the key when it is missing.
    const DicEntry& Get(std::string_view key) const;
    DicEntry& Get(std::string_view key);
    const DicEntry* Find(std::string_view key) const;
    DicEntry* Find(std::string_view key);
    void Set(std::string key, DicEntry value);
    bool Remove(std::string_view key);
    void Clear();

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::vector<std::string> Keys() const;
    std::vector<Item>::const_iterator begin() const { return items_.begin(); }
    std::vector<Item>::const_iterator end() const { return items_.end(); }
    std::vector<Item>::iterator begin() { return items_.begin(); }
    std::vector<Item>::iterator end() { return items_.end(); }

    // Same keys in the same order with equal entries.
    bool operator==(const Dictionary& other) const;

private:
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    // Small dictionaries (most records) are searched directly; big ones keep a hash index.
    static constexpr size_t kIndexFrom = 12;
    size_t IndexOf(std::string_view key) const;
    void RebuildIndex();

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::vector<Item> items_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace rv
