// The cross-promotion configuration as it arrives from outside: integers as numbers or numeric
// text, wrong types stopping the reading where they stand, unsafe package ids and file names left
// out, and the weighted choice over empty and zero-weight lists.
#include "services/PromotionConfig.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Str.h"

namespace rv {
namespace {

// Feeds small JSON documents to PromotionConfig::Parse and checks how much of each survives, then
// calls the id check, the file-name check and the weighted choice directly. Entry builds one
// element of the AdContent array, which the parsing tests join into whole documents. It pastes the
// weight in without quotes, so a caller can pass a number, a fraction such as 0.5, or text with
// its own quotes. Package and texture are not escaped either and must not contain a quote or
// backslash. The choice takes its dice roll as a function, which makes its results exact.
std::string Entry(const std::string& aPackage, const std::string& aTexture, const std::string& aWeight = "1") {
    return Str(R"({"GameName": "Game", "GamePackageId": ")", aPackage, R"(", "GameTextureName": ")", aTexture,
               R"(", "DisplayWeight": )", aWeight, "}");
}

// The keys are read in the order ShowInterval, IsStartRecommented, AdContent, and the first bad
// value ends the reading. With an interval of 4.5 the start flag stays empty although its own
// value 1 is sound; with a bool as start flag the interval 2 is kept.
TEST(PromotionConfig, ReadsAsFarAsTheTextIsSound) {
    struct Case {
        const char* what;
        std::string text;
        // An empty optional means the reading stopped at or before this value, which differs from
        // a value of 0 that was read.
        std::optional<int> interval;
        std::optional<int> start;
        bool complete;
        size_t entries;
    };
    // The second weight is the text "3", so the first case also covers a numeric string inside an
    // entry.
    const std::string games = "[" + Entry("com.a.one", "One.png") + "," + Entry("com.a.two", "Two.jpg", "\"3\"") + "]";
    const Case cases[] = {
        {"numbers", R"({"ShowInterval": 4, "IsStartRecommented": 1, "AdContent": )" + games + "}", 4, 1, true, 2},
        {"numeric text", R"({"ShowInterval": "4", "IsStartRecommented": "0", "AdContent": []})", 4, 0, true, 0},
        {"not JSON", "{ShowInterval: 4", std::nullopt, std::nullopt, false, 0},
        {"not an object", "[1, 2]", std::nullopt, std::nullopt, false, 0},
        {"interval a fraction", R"({"ShowInterval": 4.5, "IsStartRecommented": 1, "AdContent": []})", std::nullopt, std::nullopt, false, 0},
        {"interval a word", R"({"ShowInterval": "four", "IsStartRecommented": 1, "AdContent": []})", std::nullopt, std::nullopt, false, 0},
        {"interval too long a number", R"({"ShowInterval": "99999999999", "IsStartRecommented": 1, "AdContent": []})", std::nullopt, std::nullopt, false, 0},
        {"start flag a bool", R"({"ShowInterval": 2, "IsStartRecommented": true, "AdContent": []})", 2, std::nullopt, false, 0},
        {"no list", R"({"ShowInterval": 2, "IsStartRecommented": 1})", 2, 1, false, 0},
        {"list an object", R"({"ShowInterval": 2, "IsStartRecommented": 1, "AdContent": {}})", 2, 1, false, 0},
        {"entry without a name",
         R"({"ShowInterval": 2, "IsStartRecommented": 1, "AdContent": [{"GamePackageId": "com.a.b", "GameTextureName": "B.png", "DisplayWeight": 1}]})",
         2, 1, false, 0},
        {"weight a fraction", R"({"ShowInterval": 2, "IsStartRecommented": 1, "AdContent": [)" + Entry("com.a.b", "B.png", "0.5") + "]}", 2, 1, false, 0},
        {"empty list", R"({"ShowInterval": 2, "IsStartRecommented": 1, "AdContent": []})", 2, 1, true, 0},
    };
    for (const Case& c : cases) {
        PromotionConfig config = PromotionConfig::Parse(c.text);
        EXPECT_EQ(config.showInterval, c.interval) << c.what;
        EXPECT_EQ(config.isStartRecommented, c.start) << c.what;
        EXPECT_EQ(config.complete, c.complete) << c.what << ": " << config.error;
        EXPECT_EQ(config.entries.size(), c.entries) << c.what;
        if (!c.complete) {
            EXPECT_FALSE(config.error.empty()) << c.what;
        }
    }
}

