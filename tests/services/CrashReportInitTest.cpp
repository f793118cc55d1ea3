// Crash reports at start: on when the program's crash reporter is installed, an error line when not.
#include "services/CrashReportInit.h"

#include <gtest/gtest.h>

#include "platform/core/CrashReporter.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"
#include "support/FrameRunner.h"

namespace rv::test {
namespace {

// Runs the component for one frame in a fresh world, once with no crash reporter and once after
// installing one into a temporary folder. Both reporting() and the log must agree with the pass.
// The reporter is installed by a static call and belongs to no world, so the second pass has to
// uninstall it itself.
TEST(CrashReportInit, SaysWhetherCrashReportsAreOn) {
    for (bool installed : {false, true}) {
        TempFolder folder("crashinit");
        if (installed) {
            ASSERT_TRUE(CrashReporter::Install(folder.path(), "test"));
        }
        // Created after Install, so a folder path found in the log comes from the component's run
        // and not from the installation.
        LogCapture log;
        World world{1};
        auto* init = world.CreateObject("CrashReportInit")->AddComponent<CrashReportInit>();
        RunFrames(world, 1);
        EXPECT_EQ(init->reporting(), installed);
        EXPECT_EQ(log.Contains("Could not resolve all crash-report dependencies"), !installed);
        if (installed) {
            EXPECT_TRUE(log.Contains(folder.path()));
            CrashReporter::Uninstall();
        }
    }
}

}  // namespace
}  // namespace rv::test
