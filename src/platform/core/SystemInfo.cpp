/*
 * Passes on SDL's platform name, copied into a string.
 */
#include "platform/core/SystemInfo.h"

#include <SDL.h>

namespace rv {

std::string SystemInfo::OperatingSystem() { return SDL_GetPlatform(); }

}  // namespace rv
