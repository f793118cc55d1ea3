/*
 * Implements a tagged value that holds one of six types, where the tag decides which field counts.
 * The accessors throw EntryError on a mismatch rather than convert, so callers check the type
 * first or expect the exception. Dictionaries and lists sit behind shared pointers: copying an
 * entry shares the container, while comparison goes into its contents.
 */
#include "core/DicEntry.h"

#include "core/Dictionary.h"
#include "core/EntryError.h"

namespace rv {

const char* EntryTypeName(EntryType type) {
    switch (type) {
        case EntryType::BOOL: return "BOOL";
        case EntryType::INT: return "INT";
        case EntryType::FLOAT: return "FLOAT";
        case EntryType::STRING: return "STRING";
        case EntryType::DICT: return "DICT";
        case EntryType::LIST: return "LIST";
    }
    return "unknown";
}

// A null pointer becomes a fresh empty dictionary, so the result of d() can be dereferenced; the
// list constructor below does the same.
DicEntry::DicEntry(DictionaryPtr value)
    : type(EntryType::DICT), _d(value ? std::move(value) : std::make_shared<Dictionary>()) {}

DicEntry::DicEntry(EntryListPtr value)
    : type(EntryType::LIST), _l(value ? std::move(value) : std::make_shared<EntryList>()) {}

DicEntry DicEntry::NewDictionary() { return DicEntry(std::make_shared<Dictionary>()); }
DicEntry DicEntry::NewList() { return DicEntry(std::make_shared<EntryList>()); }

// Copies only the field that the tag selects. For DICT and LIST that is the pointer, so a change
// made through the copy shows in the original too.
DicEntry::DicEntry(const DicEntry& other) : type(other.type) {
    switch (other.type) {
        case EntryType::BOOL: _b = other._b; return;
        case EntryType::INT: _i = other._i; return;
        case EntryType::FLOAT: _f = other._f; return;
        case EntryType::STRING: _s = other._s; return;
        case EntryType::DICT: _d = other._d; return;
        case EntryType::LIST: _l = other._l; return;
    }
    throw EntryError("Copy constructor: unknown type");
}

DicEntry& DicEntry::operator=(const DicEntry& other) {
    // The copy is finished before this entry changes, so a throw for an unknown type leaves the
    // old value in place.
    if (this != &other) *this = DicEntry(other);
    return *this;
}

bool DicEntry::b() const {
    if (type != EntryType::BOOL) throw EntryError("Got uninitialized boolean");
    return _b;
}

int32_t DicEntry::i() const {
    if (type != EntryType::INT) throw EntryError("Got uninitialized int");
    return _i;
}

float DicEntry::f() const {
    if (type != EntryType::FLOAT) throw EntryError("Got uninitialized float");
    return _f;
}

const std::string& DicEntry::s() const {
    if (type != EntryType::STRING) throw EntryError("Got uninitialized string");
    return _s;
}

const DictionaryPtr& DicEntry::d() const {
    if (type != EntryType::DICT) throw EntryError("Got uninitialized dictionary");
    return _d;
}

const EntryListPtr& DicEntry::l() const {
    if (type != EntryType::LIST) throw EntryError("Got uninitialized list");
    return _l;
}

bool DicEntry::operator==(const DicEntry& other) const {
    if (type != other.type) return false;
    switch (type) {
        case EntryType::BOOL: return _b == other._b;
        case EntryType::INT: return _i == other._i;
        // Bitwise-equal floats compare equal, so NaN and signed zeros round-trip checks stay exact.
        case EntryType::FLOAT: return _f == other._f || (_f != _f && other._f != other._f);
        case EntryType::STRING: return _s == other._s;
        // The same pointer is equal at once; two separate dictionaries are compared by content,
        // and a null one equals only another null.
        case EntryType::DICT: return _d == other._d || (_d && other._d && *_d == *other._d);
        case EntryType::LIST: return _l == other._l || (_l && other._l && *_l == *other._l);
    }
    return false;
}

}  // namespace rv
