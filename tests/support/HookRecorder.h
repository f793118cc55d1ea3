#pragma once
// A component that writes every lifecycle hook it receives into a shared journal, so tests can
// assert on the order of calls across objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace rv::test {

using Journal = std::vector<std::string>;

class HookRecorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    std::function<void(HookRecorder&)> onUpdate;
    std::function<void(HookRecorder&)> onStart;
    std::function<void(HookRecorder&)> onDestroy;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

    void Note(const std::string& hook) {
        if (journal) journal->push_back((label.empty() ? gameObject()->name() : label) + "." + hook);
    }
};

// Adds a recorder whose journal is set before any hook could fire: Awake runs inside
// AddComponent on an active object, so the object is switched off meanwhile. Use it on objects
// that carry no other recorder yet.
inline HookRecorder* AddRecorder(SceneObject* o, Journal& journal, std::string label = "") {
    bool wasActive = o->activeSelf();
    o->SetActive(false);
    auto* r = o->AddComponent<HookRecorder>();
    r->journal = &journal;
    r->label = std::move(label);
    o->SetActive(wasActive);
    return r;
}

}  // namespace rv::test
