#pragma once
// Helpers shared across the game: records filled from data dictionaries, vectors and colours from
// entry lists, time and number texts, and child search by name.
#include <string>
#include <string_view>

#include "core/DicEntry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class Dictionary;
class SceneObject;
class Transform;
class World;
struct ComponentType;

class GenericFunctionsScript {
public:
    GenericFunctionsScript() = delete;

    // Fills the fields of the record's table from the keys spelled like them; other fields keep
    // their values, keys without a field are ignored. A tag that does not fit the field raises the
    // entry's read error. Returns the record.
    template <typename Record>
    static Record& ParseDictionaryToClass(const Dictionary& aDictionary, Record& aClass) {
        ParseDictionaryToClass(aDictionary, &aClass, TableOf<Record>());
        return aClass;
    }
    static void ParseDictionaryToClass(const Dictionary& aDictionary, void* aRecord, const FieldTable& aFields);
    // The value a field of `kind` takes from an entry (throws EntryError for a wrong tag); false
    // for kinds that data dictionaries do not fill (rotations, object links, point lists).
    static bool ToFieldValue(const DicEntry& anEntry, FieldKind kind, FieldValue& out);

    // The record type's field table, built once from its DescribeFields.
    template <typename Record>
    static const FieldTable& TableOf() {
        static const FieldTable table = [] {
            FieldTable t;
            Record::DescribeFields(t);
            return t;
        }();
        return table;
    }

    static Vector3 VectorFromList(const EntryList& list);
    static Vector2 Vector2FromList(const EntryList& list);
    // Floats in 0..1 when the first element is a FLOAT, otherwise ints in 0..255; alpha is the
    // fourth element unless the list has exactly three.
    static Color ColorFromList(const EntryList& list);

    // Milliseconds as M:SS; from ten minutes on "9:59". Negative times show "0:00".
    static std::string ConvertTimeToStringMSS(int intTime);
    static std::string ConvertTimeToStringMSS(float aTime);
    // 1234567 with "," gives "1,234,567".
    static std::string AddSeparatorInInt(int tInt, const std::string& aSeperator);

    // Depth-first below the object, children from last to first, each child's subtree before the child.
    static SceneObject* FindChild(SceneObject* object, std::string_view aName);
    // The last direct child of that name.
    static SceneObject* FindChildSimple(SceneObject* object, std::string_view aName);
    // What stands under a point: a ray straight down from 0.025 above it, 100 long; the hit
    // object's transform, or null (nothing below, or no physics in this world).
    static Transform* GetParentBelow(World& world, const Vector3& aPosition);
    // Climbs while the parent is in `aLayer`, at most 15 steps.
    static SceneObject* FindTopParentInCurrentLayer(SceneObject* object, int aLayer);
    // The registered component kind of that name, or null.
    static const ComponentType* GetType(std::string_view aComponent);
};

}  // namespace rv
