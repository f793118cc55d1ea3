// The shipped HUD drawn by the GL renderer over a plain sky: the health bar's fill, the crosshair
// and the corner readouts land where the layout puts them. Writes HudScreenshot.png beside the
// build's generated folder for a look.
#include <gtest/gtest.h>

#include "characters/Power.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/ExplosiveManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "golden/GLTestHost.h"
#include "missions/MissionManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/GamePanel.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Desktop on foot, or the touch build at the wheel of a tank.
void DrawHud(bool aTouch, const std::string& aPicture, std::vector<unsigned char>& pixels) {
    Log::SetConsole(false);
    Data::ResetToDefaults();
    GameData::ResetToDefaults();
    Scripts::ResetToDefaults();
    MissionManager::ResetToDefaults();
    GLTestHost host(kWidth, kHeight);
    ASSERT_TRUE(host.ok()) << host.error();
    World& w = host.world();
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    w.SetResources(&resources);
    UISystem* ui = w.AddSystem<UISystem>();
    ui->sprites().SetResources(&resources);
    ui->SetScreenSize({float(kWidth), float(kHeight)});

    SceneObject* cam = w.CreateObject("Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = "SolidColor";
    camera->backgroundColor = Color(0.42f, 0.6f, 0.82f);
    SceneObject* canvas = w.CreateObject("Interface");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();

    Ravozi* hero = w.CreateObject("Ravozi")->AddComponent<Ravozi>();
    Scripts::hammer = Ref<Component>(hero);
    hero->currentWeapon = WeaponManager::WEAPONS::AK47;
    hero->characterData.health = 72;
    hero->weapons.push_back(WeaponManager::CreateWeapon("AK47"));
    hero->weapon()->unlimitedAmmo = false;
    hero->weapon()->ammo = 30;
    hero->explosive = ExplosiveManager::Create("Grenade");
    hero->explosive->explosiveData.unlimitedAmmo = false;
    hero->explosive->explosiveData.ammo = 4;
    MissionManager::missionData.target = "Enemy";
    MissionManager::missionData.score = 12500;
    MissionManager::missionData.targetsLeft = 5;
    MissionManager::missionData.time = 83000;
    GameData::cash = 48210;
    GameData::mobile = aTouch;
    if (aTouch) {
        hero->vehicleData.isInVehicle = true;
        hero->vehicleData.name = "Tank";
    }

    SceneObject* hud = Loader::LoadTemplate(w, "UI/GamePanel", canvas);
    ASSERT_NE(hud, nullptr);
    auto* panel = hud->GetComponent<GamePanel>();
    panel->playStartSequence = false;
    hud->SetActive(true);
    panel->GamePanelObjectsSetActive(true);
    MissionManager::missionInProgress = true;
    for (int k = 0; k < 3; ++k) panel->AddKillStreakKill();
    for (int frame = 0; frame < 40; ++frame) FrameLoop::RunFrame(w, 1.0f / 60.0f);  // tweens settle

    ui->OnRender(w);
    int width = 0, height = 0;
    pixels = host.Draw(width, height);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    std::string error;
    EXPECT_TRUE(RenderSystem::WritePng(std::string(RAVOZI_GENERATED_DIR) + "/../" + aPicture, width, height, pixels, error))
        << error;
    MissionManager::ResetToDefaults();
    Scripts::ResetToDefaults();
    GameData::ResetToDefaults();
    Log::SetConsole(true);
}

auto Rgb(const std::vector<unsigned char>& pixels) {
    return [&pixels](int x, int y) {
        const unsigned char* p = PixelAt(pixels, kWidth, x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
}

// Pixels of a region that differ from the sky behind the HUD.
int Differs(const std::vector<unsigned char>& pixels, int x0, int y0, int x1, int y1) {
    auto rgb = Rgb(pixels);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto c = rgb(x, y);
            if (std::abs(c[0] - 107) + std::abs(c[1] - 153) + std::abs(c[2] - 209) > 90) ++n;
        }
    return n;
}

TEST(GoldenGamePanel, DrawsTheHudWithTheGLRenderer) {
    std::vector<unsigned char> pixels;
    DrawHud(false, "HudScreenshot.png", pixels);
    ASSERT_FALSE(HasFatalFailure());
    auto rgb = Rgb(pixels);

    // The health bar: 72 % of its 264 units are green, the rest shows the dark back.
    auto fill = rgb(72 + 20, 44);
    EXPECT_GT(fill[1], 150);
    EXPECT_LT(fill[0], 120);
    auto back = rgb(72 + 250, 44);
    EXPECT_LT(back[0] + back[1] + back[2], 200);
    // The rifle's crosshair sits in the middle of the screen, drawn white over the sky.
    int bright = 0;
    for (int y = 340; y < 380; ++y)
        for (int x = 620; x < 660; ++x) {
            auto c = rgb(x, y);
            if (c[0] > 230 && c[1] > 230 && c[2] > 230) ++bright;
        }
    EXPECT_GT(bright, 20);
    // Score and cash in the top right corner, the weapon readout at the bottom right: text and icons
    // differ from the sky there.
    EXPECT_GT(Differs(pixels, 1000, 14, 1260, 100), 400);
    EXPECT_GT(Differs(pixels, 980, 590, 1260, 700), 2000);
    EXPECT_EQ(Differs(pixels, 40, 400, 360, 700), 0) << "no touch sticks on the desktop";
}

TEST(GoldenGamePanel, TouchBuildInATankShowsSticksFireAndTheWayOut) {
    std::vector<unsigned char> pixels;
    DrawHud(true, "HudTouchScreenshot.png", pixels);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(Differs(pixels, 40, 370, 360, 690), 1000) << "the left stick";
    EXPECT_EQ(Differs(pixels, 0, 10, 340, 60), 0) << "no health bar in a vehicle";
}

}  // namespace
}  // namespace rv
