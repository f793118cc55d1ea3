#pragma once
// The real game booted headless from its first scene, run frame by frame at a fixed step, with
// touches on buttons the way a player makes them: only a button that is shown, interactable and
// on top where it stands can be touched.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace rv {

class HeadlessGame {
public:
    explicit HeadlessGame(const EngineConfig& aConfig) : engine_(std::make_unique<Engine>(aConfig)) {
        // The boot scene the program itself starts with.
        engine_->scenes().LoadSceneNow("StartUp");
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    double now() { return world().time().realtimeSinceStartup(); }

    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = now() + seconds;
        while (now() < until) {
            if (done()) return true;
            engine_->Frame(1.0f / 60.0f);
        }
        return done();
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // The button a player could press now: shown, interactable, and the topmost thing at its
    // centre (no fade or other screen over it).
    Button* PressableButton(const std::string& aName) {
        UISystem* ui = world().GetSystem<UISystem>();
        if (!ui) return nullptr;
        for (Button* button : world().FindObjectsOfType<Button>()) {
            SceneObject* object = button->gameObject();
            if (object->name() != aName || !object->activeInHierarchy() || !button->IsInteractable()) continue;
            auto* rect = object->GetComponent<RectTransform>();
            if (!rect) continue;
            PointerHandler* top = ui->HandlerAt(rect->WindowCenter());
            if (top && top->gameObject() == object) return button;
        }
        return nullptr;
    }

    // Waits for the button to be pressable, then touches its centre and lifts the finger, in the
    // scripted input format of --input.
    ::testing::AssertionResult Tap(const std::string& aName, double waitSeconds = 10.0) {
        if (!RunUntil([&] { return PressableButton(aName) != nullptr; }, waitSeconds))
            return ::testing::AssertionFailure() << aName << " never became pressable within " << waitSeconds
                                                 << " s (scene " << engine_->scenes().activeScene() << ")";
        Vector2 at = PressableButton(aName)->gameObject()->GetComponent<RectTransform>()->WindowCenter();
        Log::Info("HeadlessGame", Str("tap ", aName, " at ", at.x, " ", at.y, " (", now(), " s)"));
        const uint64_t frame = world().time().frameCount();
        InputSystem* input = world().GetSystem<InputSystem>();
        input->SetScript(InputScript::Parse(Str("f", frame + 1, " touch 3 down ", at.x, " ", at.y, "\n", "f", frame + 3,
                                                " touch 3 up ", at.x, " ", at.y, "\n"),
                                            "tap " + aName));
        for (int i = 0; i < 5; ++i) engine_->Frame(1.0f / 60.0f);
        return ::testing::AssertionSuccess();
    }

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace rv
