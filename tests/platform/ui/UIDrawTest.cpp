/*
 * Checks what the UI hands to the renderer and the data behind it: quads for images, scrolled
 * content and text, the breaking and measuring of text lines, and the loading of sprite sheets by
 * path and name. The drawing tests attach a FakeRenderer to the scene's UI system, change a
 * component and call BuildQuads again, which brings the layout up to date without running a frame.
 * The text layout tests need no scene, just the font opened by their fixture. The sheet tests read
 * either a folder of test data or the default resource roots, where the generated atlases must be
 * present.
 */
#include <gtest/gtest.h>

#include "platform/scene/Resources.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITestScene.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// An opaque white sheet of 64x32 cut into two 32x32 halves: u runs from 0 to 0.5 for Left and from
// 0.5 to 1 for Right, so the coordinates of a quad tell which sprite it shows.
std::unique_ptr<SpriteSheet> TwoSpriteSheet() {
    std::vector<unsigned char> pixels(64 * 32 * 4, 255);
    return SpriteSheet::FromPixels("Sprites/Test", 64, 32, pixels,
                                   {Sprite{"Left", nullptr, 0, 0, 32, 32, {}, {}}, Sprite{"Right", nullptr, 32, 0, 32, 32, {}, {}}});
}

TEST(UIDraw, ImageQuadsCarryTheSpritesCoordinatesAndFill) {
    UITestScene s;
    FakeRenderer renderer;
    // The renderer is declared after the scene and is therefore destroyed before it, which is why
    // the test sets this pointer back to null at its end.
    s.ui->SetRenderer(&renderer);
    s.ui->sprites().Add(TwoSpriteSheet());
    Image* img = s.Panel("Icon", 100, 100, 200, 100);
    img->SetSprite("Sprites/Test", "Right");
    std::vector<UIQuad> q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 1u);
    // Corner 0 is the top left and corner 2 the bottom right: 100 + 200 = 300 and 100 + 100 = 200.
    EXPECT_EQ(q[0].corners[0], Vector2(100, 100));
    EXPECT_EQ(q[0].corners[2], Vector2(300, 200));
    EXPECT_FLOAT_EQ(q[0].uvs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(q[0].uvs[2].x, 1.0f);
    EXPECT_NE(q[0].texture, 0u);

    img->fillMethod = "Horizontal";
    // A quarter of the 200 wide box is 50, so the right edge moves to 150. The texture is cut by
    // the same share, not squeezed: u ends at 0.5 + 0.25 * 0.5 = 0.625.
    img->fillAmount = 0.25f;
    q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].corners[2].x, 150);
    EXPECT_FLOAT_EQ(q[0].uvs[2].x, 0.625f);

    // A quarter radial fill from the top, clockwise: two triangles in the top-right quarter.
    img->fillMethod = "Radial360";
    q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 2u);
    for (const UIQuad& t : q)
        for (const Vector2& p : t.corners) {
            // The centre of the box is (200, 150), and fillAmount is still 0.25, so no corner may
            // lie left of or below that point. The slack absorbs float rounding.
            EXPECT_GE(p.x, 200 - 1e-3f);
            EXPECT_LE(p.y, 150 + 1e-3f);
        }
    // An amount of zero gives no quad at all rather than one without area.
    img->fillAmount = 0;
    EXPECT_TRUE(s.ui->BuildQuads(s.world).empty());

    img->fillMethod = "None";
    img->preserveAspect = true;  // a square sprite in a 2:1 box is centred
    // The sprite is fitted to the height of 100, and the 100 units left over in width are split
    // evenly: the left edge is at 100 + 50 = 150. With the method None, the fillAmount of 0 from
    // the step above no longer matters.
    q = s.ui->BuildQuads(s.world);
    EXPECT_EQ(q[0].corners[0], Vector2(150, 100));
    EXPECT_TRUE(img->SetNativeSize(*s.ui));
    // The native size is that of the sprite, not of the 64x32 sheet it is cut from.
    EXPECT_EQ(img->gameObject()->GetComponent<RectTransform>()->sizeDelta, Vector2(32, 32));
    s.ui->SetRenderer(nullptr);
}

