/*
 * Calls App::Run inside the test process with command-line flags, then judges each run by its exit
 * code and by the text it printed. Most tests go through RunApp, which brings back the code and
 * both output streams together. Temporary folders hold the saved data and the cut-down content, so
 * a run depends only on what its own test put there. The codes checked tell outcomes apart: 0 for
 * a normal end, 1 for missing content or scenes, 2 for bad flags and 4 for a run that could not
 * save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/App.h"
#include "platform/core/BuildPaths.h"
#include "platform/storage/StorageSystem.h"
#include "platform/storage/TempFolder.h"
#include "support/ReadOnlyFolder.h"

namespace rv {
namespace {

// The real program, run in this process the way the README runs it.
TEST(E2EApp, HeadlessRunPrintsItsSummaryAndExitsCleanly) {
    TempFolder data("app");
    ::testing::internal::CaptureStdout();
    // Headless time follows the frame count: 120 frames at 60 a second must print exactly 2.000
    // seconds, however fast the machine is.
    int code = App::Run({"--headless", "--frames", "120", "--data-dir", data.path(), "--seed", "3"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("frames=120 seconds=2.000"), std::string::npos) << out;
    EXPECT_NE(out.find("ravozi: scene="), std::string::npos) << out;
}

TEST(E2EApp, BadFlagsExitWithUsage) {
    ::testing::internal::CaptureStderr();
    // Neither --headless nor --data-dir is given, so the test relies on the bad number being
    // refused before a game starts.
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

struct AppRun {
    int code = -1;
    std::string out;
    std::string err;
};

AppRun RunApp(const std::vector<std::string>& args) {
    AppRun run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // GoogleTest allows one capture per stream at a time, so both are taken back here before
    // another run can begin.
    run.code = App::Run(args);
    run.err = ::testing::internal::GetCapturedStderr();
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

// A content folder holding only the named files of the shipped content.
void CopyContent(const TempFolder& folder, std::initializer_list<const char*> files) {
    for (const char* file : files) {
        std::filesystem::path to = std::filesystem::path(folder.path()) / file;
        // copy_file does not create parent folders, and it throws if the source is missing or the
        // target exists, so a wrong name in the list fails the test.
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(RAVOZI_SOURCE_DIR) / "content" / file, to);
    }
}

TEST(E2EApp, AMissingContentFolderIsNamedAndNothingIsWritten) {
    TempFolder data("app");
    // This path is named but not created, so its absence at the end proves the run stopped before
    // setting up its data folder.
    std::string folder = data.File("not-yet");
    AppRun run = RunApp({"--headless", "--frames", "1", "--data-dir", folder, "--content", data.File("no-such-content")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("the content folder " + data.File("no-such-content") + " does not exist"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Start-up and scene failures name the file and end the process with a failure.
TEST(E2EApp, MissingScenesAreErrorsThatNameTheFile) {
    TempFolder data("app"), empty("content"), noGame("content");
    AppRun run = RunApp({"--headless", "--frames", "5", "--data-dir", data.path(), "--content", empty.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Scenes/StartUp.json"), std::string::npos) << run.err;

    CopyContent(noGame, {"Scenes/StartUp.json", "Data/Globals.txt", "Data/Shared.txt"});
    // Thirty seconds would be 1800 frames. The space after "frames=1 " below matters, since
    // "frames=1800" would match without it.
    run = RunApp({"--headless", "--seconds", "30", "--data-dir", data.path(), "--content", noGame.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("the scene file Scenes/Game.json is missing from the content folders"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("outcome=boot failed"), std::string::npos) << run.out;
    // It stops at once instead of waiting for the file.
    EXPECT_NE(run.out.find("frames=1 "), std::string::npos) << run.out;
}

TEST(E2EApp, AnUnfinishedMissionRunNamesItsMission) {
    TempFolder data("app");
    // Five frames are under a tenth of a second, too short to end a mission, so the outcome stays
    // "none" and still counts as a normal exit.
    AppRun run = RunApp({"--headless", "--frames", "5", "--data-dir", data.path(), "--mission", "13"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("mission=13 outcome=none saved=yes"), std::string::npos) << run.out;
}

TEST(E2EApp, ASecondGameOnOneDataFolderSaysSoAndStops) {
    TempFolder data("app");
    // Holds the data folder for the whole run, as a first game would. Being declared after the
    // folder, it is destroyed before the folder is.
    StorageSystem running(data.path());
    AppRun run = RunApp({"--headless", "--frames", "5", "--data-dir", data.path()});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("already running on the data folder " + data.path()), std::string::npos) << run.err;
}

TEST(E2EApp, AReadOnlyDataFolderPlaysAndTheRunSaysNothingWasSaved) {
    TempFolder data("app");
    // The first run fills the folder while it can still be written, so the second one starts from
    // existing data.
    ASSERT_EQ(RunApp({"--headless", "--frames", "5", "--data-dir", data.path()}).code, 0);
    test::ReadOnlyFolder readOnly(data.path());
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    AppRun run = RunApp({"--headless", "--frames", "60", "--data-dir", data.path()});
    EXPECT_EQ(run.code, 4);
    EXPECT_NE(run.out.find("scene=Game"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" saved=no "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("not saved: the data folder is read-only"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace rv
