/*
 * Reads data dictionary entries into typed record fields, and adds helpers for time and number
 * texts and for searches among scene objects. ParseDictionaryToClass walks a record's field table,
 * has ToFieldValue read each matching entry into one reused FieldValue, and passes that to the
 * field's setter. Vectors and colours go through the list converters, where a list that is too
 * short raises EntryError. The searches by name return null on a miss.
 */
#include "core/GenericFunctionsScript.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

#include <cmath>

#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace rv {
namespace {
// Checks the index before the access, so a two-element list read as a vector reports "A vector
// needs at least 3 list elements but the list has 2".
const DicEntry& Element(const EntryList& list, size_t index, const char* what) {
    if (index >= list.size())
        throw EntryError(Str(what, " needs at least ", index + 1, " list elements but the list has ", list.size()));
    return list[index];
}
}  // namespace

// Writes only the member of out that belongs to the kind; the others may still hold an earlier
// field's value. out.kind is changed even when the result is false.
bool GenericFunctionsScript::ToFieldValue(const DicEntry& anEntry, FieldKind kind, FieldValue& out) {
    out.kind = kind;
    switch (kind) {
        case FieldKind::Bool: out.b = anEntry.b(); return true;
        case FieldKind::Int: out.i = anEntry.i(); return true;
        case FieldKind::Float: out.f = anEntry.f(); return true;
        case FieldKind::String:
        case FieldKind::Enum: out.s = anEntry.s(); return true;
        case FieldKind::StringList:
            out.strings.clear();
            for (const DicEntry& e : *anEntry.l()) out.strings.push_back(e.s());
            return true;
        case FieldKind::FloatList:
            out.floats.clear();
            for (const DicEntry& e : *anEntry.l()) out.floats.push_back(e.f());
            return true;
        case FieldKind::IntList:
            out.ints.clear();
            for (const DicEntry& e : *anEntry.l()) out.ints.push_back(e.i());
            return true;
        case FieldKind::Vector2: {
            Vector2 v = Vector2FromList(*anEntry.l());
            out.floats = {v.x, v.y};
            return true;
        }
        case FieldKind::Vector3: {
            Vector3 v = VectorFromList(*anEntry.l());
            out.floats = {v.x, v.y, v.z};
            return true;
        }
        case FieldKind::Color: {
            Color c = ColorFromList(*anEntry.l());
            out.floats = {c.r, c.g, c.b, c.a};
            return true;
        }
        default: return false;
    }
}

// Fields are set one at a time in table order, so an EntryError partway leaves the earlier ones
// already changed.
void GenericFunctionsScript::ParseDictionaryToClass(const Dictionary& aDictionary, void* aRecord, const FieldTable& aFields) {
    FieldValue value;
    for (const Field& field : aFields.fields()) {
        const DicEntry* entry = aDictionary.Find(field.name);
        if (!entry) continue;
        if (!ToFieldValue(*entry, field.kind, value)) continue;
        // ToFieldValue accepts any string for an Enum, so membership must be tested before set.
        if (field.kind == FieldKind::Enum && !field.IsEnumMember(value.s)) {
            std::string members;
            for (const std::string& n : field.enumNames) members += (members.empty() ? "" : ", ") + n;
            throw EntryError(Str("\"", value.s, "\" is not a member of ", field.name, " (", members, ")"));
        }
        field.set(aRecord, value);
    }
}

Vector3 GenericFunctionsScript::VectorFromList(const EntryList& list) {
    return {Element(list, 0, "A vector").f(), Element(list, 1, "A vector").f(), Element(list, 2, "A vector").f()};
}

Vector2 GenericFunctionsScript::Vector2FromList(const EntryList& list) {
    return {Element(list, 0, "A 2D vector").f(), Element(list, 1, "A 2D vector").f()};
}

