/*
 * Parses argument lists into an EngineConfig and checks both outcomes. A good list returns true
 * and fills the fields; a bad one returns false and leaves a message naming the flag in the error
 * string.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace rv {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    EngineConfig c;
    std::string error;
    // The list starts with a flag, not a program name. An assertion is used because the field
    // checks below mean nothing after a failed parse.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--size", "800x600", "--frames", "120", "--seconds", "2.5", "--fixed-dt",
                                    "0.02", "--seed", "7", "--data-dir", "/tmp/x", "--content", "c", "--screenshot", "s.png",
                                    "--input", "i.txt", "--autoplay", "--log", "l.txt", "--mission", "3", "--scene", "Game",
                                    "--offscreen", "--fullscreen"},
                                   c, error))
        << error;
    EXPECT_TRUE(c.headless && c.offscreen && c.fullscreen && c.autoplay);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_EQ(c.frames, 120);
    EXPECT_DOUBLE_EQ(c.seconds, 2.5);
    EXPECT_FLOAT_EQ(c.fixedFrameStep, 0.02f);
    EXPECT_EQ(c.seed, 7u);
    EXPECT_EQ(c.dataDir, "/tmp/x");
    EXPECT_EQ(c.mission, 3);
    EXPECT_EQ(c.scene, "Game");
}

TEST(CommandLine, RejectsBadInputWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Some values are well formed but out of range: 10x10 has the right shape yet is too small, 31
    // is one past the last mission, and a step of 0 is refused.
    for (const Case& k : std::vector<Case>{
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames wants a whole number"},
             {{"--frames", "-1"}, "--frames wants a whole number"},
             {{"--size", "800"}, "--size wants WxH"},
             {{"--size", "10x10"}, "--size wants WxH"},
             {{"--mission", "31"}, "--mission wants a mission number from 1 to 30"},
             {{"--fixed-dt", "0"}, "--fixed-dt wants seconds"},
             {{"--what"}, "unknown flag \"--what\""},
         }) {
        // A new error string for each case keeps an earlier message from satisfying the search.
        EngineConfig c;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(k.args, c, error));
        EXPECT_NE(error.find(k.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rv
