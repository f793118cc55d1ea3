#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// A first start on a fresh data folder reaches the main menu on the city's mesh from the content
// build, and builds nothing into the folder's cache.
TEST(E2EStart, AColdStartTakesTheShippedCityMesh) {
    TempFolder data("start");
    LogCapture log;
    ::testing::internal::CaptureStdout();
    int code = App::Run({"--headless", "--frames", "3", "--data-dir", data.path()});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(log.Contains("[InterfaceScript] StartMenu called.")) << out;
    EXPECT_TRUE(log.Contains("polygons (shipped)")) << out;
    EXPECT_FALSE(log.Contains("[NavMeshBuilder]")) << out;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path()) / "navmesh")) << out;
}

}  // namespace
}  // namespace rv