TEST(UIDraw, QuadsOfScrolledContentAreClippedToTheView) {
    UITestScene s;
    FakeRenderer renderer;
    s.ui->SetRenderer(&renderer);
    SceneObject* view = s.Element("View", 100, 100, 200, 200);
    view->AddComponent<ScrollView>();
    s.Panel("Row", 0, 0, 200, 50, view);
    std::vector<UIQuad> q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].clipped);
    // The view has no image, so the one quad is the row's. It carries the clip rectangle although
    // the row fits inside the view. The fourth value is the view's height, 200, not its bottom
    // edge, which would be 300.
    EXPECT_FLOAT_EQ(q[0].clipRect[0], 100);
    EXPECT_FLOAT_EQ(q[0].clipRect[3], 200);
    s.ui->SetRenderer(nullptr);
}

TEST(UIDraw, TextIsRenderedOnceAndAgainOnlyWhenItChanges) {
    UITestScene s;
    FakeRenderer renderer;
    s.ui->SetRenderer(&renderer);
    Text* t = s.Element("Score", 100, 100, 400, 60)->AddComponent<Text>();
    t->text = "SCORE 1,250";
    t->outline = true;
    std::vector<UIQuad> q = s.ui->BuildQuads(s.world);
    ASSERT_EQ(q.size(), 2u);  // outline under the fill
    EXPECT_EQ(q[0].color, t->outlineColor);
    // Outline and fill take one texture each. Building again with nothing changed has to reuse
    // both, or every frame would render the text anew.
    EXPECT_EQ(renderer.created, 2);
    s.ui->BuildQuads(s.world);
    EXPECT_EQ(renderer.created, 2);
    t->text = "SCORE 1,300";
    s.ui->BuildQuads(s.world);
    // The new text needs two more textures, 2 + 2 = 4, and the two old ones are released, so text
    // that changes often does not pile up textures.
    EXPECT_EQ(renderer.created, 4);
    EXPECT_EQ(renderer.destroyed, 2);
    s.ui->SetRenderer(nullptr);
}

// Opens the same face at size 20 for each test. The assertion in SetUp is fatal, so without the
// font file a test fails with the loader's message and its body does not run.
class TextLayoutBounds : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Open(FontLibrary().directory() + "/DejaVuSans.ttf", 20, error);
        ASSERT_TRUE(font) << error;
    }
    std::unique_ptr<Font> font;
};

TEST_F(TextLayoutBounds, WrappedLinesStayInsideTheWidth) {
    const std::string text = "Destroy the three armoured trucks before the convoy reaches the bridge";
    for (int width : {60, 120, 200, 333, 1000}) {
        TextLayout l = TextLayout::Build(*font, text, width);
        ASSERT_FALSE(l.lines.empty());
        for (const TextLine& line : l.lines) EXPECT_LE(line.width, width) << "width " << width << ": " << line.text;
        // Each line counts with the full line skip, the last one included.
        EXPECT_EQ(l.height, int(l.lines.size()) * l.lineSkip);
        if (width < 120) continue;  // narrower lines break the long words themselves
        std::string joined;
        // Wrapping drops the space at a break, so putting one space back between the lines has to
        // restore the text exactly.
        for (const TextLine& line : l.lines) joined += (joined.empty() ? "" : " ") + line.text;
        EXPECT_EQ(joined, text) << "no word lost or doubled at width " << width;
    }
    // A width of 0 means no limit: text without line breaks stays on one line.
    EXPECT_EQ(TextLayout::Build(*font, text, 0).lines.size(), 1u);
}

// Widths are remembered per run: asked again, after thousands of other runs have pushed the
// first ones out, each run measures as a freshly opened face measures it.
TEST_F(TextLayoutBounds, RemeasuredRunsKeepTheirWidths) {
    std::string error;
    // This second instance has measured nothing yet and supplies the reference widths; the
    // fixture's own font is the one flooded with other runs below.
    std::unique_ptr<Font> fresh = Font::Open(FontLibrary().directory() + "/DejaVuSans.ttf", 20, error);
    ASSERT_TRUE(fresh) << error;
    const std::vector<std::string> runs = {"0", "10", "100", "GET READY !", "ÄÖÜ €", "W", "WW", "x y"};
    std::vector<int> first;
    for (const std::string& run : runs) first.push_back(fresh->Measure(run));
    for (int i = 0; i < 5000; ++i) font->Measure(std::to_string(i));
    // The first round asks for runs that were pushed out or not seen before, the second for runs
    // measured a moment ago. Both must agree with the reference.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(font->Measure(runs[i]), first[i]) << runs[i];
    EXPECT_LT(font->Measure("1"), font->Measure("11"));
    EXPECT_EQ(font->Measure(""), 0);
}

