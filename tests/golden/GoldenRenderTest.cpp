// The golden image of the renderer: a small lit scene with fog, a frozen particle burst, a line
// and a textured UI panel, drawn offscreen at 640x360 and compared with tests/golden/RenderScene.png.
// Regenerate after an intended change with RAVOZI_UPDATE_GOLDEN=1 (then look at the picture).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "GLTestHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/core/BuildPaths.h"

namespace rv {
namespace {

// Builds one fixed scene in a GL test host, draws a single frame offscreen and measures how far
// its bytes lie from a stored PNG. BuildScene fills the host's world and queues the UI quads, so
// it has to run before the frame is drawn; Compare then reduces the two RGBA buffers to one
// Difference, and the test judges that against two limits. When the update variable is set to 1,
// the test writes the reference picture and returns before comparing anything.
constexpr int kWidth = 640, kHeight = 360;
const std::string kGoldenPath = std::string(RAVOZI_SOURCE_DIR) + "/tests/golden/RenderScene.png";

// Returns the renderer rather than the object, so that callers can go on to set what the
// parameters leave out: texture, emission or blend.
MeshRenderer* Shape(World& w, const char* name, const char* mesh, Vector3 pos, Vector3 euler, Vector3 scale, Color color) {
    SceneObject* o = w.CreateObject(name);
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
}

void BuildScene(GLTestHost& host) {
    World& w = host.world();
    auto* settings = w.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    settings->ambientColor = Color(0.38f, 0.4f, 0.48f);
    settings->fog = true;
    settings->fogColor = Color(0.72f, 0.8f, 0.88f);
    settings->fogStartDistance = 15.0f;
    settings->fogEndDistance = 110.0f;
    // Equal to fogColor, so blocks that fade into the fog meet a horizon of the same colour.
    // Change the two together.
    settings->skyHorizonColor = Color(0.72f, 0.8f, 0.88f);

    SceneObject* sun = w.CreateObject("SunLight");
    sun->transform().SetEulerAngles({45, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.95f, 0.85f);
    light->intensity = 1.0f;

    SceneObject* cam = w.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 3.2f, -3});
    cam->transform().SetEulerAngles({12, 0, 0});
    // The far plane lies well beyond the fog's end at 110, so distant geometry is hidden by fog
    // and not cut off by clipping.
    cam->AddComponent<Camera>()->farClipPlane = 300.0f;

    MeshRenderer* ground = Shape(w, "Ground", "plane", {0, 0, 40}, {0, 0, 0}, {12, 1, 12}, Color(0.45f, 0.55f, 0.4f));
    ground->texture = "generated:grid";
    ground->textureScale = {12, 12};
    Shape(w, "Crate", "cube", {-3.2f, 0.6f, 7}, {0, 30, 0}, {1.2f, 1.2f, 1.2f}, Color(0.85f, 0.25f, 0.2f))->texture =
        "generated:checker";
    Shape(w, "Ball", "sphere", {-0.4f, 0.9f, 9}, {0, 0, 0}, {1.8f, 1.8f, 1.8f}, Color(0.25f, 0.45f, 0.9f));
    Shape(w, "Soldier", "capsule", {2.6f, 1, 8}, {0, 0, 0}, {0.8f, 1, 0.8f}, Color(0.95f, 0.8f, 0.2f));
    Shape(w, "Pillar", "cylinder", {-6.5f, 2, 15}, {0, 0, 0}, {1.5f, 2, 1.5f}, Color(0.3f, 0.75f, 0.35f));
    Shape(w, "Spike", "cone", {6.5f, 1.5f, 14}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, Color(0.95f, 0.5f, 0.15f));
    MeshRenderer* glow = Shape(w, "Beacon", "cube", {4.5f, 0.4f, 5.5f}, {0, 45, 0}, {0.5f, 0.8f, 0.5f}, Color(0.1f, 0.1f, 0.1f));
    glow->emission = Color(0.1f, 0.9f, 0.9f);
    MeshRenderer* glass = Shape(w, "Glass", "cube", {1.2f, 0.75f, 5}, {0, -20, 0}, {1, 1.5f, 0.2f}, Color(0.6f, 0.9f, 1.0f, 0.45f));
    glass->blend = "Alpha";
    // A street of blocks running into the fog.
    for (int i = 0; i < 8; ++i) {
        // i = 0 puts a pair of blocks at z = 20 and i = 7 at z = 104. With the camera at z = -3
        // that is 23 to 107 units ahead, so the row covers most of the fog range of 15 to 110.
        float z = 20.0f + static_cast<float>(i) * 12.0f;
        // Heights repeat as 3, 5.5 and 8; i = 4 gives 4 % 3 = 1 and so 5.5. Placing each block's
        // centre at half its height keeps its base at y = 0.
        float h = 3.0f + static_cast<float>(i % 3) * 2.5f;
        Shape(w, "BlockL", "cube", {-9, h * 0.5f, z}, {0, 0, 0}, {5, h, 8}, Color(0.75f, 0.72f, 0.68f));
        Shape(w, "BlockR", "cube", {9, h * 0.5f, z}, {0, 0, 0}, {5, h, 8}, Color(0.6f, 0.62f, 0.7f));
    }

