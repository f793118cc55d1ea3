/*
 * Keeps entries in an insertion-ordered vector and finds them either by scanning it or through a
 * hash index from key to position. An empty index_ means "scan"; once 12 items are stored it must
 * cover every one. Set and Remove restore that rule after changing items_, and all lookups go
 * through IndexOf.
 */
#include "core/Dictionary.h"

#include "core/EntryError.h"

namespace rv {

size_t Dictionary::IndexOf(std::string_view key) const {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? kMissing : it->second;
    }
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k].first == key) return k;
    return kMissing;
}

// The pointer aims into items_, so an appending Set, a Remove or a Clear can leave it dangling.
const DicEntry* Dictionary::Find(std::string_view key) const {
    size_t k = IndexOf(key);
    return k == kMissing ? nullptr : &items_[k].second;
}

DicEntry* Dictionary::Find(std::string_view key) {
    size_t k = IndexOf(key);
    return k == kMissing ? nullptr : &items_[k].second;
}

const DicEntry& Dictionary::Get(std::string_view key) const {
    if (const DicEntry* e = Find(key)) return *e;
    throw EntryError("The given key \"" + std::string(key) + "\" was not present in the dictionary.");
}

DicEntry& Dictionary::Get(std::string_view key) {
    if (DicEntry* e = Find(key)) return *e;
    throw EntryError("The given key \"" + std::string(key) + "\" was not present in the dictionary.");
}

void Dictionary::Set(std::string key, DicEntry value) {
    if (DicEntry* e = Find(key)) {
        *e = std::move(value);
        return;
    }
    // The size before the append is the new item's position. The key is copied here because the
    // next statement moves it away.
    if (!index_.empty()) index_.emplace(key, items_.size());
    items_.emplace_back(std::move(key), std::move(value));
    // The twelfth item starts the index: until then it is empty, and the rebuild records positions
    // 0 to 11 together.
    if (index_.empty() && items_.size() >= kIndexFrom) RebuildIndex();
}

bool Dictionary::Remove(std::string_view key) {
    size_t k = IndexOf(key);
    if (k == kMissing) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(k));
    // Erasing shifts every later item down one, so stored positions are stale. Going from 13 items
    // to 12 rebuilds the index; from 12 to 11 returns to scanning.
    index_.clear();
    if (items_.size() >= kIndexFrom) RebuildIndex();
    return true;
}

void Dictionary::Clear() {
    items_.clear();
    index_.clear();
}

void Dictionary::RebuildIndex() {
    index_.clear();
    index_.reserve(items_.size() * 2);
    for (size_t k = 0; k < items_.size(); ++k) index_.emplace(items_[k].first, k);
}

std::vector<std::string> Dictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (const Item& item : items_) keys.push_back(item.first);
    return keys;
}

bool Dictionary::operator==(const Dictionary& other) const {
    if (items_.size() != other.items_.size()) return false;
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k].first != other.items_[k].first || !(items_[k].second == other.items_[k].second)) return false;
    return true;
}

}  // namespace rv
