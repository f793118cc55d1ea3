#pragma once
// A typed value of the data texts: bool, int, float, string, dictionary or list. Reading a value
// with another tag is an error, never a conversion. Dictionaries and lists are shared by reference.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EntryType.h"

namespace rv {

class Dictionary;
class DicEntry;
using EntryList = std::vector<DicEntry>;
using DictionaryPtr = std::shared_ptr<Dictionary>;
using EntryListPtr = std::shared_ptr<EntryList>;

class DicEntry {
public:
    explicit DicEntry(bool value) : type(EntryType::BOOL), _b(value) {}
    explicit DicEntry(int32_t value) : type(EntryType::INT), _i(value) {}
    explicit DicEntry(float value) : type(EntryType::FLOAT), _f(value) {}
    explicit DicEntry(std::string value) : type(EntryType::STRING), _s(std::move(value)) {}
    explicit DicEntry(const char* value) : type(EntryType::STRING), _s(value) {}
    // A null dictionary or list becomes a new empty one, so a container entry always holds one.
    explicit DicEntry(DictionaryPtr value);
    explicit DicEntry(EntryListPtr value);
    // Doubles must be narrowed on purpose: the texts hold single precision.
    explicit DicEntry(double) = delete;

    // Copies the tag and the value of that tag; containers by reference.
    DicEntry(const DicEntry& other);
    DicEntry(DicEntry&& other) noexcept = default;
    DicEntry& operator=(const DicEntry& other);
    DicEntry& operator=(DicEntry&& other) noexcept = default;

    static DicEntry NewDictionary();
    static DicEntry NewList();

    EntryType type;

    // Strict reads: the tag must match exactly.
    bool b() const;
    int32_t i() const;
    float f() const;
    const std::string& s() const;
    const DictionaryPtr& d() const;
    const EntryListPtr& l() const;

    // Writes store into the field without changing the tag; callers write the field of the tag.
    void SetB(bool value) { _b = value; }
    void SetI(int32_t value) { _i = value; }
    void SetF(float value) { _f = value; }
    void SetS(std::string value) { _s = std::move(value); }
    void SetD(DictionaryPtr value) { _d = std::move(value); }
    void SetL(EntryListPtr value) { _l = std::move(value); }

    bool IsComplexProp() const { return type == EntryType::DICT || type == EntryType::LIST; }

    // Deep comparison of tag and value (containers by content).
    bool operator==(const DicEntry& other) const;

private:
    bool _b = false;
    int32_t _i = 0;
    float _f = 0.0f;
    std::string _s;
    DictionaryPtr _d;
    EntryListPtr _l;
};

}  // namespace rv
