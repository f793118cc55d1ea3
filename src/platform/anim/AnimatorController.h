#pragma once
// The state machine an Animator runs: parameters, layers of named states with lengths, looping
// and timed events, and transitions on parameter conditions. Loaded from content/Animation/<name>.json.
#include <memory>
#include <string>
#include <vector>

namespace rv {

class Resources;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

struct AnimationEventDef {
    float time = 0.0f;  // normalised time within the state, 0 to 1
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEventDef> events;  // sorted by time
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    int parameterIndex = -1;  // of `parameter` in the controller, found once at load
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionDef {
    std::string from;  // a state name, or "Any" for any state
    std::string to;
    // The states by index, found once at load: the animator checks transitions every frame.
    bool fromAny = true;
    int fromState = -1;
    int toState = -1;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.1f;        // cross-fade seconds
    bool hasExitTime = false;     // waits for `exitTime` of the source state
    float exitTime = 1.0f;        // normalised
    bool canTransitionToSelf = false;  // "Any" transitions only
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1.0f;
    std::string defaultState;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    int FindState(const std::string& state) const;
};

class AnimatorController {
public:
    std::string path;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;

    // Throws ContentError naming the file and JSON pointer.
    static std::shared_ptr<const AnimatorController> Load(Resources& resources, const std::string& path);
    static std::shared_ptr<const AnimatorController> Parse(const std::string& jsonText, const std::string& file);
    int FindParameter(const std::string& name) const;
};

}  // namespace rv
