#pragma once
// Writes and reads a camera record's member by its name (the data key), for the manager's
// UpdateSetting and GetSetting. Plain members go through the record's field table; members that
// hold scene objects through the record's ObjectMember.
#include <optional>
#include <string_view>

#include "camera/CameraSettingValue.h"
#include "core/GenericFunctionsScript.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class CameraSettingAccess {
public:
    enum class Result { Missing, Written, WrongType };

    template <typename Record>
    static Result Write(Record& record, std::string_view name, const CameraSettingValue& value) {
        return WriteMember(&record, GenericFunctionsScript::TableOf<Record>(), record.ObjectMember(name), name, value);
    }
    template <typename Record>
    static std::optional<CameraSettingValue> Read(Record& record, std::string_view name) {
        return ReadMember(&record, GenericFunctionsScript::TableOf<Record>(), record.ObjectMember(name), name);
    }
    static bool Has(const FieldTable& table, const Ref<SceneObject>* objectMember, std::string_view name) {
        return objectMember || table.Find(name);
    }
    template <typename Record>
    static bool Has(Record& record, std::string_view name) {
        return Has(GenericFunctionsScript::TableOf<Record>(), record.ObjectMember(name), name);
    }

private:
    static Result WriteMember(void* record, const FieldTable& table, Ref<SceneObject>* objectMember, std::string_view name,
                              const CameraSettingValue& value);
    static std::optional<CameraSettingValue> ReadMember(const void* record, const FieldTable& table,
                                                        const Ref<SceneObject>* objectMember, std::string_view name);
};

}  // namespace rv
