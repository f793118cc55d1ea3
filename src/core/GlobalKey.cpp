/*
 * Moves one setting between the Globals dictionary and the static member its row points to. The
 * type of that pointer selects the accessor in both directions and the tag named in error
 * messages. CopyIn wraps CopyInUnchecked to add the key to read errors, while CopyOut lets them
 * through as they are.
 */
#include "core/GlobalKey.h"

#include <unordered_set>

#include "core/Dictionary.h"
#include "core/GlobalKeyError.h"
#include "platform/core/Str.h"

namespace rv {

EntryType GlobalKey::tag() const {
    // The indices follow the order of the alternatives in Member, so reordering those means
    // changing this switch too.
    switch (member.index()) {
        case 0: return EntryType::BOOL;
        case 1: return EntryType::INT;
        case 2: return EntryType::FLOAT;
        case 3: return EntryType::STRING;
        default: return EntryType::LIST;
    }
}

void GlobalKey::CopyIn(const Dictionary& globals) const {
    try {
        CopyInUnchecked(globals);
    } catch (const GlobalKeyError&) {
        // GlobalKeyError is itself an EntryError, so it has to be caught first, or the key would
        // be prefixed twice.
        throw;
    } catch (const EntryError& e) {
        throw GlobalKeyError(key, Str(e.what(), " (", EntryTypeName(tag()), " wanted)"));
    }
}

void GlobalKey::CopyInUnchecked(const Dictionary& globals) const {
    const DicEntry& entry = globals.Get(key);
    if (auto* b = std::get_if<bool*>(&member)) **b = entry.b();
    else if (auto* i = std::get_if<int32_t*>(&member)) **i = entry.i();
    else if (auto* f = std::get_if<float*>(&member)) **f = entry.f();
    else if (auto* s = std::get_if<std::string*>(&member)) **s = entry.s();
    else if (auto* l = std::get_if<std::vector<std::string>*>(&member)) {
        std::vector<std::string>& list = **l;
        if (listRule == ListRule::Replace) {
            // Filled apart from the member, so an element with a wrong tag leaves the old list
            // intact.
            std::vector<std::string> fresh;
            for (const DicEntry& e : *entry.l()) fresh.push_back(e.s());
            list = std::move(fresh);
        } else {
            // One pass with a set of what is there: a saved list of any length loads in linear time.
            std::unordered_set<std::string> present(list.begin(), list.end());
            // With a, b present and b, c, c in the entry, only one c is appended.
            for (const DicEntry& e : *entry.l())
                if (present.insert(e.s()).second) list.push_back(e.s());
        }
    }
}

// listRule plays no part here: a merged list is also written back whole, replacing the entry's
// elements.
void GlobalKey::CopyOut(Dictionary& globals) const {
    DicEntry& entry = globals.Get(key);
    if (auto* b = std::get_if<bool*>(&member)) entry.SetB(**b);
    else if (auto* i = std::get_if<int32_t*>(&member)) entry.SetI(**i);
    else if (auto* f = std::get_if<float*>(&member)) entry.SetF(**f);
    else if (auto* s = std::get_if<std::string*>(&member)) entry.SetS(**s);
    else if (auto* l = std::get_if<std::vector<std::string>*>(&member)) {
        EntryList& list = *entry.l();
        list.clear();
        for (const std::string& text : **l) list.emplace_back(text);
    }
}

}  // namespace rv