TEST_F(TextLayoutBounds, LongWordsBreakBetweenCharactersNeverInsideOne) {
    // There is no space to break at, so the word itself has to be split. The umlauts and ß take
    // two bytes each in UTF-8, the euro sign three.
    const std::string word = "ÄÖÜäöüßÄÖÜäöüß€€€";
    TextLayout l = TextLayout::Build(*font, word, 40);
    ASSERT_GT(l.lines.size(), 1u);
    std::string joined;
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, 40);
        // The pieces are joined without a space, since a break within a word drops nothing.
        joined += line.text;
    }
    EXPECT_EQ(joined, word);
}

TEST_F(TextLayoutBounds, LineBreaksAndEmptyLinesCount) {
    // With a width of 0 nothing wraps, so the three lines come from the two line breaks alone.
    TextLayout l = TextLayout::Build(*font, "GET READY !\n\nGO", 0);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[1].text, "");
}

TEST(TextAlignment, BoundsSitInTheRectAsAligned) {
    UITestScene s;
    Text* t = s.Element("Title", 100, 100, 400, 200)->AddComponent<Text>();
    t->text = "Mission 1";
    t->fontSize = 30;
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    // Gives the RectTransform its window rectangle. That does not change afterwards, so each new
    // alignment needs just the text's own layout.
    s.ui->UpdateLayout(s.world);
    t->alignment = "UpperLeft";
    ASSERT_TRUE(t->UpdateLayout(*s.ui, *rt));
    EXPECT_FLOAT_EQ(t->textBounds().x, 100);
    EXPECT_FLOAT_EQ(t->textBounds().y, 100);
    t->alignment = "MiddleCenter";
    t->UpdateLayout(*s.ui, *rt);
    // The rect runs from (100, 100) to (500, 300), which puts its centre at (300, 200).
    EXPECT_NEAR(t->textBounds().center().x, 300, 0.5f);
    EXPECT_NEAR(t->textBounds().center().y, 200, 0.5f);
    t->alignment = "LowerRight";
    t->UpdateLayout(*s.ui, *rt);
    EXPECT_NEAR(t->textBounds().max().x, 500, 1e-3f);
    EXPECT_NEAR(t->textBounds().max().y, 300, 1e-3f);
    // Bounds equal to the whole rect would pass all the checks above, so this one proves that they
    // hug the text.
    EXPECT_LT(t->textBounds().width, 400);
}

// A sheet that does not exist gives null, while one with a bad list throws a ContentError that
// names the file and the entry.
TEST(SpriteSheetLoad, BadListsNameTheFileAndPlace) {
    Resources res({std::string(RAVOZI_TEST_DATA) + "/ui"});
    EXPECT_NE(SpriteSheet::Load(res, "Good"), nullptr);
    EXPECT_EQ(SpriteSheet::Load(res, "Missing"), nullptr);
    try {
        SpriteSheet::Load(res, "OutOfBounds");
        FAIL();
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("OutOfBounds.json"), std::string::npos) << what;
        // The index counts from 0, so this is the second sprite of the list.
        EXPECT_NE(what.find("/sprites/1"), std::string::npos) << what;
    }
    auto good = SpriteSheet::Load(res, "Good");
    ASSERT_NE(good->Find("Dot"), nullptr);
    EXPECT_EQ(good->Find("Dot")->width, 4);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// Sprites are asked for by plain strings, so the compiler cannot notice a renamed or dropped one;
