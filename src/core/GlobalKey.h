#pragma once
// One row of the global-settings key table: a Globals key, the tag its entry must have, and the
// static member it fills. The same rows drive the copy out of Globals and the copy back in, and
// the content checker, so the three can never disagree.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/EntryType.h"

namespace rv {

class Dictionary;

struct GlobalKey {
    using Member = std::variant<bool*, int32_t*, float*, std::string*, std::vector<std::string>*>;
    // How a string list is taken: replaced, or merged without duplicates and never cleared.
    enum class ListRule { Replace, Merge };

    const char* key;
    Member member;
    ListRule listRule = ListRule::Replace;

    EntryType tag() const;
    // Globals -> member; throws GlobalKeyError naming the key for a missing key or a wrong tag.
    void CopyIn(const Dictionary& globals) const;
    // Member -> the existing entry's value field (lists are cleared and refilled).
    void CopyOut(Dictionary& globals) const;

private:
    void CopyInUnchecked(const Dictionary& globals) const;
};

}  // namespace rv
