/*
 * Converts camera states to and from their exact, case-sensitive names; both directions list the
 * same four words, so a new state needs a line in each function and a place in the error text.
 */
#include "camera/CameraStates.h"

#include <string>

#include "core/EntryError.h"
#include "platform/core/Str.h"

namespace rv {

CameraState CameraStateFromName(std::string_view name) {
    if (name == "None") return CameraState::None;
    if (name == "Follow") return CameraState::Follow;
    if (name == "Mimic") return CameraState::Mimic;
    if (name == "Free") return CameraState::Free;
    throw EntryError(Str("\"", name, "\" is no camera state (None, Follow, Mimic, Free)"));
}

const char* CameraStateName(CameraState state) {
    switch (state) {
        case CameraState::None: return "None";
        case CameraState::Follow: return "Follow";
        case CameraState::Mimic: return "Mimic";
        case CameraState::Free: return "Free";
    }
    // Reached only by a value outside the four enumerators.
    return "None";
}

}  // namespace rv