// this table does.
TEST(GeneratedSpriteSheets, EveryAtlasLoadsWithTheNamesTheHudAsksFor) {
    Resources res(Resources::DefaultRoots());
    struct Want {
        const char* sheet;
        std::vector<std::string> names;
    };
    for (const Want& w : {Want{"Sprites/Vederi2Icons", {"AK47", "DesertEagle", "Magnum", "Remington", "Rpg", "UZI", "SVD", "G36", "PKM", "SSG3000", "Grenade"}},
                          Want{"Sprites/Vederi2Crosshairs", {"Crosshair1", "CrosshairSniper"}},
                          Want{"Sprites/Vederi2Interface", {"Hit1", "Hit2", "Hit3", "Button", "ArrowUp"}},
                          Want{"Sprites/Vederi2Targets", {"Enemy2", "Building2", "Traffic2", "Unit2"}},
                          Want{"Sprites/Vederi2Options", {"Check", "Trophy", "Timer", "HiddenPackage"}},
                          Want{"Sprites/Vederi2Achievements", {"MedalGold"}},
                          Want{"Sprites/Vederi2ShopItems", {"ShopRifle"}},
                          Want{"Sprites/Shopping/shop/ShopIcon", {"3", "SPICON1", "SPICON12", "SPICON29"}},
                          Want{"Sprites/Vederi2MinimapIcons", {"MinimapIconTarget", "MinimapIconEnemy"}}}) {
        std::unique_ptr<SpriteSheet> sheet = SpriteSheet::Load(res, w.sheet);
        ASSERT_NE(sheet, nullptr) << w.sheet << " was not generated";
        for (const std::string& n : w.names) {
            const Sprite* s = sheet->Find(n);
            ASSERT_NE(s, nullptr) << w.sheet << " lacks " << n;
            // Drawn, not blank: some opaque pixels inside the sprite's rectangle.
            int opaque = 0;
            // Pixels lie row by row with four bytes each, so the alpha of (x, y) is at (y * width
            // + x) * 4 + 3. The comparison adds 1 for each nearly opaque pixel.
            for (int y = s->y; y < s->y + s->height; ++y)
                for (int x = s->x; x < s->x + s->width; ++x) opaque += sheet->pixels()[(size_t(y) * sheet->width() + x) * 4 + 3] > 200;
            // More than a twentieth of the area must be drawn, for example at least 52 pixels of a
            // 32x32 sprite (1024 / 20 = 51). The low share lets thin shapes pass.
            EXPECT_GT(opaque, s->width * s->height / 20) << w.sheet << " " << n;
        }
    }
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

TEST(SpriteLibraryPlaceholder, ABrokenSheetIsLoggedOnceWithItsFileAndShowsACheckeredStandIn) {
    Resources res({std::string(RAVOZI_TEST_DATA) + "/ui"});
    SpriteLibrary library;
    library.SetResources(&res);
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    const Sprite* dot = library.Find("NotAPicture", "Dot");
    const Sprite* other = library.Find("NotAPicture", "AnyOtherName");
    // The sink writes to a local vector and is removed before the assertions, since a failed one
    // leaves the test at once and would keep the sink registered.
    Log::RemoveSink(sink);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot, other);
    EXPECT_GT(dot->width, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NotAPicture.png"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("placeholder"), std::string::npos) << errors[0];
    // A good sheet beside it is untouched.
    const Sprite* good = library.Find("Good", "Dot");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width, 4);
}

TEST(SpriteLibraryPaths, ASpritesOwnPathIsItsSheetAndItsName) {
    Resources res(Resources::DefaultRoots());
    SpriteLibrary library;
    library.SetResources(&res);
    const Sprite* byName = library.Find("Sprites/Shopping/shop/ShopIcon", "SPICON12");
    ASSERT_NE(byName, nullptr);
    // The path alone is enough: its last part is the sprite, the rest the sheet. Equal pointers
    // show that both ways of asking reach the same sprite, not a second copy.
    EXPECT_EQ(library.Find("Sprites/Shopping/shop/ShopIcon/SPICON12", ""), byName);
    LogCapture log;
    EXPECT_EQ(library.Find("Sprites/Shopping/shop/ShopIcon/SPICON99", ""), nullptr);
    EXPECT_TRUE(log.Contains("has no sprite \"SPICON99\""));
    EXPECT_EQ(library.Find("Sprites/NoSuchSheet/Star", ""), nullptr);
    EXPECT_TRUE(log.Contains("no sprite sheet or image at \"Sprites/NoSuchSheet/Star\""));
}

}  // namespace
}  // namespace rv
