#pragma once
// Runs an AnimatorController on its object: parameters by name, states with lengths and looping,
// transitions on parameter conditions, layers with weights, and timed events delivered to the
// object's components as messages (the argument is an AnimationEvent).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

// The argument of an animation-event message.
struct AnimationEvent {
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stateName;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // whole cycles plus the fraction for looping states
    float length = 0.0f;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    // Fields (templates): "controller" is a path below content/Animation/.
    std::string controller;
    float speed = 1.0f;
    bool applyRootMotion = false;
    bool unscaledTime = false;  // advance in real time (menus that run while paused)
    static void DescribeFields(FieldTable& fields);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetController(std::shared_ptr<const AnimatorController> c);
    bool hasController() const { return static_cast<bool>(controller_); }

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // Jumps to a state now (layer -1: the first layer that has it).
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(const std::string& state, float seconds, int layer = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // 0 to 1 while cross-fading from the previous state, 1 otherwise.
    float TransitionWeight(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Advances by `dt` seconds (called by the animation system in the frame's animation phase).
    void Advance(float dt);

private:
    struct LayerState {
        int current = 0;
        double time = 0.0;      // seconds in the current state
        double lastCycles = -1.0;  // normalised time already past for events (-1: entering)
        int previous = -1;
        double previousTime = 0.0;
        float fadeTotal = 0.0f, fadeLeft = 0.0f;
        float weight = 1.0f;
    };
    int ParameterIndex(const std::string& name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransitionDef& t) const;
    void ConsumeTriggers(const AnimatorTransitionDef& t);
    void Enter(size_t layer, int state, float normalizedTime, float fade);
    void FireEvents(size_t layer, double fromCycles, double toCycles);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerState> layers_;
    mutable std::set<std::string> warned_;
};

}  // namespace rv
