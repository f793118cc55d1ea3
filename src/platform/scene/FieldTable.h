/*
 * Describes the members of a record so that code without its type can read and write them. Add and
 * AddEnum take a member pointer and build a Field whose closures cast an untyped record pointer
 * back to the record type. Values cross that boundary as a FieldValue, whose kind tells which of
 * its slots is filled. KindOf, Assign and Read in detail each branch on the member type at compile
 * time, so supporting a new type means extending all three together with FieldKind and
 * FieldKindName.
 */
#pragma once
// Named, typed members of a record or component. One table fills a component from a template file
// and a record from a data dictionary, so a member's name is its key in both.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

namespace rv {

class SceneObject;

enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Color, Quaternion, FloatList, IntList, StringList, Vector3List, ObjectRef, Enum };

const char* FieldKindName(FieldKind kind);

// A value on its way into or out of a field. Vectors, colours and quaternions (as Euler degrees)
// travel in `floats`.
struct FieldValue {
    // Only the slot that belongs to this kind carries the value; the others keep their defaults.
    FieldKind kind = FieldKind::Int;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;  // String, and ObjectRef as a path below the template root
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<std::string> strings;
};

struct Field {
    std::string name;
    FieldKind kind;
    // The pointer is cast straight back to the class that the member pointer names, with no check
    // or adjustment, so it must be the address of an object of that class.
    std::function<void(void* record, const FieldValue&)> set;
    std::function<FieldValue(const void* record)> get;
    // ObjectRef fields only: binds the resolved object.
    std::function<void(void* record, SceneObject*)> setObject;
    // Enum fields only: the member names, by value (names[0] is value 0). The value travels as
    // its name in FieldValue::s; a name that is not a member is refused by whoever reads it.
    std::vector<std::string> enumNames;
    bool IsEnumMember(std::string_view member) const {
        for (const std::string& n : enumNames)
            if (n == member) return true;
        return false;
    }
};

class FieldTable {
public:
    template <typename R, typename M>
    FieldTable& Add(std::string name, M R::*member);
    // An enumeration member filled by name: names[k] is the member with value k.
    template <typename R, typename E>
    FieldTable& AddEnum(std::string name, E R::*member, std::vector<std::string> names);

    // Linear search in the order of adding. If a name was added twice, the first entry wins. The
    // returned pointer goes stale when a later Add makes the vector grow.
    const Field* Find(std::string_view name) const {
        for (const Field& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

private:
    std::vector<Field> fields_;
};

namespace detail {
// Types must match exactly: an unsigned or double member fails to compile. The static_assert
// depends on M, so it fires only when an unsupported type is really used.
template <typename M>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vector2>) return FieldKind::Vector2;
    else if constexpr (std::is_same_v<M, Vector3>) return FieldKind::Vector3;
    else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<M, Quaternion>) return FieldKind::Quaternion;
    else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldKind::FloatList;
    else if constexpr (std::is_same_v<M, std::vector<int>>) return FieldKind::IntList;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
    else if constexpr (std::is_same_v<M, std::vector<Vector3>>) return FieldKind::Vector3List;
    else if constexpr (std::is_same_v<M, Ref<SceneObject>>) return FieldKind::ObjectRef;
    else static_assert(sizeof(M) == 0, "this member type has no field kind");
}

// Copies the slot that fits M and does not look at v.kind, so the caller must have filled the
// right one. Vectors, colours and rotations read with at(), which throws std::out_of_range when
// there are too few floats; extra floats are ignored. A colour may have three floats, and its
// alpha is then 1.
template <typename M>
void Assign(M& m, const FieldValue& v) {
    if constexpr (std::is_same_v<M, bool>) m = v.b;
    else if constexpr (std::is_same_v<M, int>) m = v.i;
    else if constexpr (std::is_same_v<M, float>) m = v.f;
    else if constexpr (std::is_same_v<M, std::string>) m = v.s;
    else if constexpr (std::is_same_v<M, Vector2>) m = {v.floats.at(0), v.floats.at(1)};
    else if constexpr (std::is_same_v<M, Vector3>) m = {v.floats.at(0), v.floats.at(1), v.floats.at(2)};
    else if constexpr (std::is_same_v<M, Color>)
        m = {v.floats.at(0), v.floats.at(1), v.floats.at(2), v.floats.size() > 3 ? v.floats[3] : 1.0f};
    else if constexpr (std::is_same_v<M, Quaternion>) m = Quaternion::Euler(v.floats.at(0), v.floats.at(1), v.floats.at(2));
    else if constexpr (std::is_same_v<M, std::vector<float>>) m = v.floats;
    else if constexpr (std::is_same_v<M, std::vector<int>>) m = v.ints;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>) m = v.strings;
    else if constexpr (std::is_same_v<M, std::vector<Vector3>>) {
        m.clear();
        // Takes whole triples only. Seven floats give vectors from indices 0 to 2 and 3 to 5; at k
        // = 6 the test 8 < 7 fails and the seventh float is dropped.
        for (size_t k = 0; k + 2 < v.floats.size(); k += 3) m.push_back({v.floats[k], v.floats[k + 1], v.floats[k + 2]});
    } else if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
        // Bound later through setObject, once the path resolves.
    }
}