Color GenericFunctionsScript::ColorFromList(const EntryList& list) {
    // The first element's tag decides how the rest are read. Ints are scaled by about 1/255: 255,
    // 51, 0 gives roughly 1.0, 0.2, 0.0, with alpha 1.0 because the list has three elements.
    const DicEntry& first = Element(list, 0, "A colour");
    bool hasAlpha = list.size() != 3;
    if (first.type == EntryType::FLOAT)
        return {first.f(), Element(list, 1, "A colour").f(), Element(list, 2, "A colour").f(),
                hasAlpha ? Element(list, 3, "A colour").f() : 1.0f};
    constexpr float kByte = 0.003921569f;
    return {first.i() * kByte, Element(list, 1, "A colour").i() * kByte, Element(list, 2, "A colour").i() * kByte,
            hasAlpha ? Element(list, 3, "A colour").i() * kByte : 1.0f};
}

std::string GenericFunctionsScript::ConvertTimeToStringMSS(int intTime) {
    // Rounds down to whole seconds: 65999 gives 65 and "1:05". A time of -1 floors to -1, which
    // the next line lifts to 0.
    long long seconds = static_cast<long long>(std::floor(intTime * 0.001));
    if (seconds < 0) seconds = 0;
    if (seconds >= 600) return "9:59";
    long long rest = seconds % 60;
    return Str(seconds / 60, ":", rest < 10 ? "0" : "", rest);
}

// Takes seconds, unlike the int overload: 75.8 becomes 75000 and then "1:15". The upper limit is
// tested before the cast, so the product stays within int, at most 599000.
std::string GenericFunctionsScript::ConvertTimeToStringMSS(float aTime) {
    if (!(aTime > 0.0f)) return "0:00";  // negative and NaN alike
    if (aTime >= 600.0f) return "9:59";
    return ConvertTimeToStringMSS(static_cast<int>(std::floor(aTime)) * 1000);
}

// A separator goes in wherever the digits left are a multiple of three: 1234567 gets one at k = 1
// and k = 4. The sign is set aside first, or -123456 would become "-,123,456".
std::string GenericFunctionsScript::AddSeparatorInInt(int tInt, const std::string& aSeperator) {
    std::string digits = std::to_string(tInt);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string out;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += aSeperator;
        out += digits[k];
    }
    return sign + out;
}

// The object itself is never tested. When a child and something below it share the name, the
// deeper one is returned.
SceneObject* GenericFunctionsScript::FindChild(SceneObject* object, std::string_view aName) {
    if (!object || aName.empty()) return nullptr;
    const auto& children = object->transform().children();
    for (size_t k = children.size(); k-- > 0;) {
        SceneObject* child = children[k]->gameObject();
        if (SceneObject* found = FindChild(child, aName)) return found;
        if (child->name() == aName) return child;
    }
    return nullptr;
}

SceneObject* GenericFunctionsScript::FindChildSimple(SceneObject* object, std::string_view aName) {
    if (!object) return nullptr;
    const auto& children = object->transform().children();
    for (size_t k = children.size(); k-- > 0;)
        if (children[k]->gameObject()->name() == aName) return children[k]->gameObject();
    return nullptr;
}

Transform* GenericFunctionsScript::GetParentBelow(World& world, const Vector3& aPosition) {
    PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    if (!physics) return nullptr;
    RaycastHit hit;
    // The raised start keeps a surface level with the point ahead of the ray.
    if (!physics->Raycast(aPosition + Vector3(0.0f, 0.025f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 100.0f)) return nullptr;
    return hit.transform();
}

// The object's own layer is not checked; it is returned unchanged when it has no parent or its
// parent is in another layer.
SceneObject* GenericFunctionsScript::FindTopParentInCurrentLayer(SceneObject* object, int aLayer) {
    if (!object) return nullptr;
    SceneObject* top = object;
    for (int step = 0; step < 15; ++step) {
        Transform* parent = top->transform().parent();
        if (!parent || parent->gameObject()->layer() != aLayer) break;
        top = parent->gameObject();
    }
    return top;
}

const ComponentType* GenericFunctionsScript::GetType(std::string_view aComponent) {
    return ComponentRegistry::Global().Find(aComponent);
}

}  // namespace rv