    SceneObject* fx = w.CreateObject("Explosion");
    // The object stays inactive until its particle settings are complete, so activation sees these
    // values and not the defaults.
    fx->SetActive(false);
    fx->transform().SetPosition({0.8f, 1.2f, 6.5f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->emissionRate = 0.0f;
    // With an emission rate of 0, this burst at time 0 is the only source of particles.
    ps->burstTimes = {0.0f};
    ps->burstCounts = {40};
    ps->shape = "Sphere";
    ps->shapeRadius = 0.2f;
    ps->startSpeed = 2.0f;
    ps->startSpeedMax = 4.0f;
    ps->startLifetime = 0.8f;
    ps->startLifetimeMax = 1.2f;
    ps->startSize = 0.35f;
    ps->startSizeMax = 0.6f;
    ps->endSizeScale = 1.8f;
    ps->startColor = Color(1.0f, 0.75f, 0.2f, 1.0f);
    ps->endColor = Color(0.9f, 0.2f, 0.05f, 0.0f);
    ps->gravityModifier = 0.3f;
    ps->blend = "Additive";
    // A fixed seed gives each run the same random speeds, lifetimes and sizes; without it the
    // burst could not be compared with a stored picture.
    ps->seed = 3;
    fx->SetActive(true);
    // Advances the burst by a set amount instead of by frame time. 0.3 s is below the shortest
    // lifetime of 0.8 s, so no particle has expired yet.
    ps->Simulate(0.3f);

    auto* laser = w.CreateObject("Laser")->AddComponent<LineRenderer>();
    laser->SetPositions({{-5, 1.5f, 6}, {-1, 1.4f, 12}});
    laser->startWidth = laser->endWidth = 0.06f;
    laser->startColor = Color(1, 0.1f, 0.1f, 1);
    laser->endColor = Color(1, 0.1f, 0.1f, 0.3f);
    laser->blend = "Additive";

    // A HUD panel: a dark translucent back, a textured picture, and a health bar.
    TextureId checker = host.system().LoadTexture("generated:checker");
    // Corners and uvs are filled in the same order, so uv (0, 0) belongs to the corner at (x, y).
    // Texture 0 is passed for the quads that show only their colour.
    auto quad = [](float x, float y, float w, float h, Color c, TextureId t) {
        UIQuad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x + w, y};
        q.corners[2] = {x + w, y + h};
        q.corners[3] = {x, y + h};
        q.uvs[0] = {0, 0};
        q.uvs[1] = {1, 0};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {0, 1};
        q.color = c;
        q.texture = t;
        return q;
    };
    // The back covers x 16 to 216 and y 16 to 88, which encloses the picture (24 to 80 both ways)
    // and the bar (x 92 to 204, y 40 to 54).
    host.renderer().SubmitUI({quad(16, 16, 200, 72, Color(0.05f, 0.05f, 0.1f, 0.6f), 0),
                              quad(24, 24, 56, 56, Color::white(), checker),
                              quad(92, 40, 112, 14, Color(0.2f, 0.85f, 0.3f, 1.0f), 0)});
}

struct Difference {
    int differing = 0;  // pixels with a channel off by more than the tolerance
    // Largest difference of one channel in the whole picture, including those within the
    // tolerance.
    int maxChannel = 0;
    double mean = 0.0;  // mean absolute channel difference
};

// Both buffers must hold the given number of bytes, a non-zero multiple of four. A pixel counts
// once, by its worst channel: differences of 30, 2, 0 and 0 with tolerance 24 add 1 to differing
// and 32 to the sum. The mean is taken over channels, not pixels.
Difference Compare(const std::vector<unsigned char>& a, const unsigned char* b, size_t bytes, int tolerance) {
    Difference d;
    double sum = 0.0;
    for (size_t i = 0; i < bytes; i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            int diff = std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.maxChannel = std::max(d.maxChannel, worst);
        if (worst > tolerance) ++d.differing;
    }
    d.mean = sum / static_cast<double>(bytes);
    return d;
}

TEST(GoldenRender, TestSceneMatchesTheReferencePicture) {
    GLTestHost host(kWidth, kHeight);
    ASSERT_TRUE(host.ok()) << host.error();
    BuildScene(host);
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = host.Draw(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    std::string error;
    const char* update = std::getenv("RAVOZI_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(RenderSystem::WritePng(kGoldenPath, w, h, pixels, error)) << error;
        std::printf("wrote %s\n", kGoldenPath.c_str());
        return;
    }
    int gw = 0, gh = 0, channels = 0;
    // The final 4 makes the loader deliver four channels whatever the file holds, matching the
    // stride in Compare.
    unsigned char* golden = stbi_load(kGoldenPath.c_str(), &gw, &gh, &channels, 4);
    ASSERT_NE(golden, nullptr) << "no reference picture at " << kGoldenPath
                               << " (make one with RAVOZI_UPDATE_GOLDEN=1)";
    // Owns the loaded picture from here on, so it is freed even when one of the size checks below
    // leaves the test early.
    std::unique_ptr<unsigned char, void (*)(void*)> hold(golden, stbi_image_free);
    // Compare reads as many bytes from the reference as the drawn picture has, so the sizes must
    // match before it is called.
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
    Difference d = Compare(pixels, golden, pixels.size(), 24);
    const int allowed = w * h / 500;  // 0.2 % of the pixels may differ (rasteriser edge noise)
    // The two limits catch different changes. A shift of 3 in each channel leaves differing at 0
    // but gives a mean of 3, while a small wrong object can exceed the 460 allowed pixels and
    // barely move the mean.
    if (d.differing > allowed || d.mean > 1.0) {
        std::string actual = ::testing::TempDir() + "RenderScene.actual.png";
        RenderSystem::WritePng(actual, w, h, pixels, error);
        ADD_FAILURE() << d.differing << " pixels differ by more than 24 (allowed " << allowed << "), largest channel "
                      << "difference " << d.maxChannel << ", mean difference " << d.mean << "; this run's picture is "
                      << actual << "; if the change is intended, regenerate with RAVOZI_UPDATE_GOLDEN=1";
    }
}

}  // namespace
}  // namespace rv
