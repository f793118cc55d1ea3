// Every fault of a JSON content text, including the ones the library reports as something other
// than a syntax error (a number beyond a double), names the file and the line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"

namespace rv {
namespace {

// Each text must throw a ContentError that carries the file name given to Parse and the right
// line.
TEST(JsonText, EveryFaultNamesTheFileAndTheLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {"a number too large for a double", "{\n  \"speed\": 1e400\n}", "line 2"},
        {"a syntax error", "{\n\n  \"a\": [1, 2,}\n", "line 3"},
        {"text cut short", "{\"a\": ", "line 1"},
        {"nothing at all", "", "line 1"},
        {"a stray byte", "{\"a\": 1}\n\xff", "line 2"},
    };
    for (const Case& c : cases) {
        try {
            JsonText::Parse(c.text, "Prefabs/Odd.json");
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(e.file(), "Prefabs/Odd.json") << c.what;
            EXPECT_NE(e.where().find(c.place), std::string::npos) << c.what << ": " << what;
            // The library's own message prefix must not leak into the text shown to a content
            // author.
            EXPECT_EQ(what.find("[json.exception"), std::string::npos) << c.what << ": " << what;
        }
    }
}

TEST(JsonText, GoodTextReadsAsTheLibraryWouldAndKeepsOrderWhenAsked) {
    EXPECT_EQ(JsonText::Parse("{\"b\": 1, \"a\": [true, 2.5]}", "x"), nlohmann::json::parse("{\"b\": 1, \"a\": [true, 2.5]}"));
    // Plain json sorts its keys and would put "a" first; the ordered form keeps "b", as written.
    nlohmann::ordered_json ordered = JsonText::ParseOrdered("{\"b\": 1, \"a\": 2}", "x");
    EXPECT_EQ(ordered.begin().key(), "b");
}

TEST(JsonText, PlaceCountsLinesAndColumnsFromOne) {
    EXPECT_EQ(JsonText::Place("ab\ncd", 0), "line 1, column 1");
    EXPECT_EQ(JsonText::Place("ab\ncd", 4), "line 2, column 2");
    EXPECT_EQ(JsonText::Place("ab\ncd", 3), "line 2, column 1");
    // An offset past the end is held to the text's length, 2, which is column 3.
    EXPECT_EQ(JsonText::Place("ab", 99), "line 1, column 3");
}

}  // namespace
}  // namespace rv
