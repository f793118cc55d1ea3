#pragma once
// A world with input and UI systems, a 1280x720 canvas at scale 1 and an event system, plus
// helpers to place elements in window pixels and to drive frames with scripted pointers.
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace rv {

// Counts texture traffic on top of the null backend.
class FakeRenderer : public NullRenderer {
public:
    TextureId CreateTexture(int w, int h, const unsigned char*) override {
        ++created;
        sizes.push_back({w, h});
        return TextureId(++next);
    }
    void UpdateTexture(TextureId, int, int, const unsigned char*) override {}
    void DestroyTexture(TextureId) override { ++destroyed; }
    void SubmitUI(const std::vector<UIQuad>& q) override { quads = q; }

    int created = 0, destroyed = 0, next = 0;
    std::vector<std::pair<int, int>> sizes;
    std::vector<UIQuad> quads;
};

class UITestScene {
public:
    UITestScene() {
        input = world.AddSystem<InputSystem>();
        ui = world.AddSystem<UISystem>();
        ui->SetScreenSize({1280, 720});
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>()->Stretch();
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    // An element at a window rectangle (top-left x, y, width, height) under `parent`.
    SceneObject* Element(const std::string& name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return o;
    }
    Image* Panel(const std::string& name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
        return Element(name, x, y, w, h, parent)->AddComponent<Image>();
    }
    // A button that writes its events into `log` as "<name> <event>".
    Button* LoggedButton(const std::string& name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
        SceneObject* o = Element(name, x, y, w, h, parent);
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->onPointerEnter.AddListener([this, name] { log.push_back(name + " enter"); });
        b->onPointerExit.AddListener([this, name] { log.push_back(name + " exit"); });
        b->onPointerDown.AddListener([this, name] { log.push_back(name + " down"); });
        b->onPointerUp.AddListener([this, name] { log.push_back(name + " up"); });
        b->onClick.AddListener([this, name] { log.push_back(name + " click"); });
        return b;
    }

    // Runs one frame whose input phase plays these scripted lines (times of 0: due at once).
    void Frame(const std::string& scriptLines = "") {
        if (!scriptLines.empty()) input->SetScript(InputScript::Parse(scriptLines, "test script"));
        FrameLoop::RunFrame(world, 1.0f / 60.0f);
    }

    World world;
    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> log;
};

}  // namespace rv
