/*
 * Moves one setting between the Globals dictionary and the static member a row points at, choosing
 * the accessor by the pointer type the variant holds. Both directions fetch the entry by key, and
 * CopyOut writes into that same entry.
 */
#include "core/GlobalKey.h"

#include <algorithm>

#include "core/Dictionary.h"

namespace rv {

EntryType GlobalKey::tag() const {
    // The cases follow the order of the types in Member; reordering the variant means changing
    // them too.
    switch (member.index()) {
        case 0: return EntryType::BOOL;
        case 1: return EntryType::INT;
        case 2: return EntryType::FLOAT;
        case 3: return EntryType::STRING;
        default: return EntryType::LIST;
    }
}

void GlobalKey::CopyIn(const Dictionary& globals) const {
    const DicEntry& entry = globals.Get(key);
    if (auto* b = std::get_if<bool*>(&member)) **b = entry.b();
    else if (auto* i = std::get_if<int32_t*>(&member)) **i = entry.i();
    else if (auto* f = std::get_if<float*>(&member)) **f = entry.f();
    else if (auto* s = std::get_if<std::string*>(&member)) **s = entry.s();
    else if (auto* l = std::get_if<std::vector<std::string>*>(&member)) {
        std::vector<std::string>& list = **l;
        if (listRule == ListRule::Replace) {
            // The new list is complete before it replaces the old one, so a wrong element type
            // leaves the member as it was.
            std::vector<std::string> fresh;
            for (const DicEntry& e : *entry.l()) fresh.push_back(e.s());
            list = std::move(fresh);
        } else {
            // A member {a, b} with an entry {b, c} becomes {a, b, c}.
            for (const DicEntry& e : *entry.l())
                if (std::find(list.begin(), list.end(), e.s()) == list.end()) list.push_back(e.s());
        }
    }
}

void GlobalKey::CopyOut(Dictionary& globals) const {
    DicEntry& entry = globals.Get(key);
    if (auto* b = std::get_if<bool*>(&member)) entry.SetB(**b);
    else if (auto* i = std::get_if<int32_t*>(&member)) entry.SetI(**i);
    else if (auto* f = std::get_if<float*>(&member)) entry.SetF(**f);
    else if (auto* s = std::get_if<std::string*>(&member)) entry.SetS(**s);
    else if (auto* l = std::get_if<std::vector<std::string>*>(&member)) {
        EntryList& list = *entry.l();
        list.clear();
        for (const std::string& s : **l) list.emplace_back(s);
    }
}

}  // namespace rv