// The reverse of Assign, using the same slots. For an object reference only the kind is set and
// the path stays empty, because the path cannot be told from the member.
template <typename M>
FieldValue Read(const M& m) {
    FieldValue v;
    v.kind = KindOf<M>();
    if constexpr (std::is_same_v<M, bool>) v.b = m;
    else if constexpr (std::is_same_v<M, int>) v.i = m;
    else if constexpr (std::is_same_v<M, float>) v.f = m;
    else if constexpr (std::is_same_v<M, std::string>) v.s = m;
    else if constexpr (std::is_same_v<M, Vector2>) v.floats = {m.x, m.y};
    else if constexpr (std::is_same_v<M, Vector3>) v.floats = {m.x, m.y, m.z};
    else if constexpr (std::is_same_v<M, Color>) v.floats = {m.r, m.g, m.b, m.a};
    else if constexpr (std::is_same_v<M, Quaternion>) {
        // Rotations go out as three angles, the form that Assign passes to Quaternion::Euler.
        Vector3 e = m.eulerAngles();
        v.floats = {e.x, e.y, e.z};
    } else if constexpr (std::is_same_v<M, std::vector<float>>) v.floats = m;
    else if constexpr (std::is_same_v<M, std::vector<int>>) v.ints = m;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>) v.strings = m;
    else if constexpr (std::is_same_v<M, std::vector<Vector3>>) {
        // Flattened to x, y, z per vector, so two vectors become six floats, the layout Assign
        // splits again.
        for (const Vector3& p : m) v.floats.insert(v.floats.end(), {p.x, p.y, p.z});
    }
    return v;
}
}  // namespace detail

// The position in the list is the value, so the names must follow the enumeration from 0 without
// gaps. With the names "Off" and "On", setting "On" stores 1, and reading 1 gives "On".
template <typename R, typename E>
FieldTable& FieldTable::AddEnum(std::string name, E R::*member, std::vector<std::string> names) {
    static_assert(std::is_enum_v<E>, "AddEnum is for enumeration members");
    Field f;
    f.name = std::move(name);
    f.kind = FieldKind::Enum;
    f.enumNames = std::move(names);
    // The closure copies the names from f.enumNames because the parameter has just been moved
    // from. Owning a copy also keeps it valid when the Field itself is moved or copied. A name
    // that is not in the list leaves the member unchanged.
    f.set = [member, names = f.enumNames](void* record, const FieldValue& v) {
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == v.s) static_cast<R*>(record)->*member = static_cast<E>(k);
    };
    f.get = [member, names = f.enumNames](const void* record) {
        FieldValue v;
        v.kind = FieldKind::Enum;
        // A negative value becomes a huge size_t, so it fails the range test below like one past
        // the end, and both read as an empty name.
        const auto k = static_cast<size_t>(static_cast<R const*>(record)->*member);
        v.s = k < names.size() ? names[k] : std::string();
        return v;
    };
    fields_.push_back(std::move(f));
    return *this;
}

template <typename R, typename M>
FieldTable& FieldTable::Add(std::string name, M R::*member) {
    Field f;
    f.name = std::move(name);
    f.kind = detail::KindOf<M>();
    f.set = [member](void* record, const FieldValue& v) { detail::Assign(static_cast<R*>(record)->*member, v); };
    f.get = [member](const void* record) { return detail::Read(static_cast<const R*>(record)->*member); };
    // Other kinds leave setObject empty, and calling an empty std::function throws, so test the
    // kind or the function first.
    if constexpr (std::is_same_v<M, Ref<SceneObject>>)
        f.setObject = [member](void* record, SceneObject* o) { static_cast<R*>(record)->*member = Ref<SceneObject>(o); };
    fields_.push_back(std::move(f));
    // Returning the table lets calls be chained.
    return *this;
}

}  // namespace rv
