// The benchmarks measure the assembled game: the kinds and systems main registers, registered
// before benchmark_main runs.
#include "app/GameAssembly.h"

namespace {
[[maybe_unused]] const bool kAssembled = (rv::GameAssembly::Register(), true);
}  // namespace
