/*
 * Runs the program's entry point inside the test process and checks its exit code together with
 * the text it prints. A normal run returns 0, a bad flag returns 2 with the usage text, and a boot
 * scene that cannot be found returns 1.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

// The real program, run in this process the way the README runs it.
TEST(E2EApp, HeadlessRunPrintsItsSummaryAndExitsCleanly) {
    TempFolder data("app");
    ::testing::internal::CaptureStdout();
    int code = App::Run({"--headless", "--frames", "120", "--data-dir", data.path(), "--seed", "3"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // Headless time advances by a fixed step of 1/60 second, so 120 frames give exactly 2.000
    // seconds however fast the machine is.
    EXPECT_NE(out.find("frames=120 seconds=2.000"), std::string::npos) << out;
    EXPECT_NE(out.find("ravozi: scene="), std::string::npos) << out;
}

TEST(E2EApp, BadFlagsExitWithUsage) {
    ::testing::internal::CaptureStderr();
    int code = App::Run({"--frames", "lots"});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--frames wants a whole number"), std::string::npos);
    EXPECT_NE(err.find("usage: ravozi"), std::string::npos);
}

TEST(E2EApp, AMissingBootSceneFailsLoudly) {
    TempFolder data("app");
    ::testing::internal::CaptureStderr();
    int code = App::Run({"--headless", "--frames", "1", "--data-dir", data.path(), "--scene", "NoSuchScene"});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("Scenes/NoSuchScene.json: file not found"), std::string::npos) << err;
}

}  // namespace
}  // namespace rv