// Of eight entries two have a bad package id and four a bad picture name, which leaves two listed
// and six in refused. Unlike a wrong type, a refused entry does not stop the reading: the last
// good one is still reached and the configuration counts as complete.
TEST(PromotionConfig, UnsafePackageIdsAndPictureNamesAreLeftOut) {
    const std::string text = R"({"ShowInterval": 1, "IsStartRecommented": 0, "AdContent": [)" +
                             Entry("com.good.game", "Good.png") + "," + Entry("com.x; rm -rf ~", "X.png") + "," +
                             Entry("com.x&id=evil", "X.png") + "," + Entry("com.ok.pic", "../../prefs.png") + "," +
                             Entry("com.ok.pic", "sub/dir.png") + "," + Entry("com.ok.pic", "C:evil.png") + "," +
                             Entry("com.ok.pic", "NoExtension") + "," + Entry("com.fine.too", "Fine.jpg", "7") + "]}";
    PromotionConfig config = PromotionConfig::Parse(text);
    ASSERT_TRUE(config.complete) << config.error;
    // Must be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(config.entries.size(), 2u);
    EXPECT_EQ(config.entries[0].highlyGamePackageId, "com.good.game");
    EXPECT_EQ(config.entries[1].highlyGamePackageId, "com.fine.too");
    EXPECT_EQ(config.entries[1].showWeight, 7);
    EXPECT_EQ(config.refused.size(), 6u);
}

// An id needs at least two parts joined by dots, with no empty part, no part that starts with a
// digit and no character outside ASCII.
TEST(PromotionConfig, PackageIdsAndBareFileNames) {
    const std::map<std::string, bool> ids = {
        {"com.maker.game", true}, {"a.b", true},          {"com.maker.game_2", true}, {"single", false},
        {"com..maker", false},    {".com.maker", false},  {"com.maker.", false},      {"com.1maker", false},
        {"com.maker/x", false},   {"com.maker game", false}, {"", false},             {"com.ma\xC3\xA4ker", false},
    };
    for (const auto& [id, ok] : ids) EXPECT_EQ(PromotionConfig::IsPackageId(id), ok) << id;
    // The form is legal here and only the length of 202 characters is at fault.
    EXPECT_FALSE(PromotionConfig::IsPackageId("a." + std::string(200, 'b')));
    const std::map<std::string, bool> names = {
        {"Game.png", true},  {"my game.jpeg", false}, {"Game.jpg", true}, {"../Game.png", false}, {"a/b.png", false},
        {"a\\b.png", false}, {".png", false},         {"x.png\n", false}, {"..png", false},        {"Game", false},
    };
    for (const auto& [name, ok] : names) EXPECT_EQ(PromotionConfig::IsBareFileName(name), ok) << name;
}

TEST(PromotionConfig, TheWeightedChoiceSkipsNonPositiveWeightsAndRefusesAnEmptyChoice) {
    auto list = [](std::initializer_list<int> weights) {
        std::vector<HighlyPromotionGameInfo> l;
        for (int w : weights) l.push_back(HighlyPromotionGameInfo{"", "", "", "", w});
        return l;
    };
    // Ignores the upper bound it is handed and returns a fixed number, so each test line picks its
    // own point in the range.
    auto roll = [](int r) { return [r](int) { return r; }; };
    EXPECT_EQ(PromotionConfig::ChooseWeighted(list({}), roll(1)), -1);
    EXPECT_EQ(PromotionConfig::ChooseWeighted(list({0, 0}), roll(1)), -1);
    EXPECT_EQ(PromotionConfig::ChooseWeighted(list({-3, 0}), roll(1)), -1);
    // Weights 1, 0, -2, 2: rolls 1 pick the first, 2 and 3 the last; the others never.
    const auto mixed = list({1, 0, -2, 2});
    // Receives the sum of the positive weights only: 1 + 2 = 3, with -2 not subtracted.
    int total = 0;
    EXPECT_EQ(PromotionConfig::ChooseWeighted(mixed, roll(1), &total), 0);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(PromotionConfig::ChooseWeighted(mixed, roll(2)), 3);
    EXPECT_EQ(PromotionConfig::ChooseWeighted(mixed, roll(3)), 3);
    // Three weights of 1 are each chosen for one roll in three.
    const auto even = list({1, 1, 1});
    // Rolls start at 1, not 0: roll 1 gives index 0 and roll 3 gives index 2.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(PromotionConfig::ChooseWeighted(even, roll(r)), r - 1);
    // A huge sum does not overflow the roll.
    const auto huge = list({2000000000, 2000000000});
    // The two weights add up to 4000000000, above the 2147483647 a 32-bit int can hold. The roll
    // returns its own upper bound, the last value in the range, which must still land on an entry.
    int rolledUpTo = 0;
    EXPECT_GE(PromotionConfig::ChooseWeighted(huge, [&](int n) { return rolledUpTo = n; }), 0);
    EXPECT_GT(rolledUpTo, 0);
}

}  // namespace
}  // namespace rv
