// The shop's 3D preview through the GL backend: its camera renders the chosen model into a
// texture that the model area shows, upright, and an area with no model stays plain.
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "golden/GLTestHost.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "core/ArchiveData.h"
#include "progress/Economy.h"
#include "progress/ShopFixture.h"
#include "ui/ShopPanel.h"
#include "ui/ShopPreview.h"

namespace rv {
namespace {

// Opens the shop panel in a GL test host, draws it and inspects the window pixels where the
// preview lies. The fixture binds the global data and archive to its own store and random
// generator, loads the panel from its template and lets it run for a while. Each test then changes
// what the preview shows, runs two more frames so the change reaches the scene, and draws.
// ModelRows separates model from background by comparing pixels with a sample of the area's own
// corner, so no fixed background colour is assumed.
constexpr int kWidth = 1280, kHeight = 720;

class GoldenShopPreview : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.ok()) << host.error();
        Log::SetConsole(false);
        World& world = host.world();
        world.SetResources(&resources);
        ui = world.AddSystem<UISystem>();
        ui->SetScreenSize({kWidth, kHeight});
        ui->sprites().SetResources(&resources);
        // The game data is static and outlives a test, so values left by an earlier one are
        // cleared before the shipped texts are read.
        Data::ResetToDefaults();
        GameData::ResetToDefaults();
        Data::Initialize(test::ShippedText("Data/Globals.txt"), test::ShippedText("Data/Shared.txt"));
        ArchiveData::Bind(store, random);
        world.AddSystem<Economy>(test::GameBus());
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        root = Loader::LoadTemplate(world, "UI/ShopPanel", canvas);
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        // Gives the panel 40/60, about 0.67 s, of game time before its components are looked up.
        Frames(40);
        shop = root->GetComponent<ShopPanel>();
        preview = root->transform().Find("ModelPanel/Preview")->gameObject()->GetComponent<ShopPreview>();
    }
    void TearDown() override {
        // The store and the random generator are members of this fixture, so the static archive
        // has to let go of them before they are destroyed.
        ArchiveData::Unbind();
        GameStatics::ResetToDefaults();
        Log::SetConsole(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(host.world(), 1.0f / 60.0f);
    }
    // Rows of the preview area (window pixels, top first) holding pixels unlike the clear colour.
    std::vector<int> ModelRows(const std::vector<unsigned char>& rgba, const UIRect& area, int& columnsUsed) {
        // Sampled 6 pixels inside the corner, which works only while the model does not reach that
        // far.
        const unsigned char* clear = PixelAt(rgba, kWidth, static_cast<int>(area.x) + 6, static_cast<int>(area.y) + 6);
        std::vector<int> rows;
        columnsUsed = 0;
        std::vector<bool> column(kWidth, false);
        // Leaves out 4 pixels at the top and sides and 48 rows at the bottom, so whatever is drawn
        // there cannot count as model.
        for (int y = static_cast<int>(area.y) + 4; y < static_cast<int>(area.y + area.height) - 48; ++y) {
            bool any = false;
            for (int x = static_cast<int>(area.x) + 4; x < static_cast<int>(area.x + area.width) - 4; ++x) {
                const unsigned char* p = PixelAt(rgba, kWidth, x, y);
                // Sums the red, green and blue differences and ignores alpha. 15 in each gives 45
                // and counts; 13 in each gives 39 and does not.
                int diff = std::abs(p[0] - clear[0]) + std::abs(p[1] - clear[1]) + std::abs(p[2] - clear[2]);
                if (diff > 40) {
                    any = true;
                    if (!column[x]) ++columnsUsed;
                    column[x] = true;
                }
            }
            if (any) rows.push_back(y);
        }
        return rows;
    }

    GLTestHost host{kWidth, kHeight};
    Resources resources{Resources::DefaultRoots()};
    TempFolder folder{"shoppreview"};
    // The database file lies in the folder, so the folder must be declared first; it is then also
    // destroyed after the store.
    PreferenceStore store{folder.File("prefs.sqlite")};
    Random random{3};
    UISystem* ui = nullptr;
    SceneObject* root = nullptr;
    ShopPanel* shop = nullptr;
    ShopPreview* preview = nullptr;
};

TEST_F(GoldenShopPreview, TheChosenModelIsDrawnUprightInTheModelArea) {
    ASSERT_TRUE(preview->rendersToTexture());
    shop->OnButton("topItem3");
    shop->OnButton("ShopItem26");
    // Stops the turning, so the pose does not depend on how many frames have run.
    preview->turnSpeed = 0.0f;
    Frames(2);
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = host.Draw(w, h);
    UIRect area = preview->gameObject()->GetComponent<RectTransform>()->WindowBounds();
    int columns = 0;
    std::vector<int> rows = ModelRows(pixels, area, columns);
    // Also protects rows.front() and rows.back() below, which need a non-empty list.
    ASSERT_GT(rows.size(), 40u) << "no model in the preview";
    // A standing figure: its warm, skin-coloured head sits above the middle of what was drawn.
    double headRows = 0, heads = 0;
    for (int y = rows.front(); y <= rows.back(); ++y)
        for (int x = static_cast<int>(area.x) + 4; x < static_cast<int>(area.x + area.width) - 4; ++x) {
            const unsigned char* p = PixelAt(pixels, kWidth, x, y);
            // Asks for red that is bright and well above blue: (150, 110, 90) passes with a gap of
            // 60, a grey of (150, 150, 150) has none and fails.
            if (p[0] > 90 && p[0] - p[2] > 40) {
                headRows += y;
                ++heads;
            }
        }
    // Rules out a division by zero in the average below as well as a verdict from a few stray
    // pixels.
    ASSERT_GT(heads, 20) << "no head in the picture";
    // Rows grow downwards, so a smaller average is higher up. For a figure on rows 100 to 500 the
    // middle is 300: a head around 160 passes, one around 440 fails.
    EXPECT_LT(headRows / heads, (rows.front() + rows.back()) / 2.0) << "the figure is drawn upside down";
}

TEST_F(GoldenShopPreview, NoModelLeavesTheAreaPlain) {
    preview->Show(0);
    Frames(2);
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = host.Draw(w, h);
    UIRect area = preview->gameObject()->GetComponent<RectTransform>()->WindowBounds();
    int columns = 0;
    // An empty list means that no scanned pixel strays far from the corner sample; it does not
    // check which colour that is.
    EXPECT_TRUE(ModelRows(pixels, area, columns).empty());
}

}  // namespace
}  // namespace rv
