#pragma once
// Where each menu window's template lives: "UIInterface/" + the window type's name.
#include <optional>
#include <string>
#include <string_view>

#include "ui/UIType.h"

namespace rv {

class UIResourceDefines {
public:
    UIResourceDefines() = delete;

    static inline const std::string UIRelativePath = "UIInterface/";

    // The type's name ("StartGame" ... "SelfProfile"); empty for UnKnown and values outside the table.
    static std::string_view Name(UIType type);
    // "UIInterface/" + the name; nullopt for a type without a window.
    static std::optional<std::string> Path(UIType type);
    // The type of a name from the table, or UnKnown.
    static UIType FromName(std::string_view name);
};

}  // namespace rv
