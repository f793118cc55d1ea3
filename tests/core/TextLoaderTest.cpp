/*
 * Covers the settings text format in both directions, along with the entries and dictionaries that
 * hold its values. LoadText types each value and fills a dictionary, and SaveText turns one back
 * into text. The rule that ties them together is that written text must read back as the same
 * values with the same types, so the writer throws where that cannot hold. Read errors carry the
 * character position, the name of the text and the line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/Dictionary.h"
#include "core/EntryError.h"
#include "core/TextLoadError.h"
#include "core/TextLoader.h"
#include "core/TextSaveError.h"
#include "platform/core/Log.h"

namespace rv {
namespace {

// The name given here is the one that turns up in warnings and errors.
Dictionary Load(std::string_view text) {
    Dictionary d;
    TextLoader::LoadText(text, d, "test.txt");
    return d;
}

// The message of the reader error for `text`, or "" when it loads.
std::string LoadError(std::string_view text) {
    try {
        Load(text);
    } catch (const TextLoadError& e) {
        // This is the bare message; what() adds the name of the text and the line to it.
        return e.message();
    }
    return "";
}

// Passes every key, so no SaveList entry is needed in the dictionary.
std::string Save(const Dictionary& d) { return TextLoader::SaveText(d, d.Keys()); }

TEST(TextLoaderTest, ScalarsAreTypedIntThenFloatThenBoolThenString) {
    // 2147483648 is one more than an int can hold and becomes a float, while -2147483648 still
    // fits. TRUE in capitals is no boolean, and 1.0.0 is no number, so both stay strings.
    Dictionary d = Load("A 1\nB 1.0\nC 1.5e3\nD True\nE TRUE\nF 2147483648\nG -2147483648\nH +7\nI false\nJ 1.0.0\nK .5\n");
    EXPECT_EQ(d.Get("A"), DicEntry(1));
    EXPECT_EQ(d.Get("B"), DicEntry(1.0f));
    EXPECT_EQ(d.Get("C"), DicEntry(1500.0f));
    EXPECT_EQ(d.Get("D"), DicEntry(true));
    EXPECT_EQ(d.Get("E"), DicEntry("TRUE"));
    EXPECT_EQ(d.Get("F"), DicEntry(2147483648.0f));
    EXPECT_EQ(d.Get("G"), DicEntry(INT32_MIN));
    EXPECT_EQ(d.Get("H"), DicEntry(7));
    EXPECT_EQ(d.Get("I"), DicEntry(false));
    EXPECT_EQ(d.Get("J"), DicEntry("1.0.0"));
    EXPECT_EQ(d.Get("K"), DicEntry(0.5f));
}

TEST(TextLoaderTest, WorkedExampleReadsAndWritesBack) {
    const char* text =
        "// camera and menu content\n"
        "MusicVolume 0.8\n"
        "Title Big Red Button   // shown in the menu\n"
        "Ids [1, 2, 3]\n"
        "Spawn [#pos: [0.0, 1.5, -2.0], #count: 3, #name: Alpha]\n"
        "Cameras_Begin\n"
        "  Default [#fieldOfView: 60.0, #follow: true]\n"
        "Cameras_End\n";
    Dictionary d = Load(text);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"MusicVolume", "Title", "Ids", "Spawn", "Cameras"}));
    EXPECT_EQ(d.Get("MusicVolume").f(), 0.8f);
    // The value keeps its inner spaces but loses the comment and the spaces before it.
    EXPECT_EQ(d.Get("Title").s(), "Big Red Button");
    const EntryList& ids = *d.Get("Ids").l();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], DicEntry(3));
    const Dictionary& spawn = *d.Get("Spawn").d();
    EXPECT_EQ(*spawn.Get("pos").l(), (EntryList{DicEntry(0.0f), DicEntry(1.5f), DicEntry(-2.0f)}));
    EXPECT_EQ(spawn.Get("count").i(), 3);
    EXPECT_EQ(spawn.Get("name").s(), "Alpha");
    const Dictionary& def = *d.Get("Cameras").d()->Get("Default").d();
    EXPECT_EQ(def.Get("fieldOfView").f(), 60.0f);
    EXPECT_TRUE(def.Get("follow").b());

    std::string line = TextLoader::SaveText(d, {"Spawn"});
    // The writer sets no spaces after colons and commas and ends the line with CR LF, so the text
    // differs from the source line although the value is equal.
    EXPECT_EQ(line, "Spawn [#pos:[0.0,1.5,-2.0],#count:3,#name:Alpha]\r\n");
    EXPECT_EQ(Load(line).Get("Spawn"), d.Get("Spawn"));
}

TEST(TextLoaderTest, RestOfLineAfterValueIsIgnored) {
    // A plain value ends at a comma or a closing bracket, and whatever follows on the line is
    // dropped. The same goes for text after a list or after a block's end mark.
    Dictionary d = Load("A hello, world\nB x] y\nC [1,2] trailing junk\nCams_Begin\nX 1\nCams_End and more\nD 4");
    EXPECT_EQ(d.Get("A").s(), "hello");
    EXPECT_EQ(d.Get("B").s(), "x");
    EXPECT_EQ(d.Get("C").l()->size(), 2u);
    EXPECT_EQ(d.Get("D").i(), 4);
    EXPECT_EQ(d.Get("Cams").d()->Get("X").i(), 1);
}

TEST(TextLoaderTest, ListForms) {
    // A list may mix types, since each element is typed by itself with the rules for single
    // values.
    Dictionary d = Load("Empty [ ]\nMixed [1, 2.5, yes, true]\nTight [1,2]\n");
    EXPECT_TRUE(d.Get("Empty").l()->empty());
    EXPECT_EQ(*d.Get("Mixed").l(), (EntryList{DicEntry(1), DicEntry(2.5f), DicEntry("yes"), DicEntry(true)}));
    EXPECT_EQ(d.Get("Tight").l()->size(), 2u);
}

TEST(TextLoaderTest, LineEndsMayMix) {
    Dictionary d = Load("A 1\r\nB 2\n\r\nC 3\r\n");
    EXPECT_EQ(d.size(), 3u);
    EXPECT_EQ(d.Get("C").i(), 3);
    // A CR alone ends a line that has content; only a blank line holding it is an error.
    EXPECT_EQ(Load("A 1\rB 2").Get("B").i(), 2);
}

TEST(TextLoaderTest, BlocksReplaceAndMerge) {
    // The second block of the same name replaces the first as a whole, so A is gone. Merging
    // happens only among the top-level keys.
    Dictionary d = Load("Name_Begin\nA 1\nName_End\nName_Begin\nB 2\nName_End\n");
    EXPECT_FALSE(d.Get("Name").d()->ContainsKey("A"));
    EXPECT_EQ(d.Get("Name").d()->Get("B").i(), 2);
    // Loading into a dictionary that has entries keeps the others; equal keys take the new value.
    TextLoader::LoadText("B 3\nC 4\n", d);
    TextLoader::LoadText("C 5\n", d);
    EXPECT_EQ(d.Get("B").i(), 3);
    EXPECT_EQ(d.Get("C").i(), 5);
    EXPECT_TRUE(d.ContainsKey("Name"));
}

TEST(TextLoaderTest, EndOfText) {
    // Spaces after the last line end are not a property; a final line without a line end still counts.
    EXPECT_EQ(Load("A 1\n   ").size(), 1u);
    EXPECT_EQ(Load("A 1\n\t").size(), 1u);
    EXPECT_EQ(Load("A 1\nB 2").Get("B").i(), 2);
    EXPECT_EQ(Load("A 7").Get("A").i(), 7);
    EXPECT_TRUE(Load("").empty());
    // A one-character last line without a line end ends the text, with a warning naming the line;
    // with a line end, or inside a block, it is a key without a value.
    LogCapture capture;
    Dictionary ended = Load("A 1\nB");
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended.ContainsKey("B"));
    EXPECT_TRUE(capture.Contains("Ignoring the last character \"B\" of test.txt, line 2"));
    EXPECT_EQ(Load("  x").size(), 0u);
    // Positions count from 0: the B is character 4, and the line end at 5 stands where the value
    // should be.
    EXPECT_EQ(LoadError("A 1\nB\n"), "Failed to read value at character 5");
    // "Blk_Begin" and its line end take up characters 0 to 9 and the B is 10, so the value is
    // missed at 11, the end of the text.
    EXPECT_EQ(LoadError("Blk_Begin\nB"), "Failed to read value at character 11");
}

TEST(TextLoaderTest, UnclosedBlockKeepsEntriesAndWarns) {
    LogCapture log;
    // The block's end mark is missing, yet what was read up to the end of the text is kept under
    // the block's name, with a warning in place of an error.
    Dictionary d = Load("Open_Begin\nA 1\n");
    EXPECT_EQ(d.Get("Open").d()->Get("A").i(), 1);
    EXPECT_TRUE(log.Contains("Block Open is not closed"));
}

// A faulty text with the message it must give, without the name and line that what() would add.
struct BadText {
    const char* text;
    const char* message;
};

class TextLoaderErrorTest : public testing::TestWithParam<BadText> {};

TEST_P(TextLoaderErrorTest, ReportsMessageFirstThenNameAndLine) {
    const BadText& bad = GetParam();
    EXPECT_EQ(LoadError(bad.text), bad.message) << bad.text;
}

// The positions point at the first character that does not fit. In "L [1, 2,]" that is the bracket
// at 8, right after the last comma; in "L [[1], 2]" it is the inner bracket at 3. In "Speed //
// comment" it is the comment at 6, because a comment is no value.
INSTANTIATE_TEST_SUITE_P(
    Faults, TextLoaderErrorTest,
    testing::Values(
        BadText{"A 1\n  \rB 2\n", "No Line Feed (/n) after a Carriage Return (/r)"},
        BadText{"\r", "No Line Feed (/n) after a Carriage Return (/r)"},
        // A key alone on its line must not take the next line's first word as its value.
        BadText{"Speed\nNext 1\n", "Failed to read value at character 5"},
        BadText{"Speed   \nNext 1\n", "Failed to read value at character 8"},
        BadText{"Speed // comment\n", "Failed to read value at character 6"},
        BadText{",A 1\n", "Failed to read identifier at character 0"},
        BadText{"L [1, 2,]\n", "Failed to read value at character 8"},
        BadText{"L [[1], 2]\n", "Lists hold only single values, not lists or dictionaries, at character 3"},
        BadText{"L [1, 2\n", "Did not read ] in the following L [1, 2\n"},
        BadText{"D [#]\n", "Did not read : in the following D [#]\n"},
        BadText{"D [#:1]\n", "Failed to read identifier at character 4"},
        BadText{"D [#a 1]\n", "Did not read : in the following D [#a 1]\n"},
        BadText{"D [#a:1, b:2]\n", "Did not read # in the following D [#a:1, b:2]\n"},
        BadText{"My_Block_Begin\n", "Did not read _Begin in the following My_Block_Beg"},
        BadText{"Cams _Begin\n", "Did not read _Begin in the following Cams _Begin\n"},
        BadText{"_Begin\n", "Failed to read identifier at character 0"},
        BadText{"Big 1e39\n", "Number out of range at character 4: 1e39"}));

TEST(TextLoaderTest, ErrorNamesTextAndLineAndKeepsEarlierEntries) {
    Dictionary d;
    try {
        TextLoader::LoadText("A 1\n// note\nB\nC 3\n", d, "Globals.txt");
        FAIL() << "no error";
    } catch (const TextLoadError& e) {
        EXPECT_EQ(e.line(), 3);
        // The B stands at character 12 and its line end at 13. The comment line counts both for
        // the position and for the line number.
        EXPECT_STREQ(e.what(), "Failed to read value at character 13 (Globals.txt, line 3)");
        EXPECT_EQ(e.file(), "Globals.txt");
    }
    // Entries read before the fault stay in the dictionary, so a failed load can leave it partly
    // filled.
    EXPECT_TRUE(d.ContainsKey("A"));
    EXPECT_FALSE(d.ContainsKey("C"));
}

TEST(TextLoaderTest, MandatoryTextContextIsClippedToTheText) {
    std::string text = "Long [#key:value, #other 12345678901234567890]\n";
    // The quote runs from 10 characters before the fault to 10 after it. The colon is missed at
    // character 25, the first digit, so the text from 15 up to 34 is shown.
    EXPECT_EQ(LoadError(text), "Did not read : in the following e, #other 1234567890");
}

TEST(TextLoaderTest, DeepNestingIsRefused) {
    std::string text = "D ";
    // Builds 40 dictionaries inside one another with matching brackets, so depth is the only thing
    // wrong. The test does not pin the exact limit.
    for (int k = 0; k < 40; ++k) text += "[#a:";
    text += "1";
    for (int k = 0; k < 40; ++k) text += "]";
    EXPECT_NE(LoadError(text).find("nested deeper"), std::string::npos);
}

TEST(TextLoaderTest, WriterFormsEachType) {
    Dictionary d;
    d.Set("B", DicEntry(true));
    d.Set("I", DicEntry(-12));
    d.Set("F", DicEntry(2.0f));
    d.Set("S", DicEntry("two words"));
    d.Set("L", DicEntry::NewList());
    d.Set("M", DicEntry::NewList());
    d.Get("M").l()->push_back(DicEntry(1));
    d.Get("M").l()->push_back(DicEntry("x"));
    // The float 2 is written as 2.0, since a plain 2 would come back as an int. The keys appear in
    // the order in which they were set.
    EXPECT_EQ(Save(d), "B true\r\nI -12\r\nF 2.0\r\nS two words\r\nL []\r\nM [1,x]\r\n");
}

TEST(TextLoaderTest, WriterUsesSaveListAndSkipsMissingKeys) {
    Dictionary d = Load("SaveList [A, Missing, C]\nA 1\nB 2\nC 3\n");
    LogCapture log;
    // Without a list of keys the dictionary's own SaveList decides: B is not named there and is
    // left out, and the missing key costs a log line but not the save. With neither list the
    // writer throws.
    EXPECT_EQ(TextLoader::SaveText(d), "A 1\r\nC 3\r\n");
    EXPECT_TRUE(log.Contains(
        "TextLoader::saveText, property Missing was not found in given dictionary! Saving of this property is skipped."));

    Dictionary none;
    try {
        TextLoader::SaveText(none);
        FAIL();
    } catch (const TextSaveError& e) {
        EXPECT_STREQ(e.what(), "TextLoader::saveText, no save list was given or found");
    }
}

TEST(TextLoaderTest, WriterRefusesEmptyDictionary) {
    Dictionary d;
    // Empty brackets read back as an empty list, so an empty dictionary has no form of its own in
    // the text. An empty list is written without complaint.
    d.Set("E", DicEntry::NewDictionary());
    try {
        Save(d);
        FAIL();
    } catch (const TextSaveError& e) {
        EXPECT_STREQ(e.what(), "Attempted to write an empty dictionary, this is currently not possible.");
    }
}

TEST(TextLoaderTest, FloatsReadBackExactly) {
    // The values include both signs of a whole number's edge case, zero, as well as the largest
    // float, the smallest one above zero and fractions with no exact decimal form.
    const float values[] = {0.8f, 1.0f, -0.0f, 1e7f, 1.5e-7f, 123456.78f, 16777216.0f, 3.4028235e38f, 1e-45f, 0.1f, 7.0f / 3.0f};
    for (float v : values) {
        Dictionary d;
        d.Set("F", DicEntry(v));
        std::string text = Save(d);
        Dictionary loaded = Load(text);
        const DicEntry& back = loaded.Get("F");
        // The type is checked first because f() throws on an int entry, which is what 1e7 would
        // become if it were written without a decimal point or exponent.
        ASSERT_EQ(back.type, EntryType::FLOAT) << text;
        EXPECT_EQ(back.f(), v) << text;
        // -0.0 and 0.0 compare equal, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(back.f()), std::signbit(v)) << text;
    }
}

TEST(TextLoaderTest, WriterRefusesValuesThatWouldChangeOnReload) {
    // Each of these would come back changed or not at all: "a,b" would be cut to "a", " lead"
    // would lose its space, "12" would turn into an int and "true" into a boolean.
    const char* strings[] = {"", "a,b", "a]b", "a//b", "line\nend", "cr\rhere", "[x", " lead", "trail ", "12", "-3.5",
                             "1e5", "true", "False", "X_Begin"};
    for (const char* s : strings) {
        Dictionary d;
        d.Set("S", DicEntry(s));
        EXPECT_THROW(Save(d), TextSaveError) << '"' << s << '"';
    }
    Dictionary firstHash;
    firstHash.Set("L", DicEntry::NewList());
    // A hash right after the opening bracket marks a dictionary, so a list that starts with this
    // string would be read as one.
    firstHash.Get("L").l()->push_back(DicEntry("#tag"));
    EXPECT_THROW(Save(firstHash), TextSaveError);

    Dictionary nested;
    nested.Set("L", DicEntry::NewList());
    // The reader accepts only single values in a list, so the writer must not produce a list
    // inside a list.
    nested.Get("L").l()->push_back(DicEntry::NewList());
    EXPECT_THROW(Save(nested), TextSaveError);

    Dictionary badKeys;
    badKeys.Set("D", DicEntry::NewDictionary());
    // The colon ends a key inside brackets: "a:b" would be read as the key a.
    badKeys.Get("D").d()->Set("a:b", DicEntry(1));
    EXPECT_THROW(Save(badKeys), TextSaveError);

    Dictionary badTop;
    // At the top level the key ends at the first space, so this would load as the key "two" with a
    // string value.
    badTop.Set("two words", DicEntry(1));
    EXPECT_THROW(Save(badTop), TextSaveError);

    Dictionary notFinite;
    notFinite.Set("F", DicEntry(INFINITY));
    EXPECT_THROW(Save(notFinite), TextSaveError);
}

TEST(TextLoaderTest, SaveAndLoadRoundTrip) {
    const char* text =
        "Scene Menu\nVersionNumber 1.0.3\nCash 1500\nVolume 0.35\nItems [ShopItem1, ShopItem7]\n"
        "Medals [#Killer:[#progress:3, #done:false], #Driver:[#progress:0.5]]\nMissionProgress {\"Mission1\":true}\n";
    Dictionary d = Load(text);
    // The copy is built from text alone and shares no container with the original, so the
    // comparison has to go down into the nested medals.
    Dictionary back = Load(Save(d));
    EXPECT_EQ(back, d);
}

TEST(DicEntryTest, StrictReadsNameTheWantedType) {
    struct Case {
        DicEntry entry;
        const char* failsBool;
    };
    DicEntry i(3);
    // An int is not converted to a float on reading, so settings text has to spell a float with
    // its decimal point or exponent.
    EXPECT_THROW(i.f(), EntryError);
    EXPECT_EQ(i.i(), 3);
    // Runs one read and gives the error's text, or an empty string when nothing was thrown, so a
    // read that wrongly succeeds fails the comparison.
    auto message = [](auto read) {
        try {
            read();
        } catch (const EntryError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    DicEntry f(1.0f);
    EXPECT_EQ(message([&] { f.i(); }), "Got uninitialized int");
    EXPECT_EQ(message([&] { i.b(); }), "Got uninitialized boolean");
    EXPECT_EQ(message([&] { i.f(); }), "Got uninitialized float");
    EXPECT_EQ(message([&] { i.s(); }), "Got uninitialized string");
    EXPECT_EQ(message([&] { i.d(); }), "Got uninitialized dictionary");
    EXPECT_EQ(message([&] { i.l(); }), "Got uninitialized list");
    EXPECT_FALSE(i.IsComplexProp());
    EXPECT_TRUE(DicEntry::NewList().IsComplexProp());
}

TEST(DicEntryTest, CopiesShareContainers) {
    DicEntry a = DicEntry::NewDictionary();
    // Copying an entry copies its handle to the container, not the contents. A change made through
    // one copy shows in the other.
    DicEntry b = a;
    b.d()->Set("k", DicEntry(1));
    EXPECT_TRUE(a.d()->ContainsKey("k"));
    // Writing a field does not change the tag.
    DicEntry n(5);
    n.SetI(6);
    EXPECT_EQ(n.i(), 6);
    EXPECT_EQ(n.type, EntryType::INT);
}

TEST(DictionaryTest, KeepsInsertionOrderAndReplacesInPlace) {
    Dictionary d;
    for (int k = 0; k < 30; ++k) d.Set("k" + std::to_string(k), DicEntry(k));
    // Setting a key again keeps its place in the order and changes only the value, here even its
    // type.
    d.Set("k3", DicEntry("three"));
    EXPECT_EQ(d.Keys()[3], "k3");
    EXPECT_EQ(d.Get("k3").s(), "three");
    // Removing the first key moves all later ones up by one. The lookup of k29 below shows that
    // keys are still found at their new places.
    EXPECT_TRUE(d.Remove("k0"));
    EXPECT_EQ(d.Keys().front(), "k1");
    EXPECT_EQ(d.Get("k29").i(), 29);
    EXPECT_FALSE(d.ContainsKey("Missing"));
    try {
        // Get throws for an unknown key and quotes its name, so code that is unsure of a key has
        // to ask ContainsKey first.
        d.Get("Missing");
        FAIL();
    } catch (const EntryError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Missing\""), std::string::npos);
    }
}

}  // namespace
}  // namespace rv
