// Every test runs against the assembled game: the kinds and systems main registers.
#include <gtest/gtest.h>

#include "app/GameAssembly.h"

namespace {

class GameAssemblyEnvironment : public ::testing::Environment {
public:
    void SetUp() override { rv::GameAssembly::Register(); }
};

[[maybe_unused]] ::testing::Environment* const kGameAssembly =
    ::testing::AddGlobalTestEnvironment(new GameAssemblyEnvironment);

}  // namespace
