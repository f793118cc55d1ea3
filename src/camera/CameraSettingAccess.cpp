/*
 * Turns a by-name write or read into access to one member of a record. The caller passes the
 * record, its field table and, if the name belongs to a scene object member, a pointer to that
 * handle; the pointer takes precedence and the table is then not searched. Other names are looked
 * up in the table, and the value is converted between the variant and FieldValue on the way in or
 * out.
 */
#include "camera/CameraSettingAccess.h"

namespace rv {

namespace {

// The field value of `value` for a field of `kind`; false when the types do not fit. Whole
// numbers are taken for float members, since callers write literals like 30.
bool ToFieldValue(const CameraSettingValue& value, FieldKind kind, FieldValue& out) {
    out.kind = kind;
    switch (kind) {
        case FieldKind::Bool:
            if (!std::holds_alternative<bool>(value)) return false;
            out.b = std::get<bool>(value);
            return true;
        // Only an int fits here; a float is refused, not rounded.
        case FieldKind::Int:
            if (!std::holds_alternative<int>(value)) return false;
            out.i = std::get<int>(value);
            return true;
        case FieldKind::Float:
            if (std::holds_alternative<float>(value)) out.f = std::get<float>(value);
            else if (std::holds_alternative<int>(value)) out.f = static_cast<float>(std::get<int>(value));
            else return false;
            return true;
        case FieldKind::String:
            if (!std::holds_alternative<std::string>(value)) return false;
            out.s = std::get<std::string>(value);
            return true;
        case FieldKind::Vector2: {
            if (!std::holds_alternative<Vector2>(value)) return false;
            const Vector2& v = std::get<Vector2>(value);
            // Components are stored in x, y, z order, which FromFieldValue relies on when it reads
            // them back by index.
            out.floats = {v.x, v.y};
            return true;
        }
        case FieldKind::Vector3: {
            if (!std::holds_alternative<Vector3>(value)) return false;
            const Vector3& v = std::get<Vector3>(value);
            out.floats = {v.x, v.y, v.z};
            return true;
        }
        // Fields of other kinds cannot be written by name; the caller reports WrongType.
        default: return false;
    }
}

CameraSettingValue FromFieldValue(const FieldValue& v) {
    switch (v.kind) {
        case FieldKind::Bool: return v.b;
        case FieldKind::Int: return v.i;
        case FieldKind::Float: return v.f;
        case FieldKind::String: return v.s;
        case FieldKind::Vector2: return Vector2{v.floats.at(0), v.floats.at(1)};
        case FieldKind::Vector3: return Vector3{v.floats.at(0), v.floats.at(1), v.floats.at(2)};
        // A field of another kind reads as an empty value, which differs from the nullopt
        // ReadMember gives for an unknown name.
        default: return std::monostate{};
    }
}

}  // namespace

CameraSettingAccess::Result CameraSettingAccess::WriteMember(void* record, const FieldTable& table,
                                                             Ref<SceneObject>* objectMember, std::string_view name,
                                                             const CameraSettingValue& value) {
    // An empty value clears the handle. For a plain field the same empty value is a wrong type.
    if (objectMember) {
        if (std::holds_alternative<Ref<SceneObject>>(value)) *objectMember = std::get<Ref<SceneObject>>(value);
        else if (std::holds_alternative<std::monostate>(value)) objectMember->reset();
        else return Result::WrongType;
        return Result::Written;
    }
    const Field* field = table.Find(name);
    if (!field) return Result::Missing;
    // Converted into a local first, so a value that does not fit leaves the record untouched.
    FieldValue v;
    if (!ToFieldValue(value, field->kind, v)) return Result::WrongType;
    field->set(record, v);
    return Result::Written;
}

std::optional<CameraSettingValue> CameraSettingAccess::ReadMember(const void* record, const FieldTable& table,
                                                                  const Ref<SceneObject>* objectMember,
                                                                  std::string_view name) {
    // A cleared handle still counts as found: the result holds an empty Ref, not nullopt.
    if (objectMember) return CameraSettingValue{*objectMember};
    const Field* field = table.Find(name);
    if (!field) return std::nullopt;
    return FromFieldValue(field->get(record));
}

}  // namespace rv
