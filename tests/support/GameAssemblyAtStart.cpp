// Test, benchmark and fuzz programs run against the assembled game: the kinds and systems main
// registers, registered before their own main runs. Linked into each such program by CMakeLists.txt.
#include "app/GameAssembly.h"

namespace {
[[maybe_unused]] const bool kAssembled = (rv::GameAssembly::Register(), true);
}  // namespace
