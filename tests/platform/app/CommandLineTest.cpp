#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/GameFlags.h"

namespace rv {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    EngineConfig c;
    std::string error;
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
    // "--mission" is the game's flag (declared by the composition root this program registers).
    EXPECT_EQ(c.gameFlags.at("mission"), "3");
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

// Headless and offscreen runs repeat with the default seed; a windowed run without --seed gets a
// fresh one (two in a row differing is what shows it: the chance they agree is 2^-64).
TEST(CommandLine, OnlyAWindowedRunWithoutASeedIsSeededAfresh) {
    std::string error;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--headless"}, {"--offscreen"}}) {
        EngineConfig c;
        ASSERT_TRUE(CommandLine::Parse(args, c, error)) << error;
        EXPECT_EQ(c.seed, 1u) << args[0];
    }
    EngineConfig given;
    ASSERT_TRUE(CommandLine::Parse({"--seed", "9"}, given, error)) << error;
    EXPECT_EQ(given.seed, 9u);
    EngineConfig first, second;
    ASSERT_TRUE(CommandLine::Parse({}, first, error)) << error;
    ASSERT_TRUE(CommandLine::Parse({}, second, error)) << error;
    EXPECT_NE(first.seed, second.seed);
}

// The engine parses a flag the game declared, checks it with the game's rule and hands the value
// on untouched; the usage text lists it.
TEST(CommandLine, CarriesAFlagTheGameDeclared) {
    GameFlags::Global().Declare({"difficulty", "NAME", "start at this difficulty", [](const std::string& v) {
                                     return v == "easy" || v == "hard" ? std::string() : "wants easy or hard, got \"" + v + "\"";
                                 }});
    EngineConfig c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--difficulty", "hard", "--headless"}, c, error)) << error;
    EXPECT_EQ(c.gameFlags.at("difficulty"), "hard");
    EXPECT_TRUE(c.headless);

    EngineConfig refused;
    EXPECT_FALSE(CommandLine::Parse({"--difficulty", "mild"}, refused, error));
    EXPECT_EQ(error, "--difficulty wants easy or hard, got \"mild\"");
    EXPECT_FALSE(CommandLine::Parse({"--difficulty"}, refused, error));
    EXPECT_EQ(error, "--difficulty needs a value");
    EXPECT_NE(CommandLine::Usage().find("  --difficulty NAME   start at this difficulty\n"), std::string::npos)
        << CommandLine::Usage();
}

}  // namespace
}  // namespace rv
