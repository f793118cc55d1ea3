/*
 * Plays a controller's states on an object and sends their timed events to its components.
 * SetController builds one value per parameter and one play state per layer; the setters change
 * the values, and Advance tests them to choose transitions, then moves the clocks and fires the
 * events passed. While enabled, the animator is registered with the animation system, which calls
 * Advance. Event receivers may call back into the animator, so the code after a message must not
 * assume the same state or controller.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rv {

RV_COMPONENT_KIND(Animator);

void Animator::DescribeFields(FieldTable& f) {
    f.Add("controller", &Animator::controller)
        .Add("speed", &Animator::speed)
        .Add("applyRootMotion", &Animator::applyRootMotion)
        .Add("unscaledTime", &Animator::unscaledTime);
}

// A controller set before Awake wins over the field. A failed load is logged and leaves the
// animator without a controller, in which case Advance does nothing.
void Animator::Awake() {
    if (controller.empty() || controller_) return;
    Resources* res = world().resources();
    if (!res) {
        Log::Error("Animator", Str("\"", gameObject()->name(), "\": no content to load \"", controller, "\" from"));
        return;
    }
    try {
        SetController(AnimatorController::Load(*res, controller));
    } catch (const std::exception& e) {
        Log::Error("Animator", Str("\"", gameObject()->name(), "\": ", e.what()));
    }
}

void Animator::OnEnable() {
    if (auto* system = world().GetSystem<AnimationSystem>()) system->Register(this);
}

void Animator::OnDisable() {
    if (auto* system = world().GetSystem<AnimationSystem>()) system->Unregister(this);
}

// Starts from scratch: parameter values, clocks and fades of the old controller are dropped. Null
// just clears, leaving no layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        const AnimatorLayerDef& def = controller_->layers[i];
        LayerState s;
        s.weight = def.weight;
        // Pushed before Enter, which writes to the layer through its index.
        layers_.push_back(s);
        Enter(i, def.FindState(def.defaultState), 0.0f, 0.0f);
    }
}

// Gate for all the setters and getters: a parameter of another type counts as missing. The -1 test
// comes first, so a missing controller is not dereferenced. The "param:" prefix keeps these names
// apart from the states and events in the same warned set.
int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0 || controller_->parameters[static_cast<size_t>(i)].type != type) {
        // Say it once per name: a missing parameter is a content mistake, not a per-frame event.
        if (warned_.insert("param:" + name).second)
            Log::Warning("Animator", Str("\"", gameObject()->name(), "\": no ",
                                         type == AnimatorParameterType::Float     ? "float"
                                         : type == AnimatorParameterType::Int     ? "int"
                                         : type == AnimatorParameterType::Bool    ? "bool"
                                                                                  : "trigger",
                                         " parameter \"", name, "\""));
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& n, float v) {
    if (int i = ParameterIndex(n, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = v;
}
void Animator::SetInteger(const std::string& n, int v) {
    // Parameters share one float array, so whole numbers are exact only up to 16777216 in size.
    if (int i = ParameterIndex(n, AnimatorParameterType::Int); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(v);
}
void Animator::SetBool(const std::string& n, bool v) {
    if (int i = ParameterIndex(n, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)] = v ? 1.0f : 0.0f;
}
// Stays raised until a transition that tests it is taken, ResetTrigger lowers it or the controller
// is replaced.
void Animator::SetTrigger(const std::string& n) {
    if (int i = ParameterIndex(n, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(const std::string& n) {
    if (int i = ParameterIndex(n, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}
float Animator::GetFloat(const std::string& n) const {
    int i = ParameterIndex(n, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
int Animator::GetInteger(const std::string& n) const {
    int i = ParameterIndex(n, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
bool Animator::GetBool(const std::string& n) const {
    int i = ParameterIndex(n, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

// Makes `state` current, keeping the old one as `previous` only when there is a fade. Entering
// during a fade drops the older previous state: the new fade runs from whatever was current. The
// time is given in cycles and stored in seconds, so 0.5 of a 2 second state starts at 1.0.
void Animator::Enter(size_t layer, int state, float normalizedTime, float fade) {
    LayerState& s = layers_[layer];
    const AnimatorStateDef& def = controller_->layers[layer].states[static_cast<size_t>(state)];
    if (fade > 0.0f && s.current >= 0) {
        s.previous = s.current;
        s.previousTime = s.time;
        s.fadeTotal = s.fadeLeft = fade;
    } else {
        s.previous = -1;
        s.fadeTotal = s.fadeLeft = 0.0f;
    }
    s.current = state;
    s.time = static_cast<double>(normalizedTime) * def.length;
    // Events at the entry time itself still fire on the first advance.
    s.lastCycles = normalizedTime - 1e-6;
}

// A negative layer searches them all and the first with the state wins; a layer number past the
// end matches none and ends in the warning. With no fade passed on, a running cross-fade is cut
// off.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        int s = controller_->layers[i].FindState(state);
        if (s < 0) continue;
        Enter(i, s, normalizedTime, 0.0f);
        return;
    }
    if (warned_.insert("state:" + state).second)
        Log::Warning("Animator", Str("\"", gameObject()->name(), "\": no state \"", state, "\" to play"));
}

void Animator::CrossFade(const std::string& state, float seconds, int layer) {
    if (!controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        int s = controller_->layers[i].FindState(state);
        if (s < 0) continue;
        // The target starts at its beginning; with 0 seconds this is the same as a plain jump.
        Enter(i, s, 0.0f, seconds);
        return;
    }
    if (warned_.insert("state:" + state).second)
        Log::Warning("Animator", Str("\"", gameObject()->name(), "\": no state \"", state, "\" to cross-fade to"));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const LayerState& s = layers_[static_cast<size_t>(layer)];
    const AnimatorStateDef& def = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.current)];
    info.name = def.name;
    info.length = def.length;
    info.loop = def.loop;
    double n = s.time / def.length;
    // A looping state reports 2.25 when a quarter into its third cycle; a non-looping one stops at
    // 1.
    info.normalizedTime = static_cast<float>(def.loop ? n : std::min(n, 1.0));
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[static_cast<size_t>(layer)].fadeLeft > 0.0f;
}

float Animator::TransitionWeight(int layer) const {
    if (!IsInTransition(layer)) return 1.0f;
    const LayerState& s = layers_[static_cast<size_t>(layer)];
    // With 0.05 of a 0.2 second fade left the weight is 0.75. The total is above zero here,
    // because the time left is.
    return 1.0f - s.fadeLeft / s.fadeTotal;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layers_.size() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && static_cast<size_t>(layer) < layers_.size())
        layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// All conditions must hold, and an empty list does, which lets a transition depend on its exit
// time alone. Conditions index values_ directly, so its order must stay that of the controller's
// parameters.
bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = values_[static_cast<size_t>(c.parameterIndex)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0.0f; break;
            case ConditionMode::IfNot: ok = v == 0.0f; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only once the whole transition holds, so a trigger is not lost while another condition
// still fails.
void Animator::ConsumeTriggers(const AnimatorTransitionDef& t) {
    for (const AnimatorCondition& c : t.conditions) {
        size_t i = static_cast<size_t>(c.parameterIndex);
        if (controller_->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = 0.0f;
    }
}

// Fires the events in the window after `from` up to and including `to`, in cycles, so adjoining
// windows neither skip nor repeat one. In a looping state a step from 0.9 to 2.1 fires an event at
// 0 twice, at 1.0 and 2.0. A window that stands still or runs backwards fires nothing.
void Animator::FireEvents(size_t layer, double from, double to) {
    const AnimatorStateDef& def = controller_->layers[layer].states[static_cast<size_t>(layers_[layer].current)];
    if (def.events.empty() || to <= from) return;
    const int current = layers_[layer].current;
    // On entry `from` lies just below 0. Without the max the walk would begin at cycle -1, where
    // an event at 1.0 would come out as 0 and fire at the start.
    for (double cycle = std::floor(std::max(from, 0.0)); cycle <= std::floor(to); cycle += 1.0) {
        for (const AnimationEventDef& e : def.events) {
            double at = cycle + e.time;
            if (at <= from || at > to) continue;
            AnimationEvent ev{e.function, e.stringParameter, e.floatParameter, e.intParameter, def.name};
            if (gameObject()->SendMessage(e.function, ev) == 0 && warned_.insert("event:" + e.function).second)
                Log::Warning("Animator", Str("\"", gameObject()->name(), "\": animation event \"", e.function,
                                             "\" of state \"", def.name, "\" has no receiver"));
            // A receiver may have switched states or removed the controller.
            if (!controller_ || layer >= layers_.size() || layers_[layer].current != current) return;
        }
        // Without this, a finished state (`to` = 1) would go on to cycle 1 and fire its event at 0
        // again.
        if (!def.loop) break;
    }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    // The animator's speed scales fades as well as state clocks; a state's own speed, applied
    // further down, affects only its clock.
    dt *= speed;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayerDef& layer = controller_->layers[li];
        LayerState& s = layers_[li];
        // Transitions: "Any" first, then those leaving the current state; the first that holds wins.
        for (const AnimatorTransitionDef& t : layer.transitions) {
            // Transitions are tried in the controller's order and a layer takes at most one per
            // call. Layers share the parameters, so a trigger used up by one layer is already down
            // for the next.
            bool fromAny = t.fromAny;
            const AnimatorStateDef& cur = layer.states[static_cast<size_t>(s.current)];
            if (!fromAny && t.fromState != s.current) continue;
            int to = t.toState;
            // An "Any" transition back into the running state needs explicit leave; otherwise a
            // bool that stays true would restart the state on every frame.
            if (to == s.current && !(fromAny && t.canTransitionToSelf)) continue;
            // Exit time is in cycles and tested before this frame's step: with length 2 and exit
            // time 0.9 the state must already have reached 1.8 seconds. Looping clocks are not
            // wrapped, so once passed it stays passed.
            if (t.hasExitTime && s.time / cur.length < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            Enter(li, to, 0.0f, t.duration);
            break;
        }
        // Looked up after the transitions, so a state entered just now already takes this frame's
        // step.
        const AnimatorStateDef& def = layer.states[static_cast<size_t>(s.current)];
        if (s.fadeLeft > 0.0f) {
            // A new fade loses this frame's time at once: 0.2 seconds with a step of 0.05 leaves
            // 0.15.
            s.fadeLeft = std::max(0.0f, s.fadeLeft - dt);
            s.previousTime += static_cast<double>(dt);
            if (s.fadeLeft == 0.0f) s.previous = -1;
        }
        double step = static_cast<double>(dt) * def.speed;
        s.time += step;
        // Holds a finished state at its end; cycles then stays at 1 and the event window is empty.
        if (!def.loop) s.time = std::min(s.time, static_cast<double>(def.length));
        double cycles = s.time / def.length;
        double from = s.lastCycles;
        // Stored before the events go out: a receiver that plays another state sets its own start
        // here, which a later write would overwrite.
        s.lastCycles = cycles;
        FireEvents(li, from, cycles);
    }
}

}  // namespace rv
