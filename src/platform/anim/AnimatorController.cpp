/*
 * Turns an animator's JSON text into a checked AnimatorController. Load reads the text and hands
 * it to Parse, which walks the document top down with one Reader per JSON object; a Reader throws
 * ContentError with the file and JSON pointer at the first problem. Order matters: parameters are
 * read before layers, and a layer's states before its transitions, because conditions and
 * transitions are resolved to indices into the lists already built. Each Reader ends with Done,
 * which refuses members that were not asked for. The result is returned as a pointer to const.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/JsonText.h"
#include "platform/core/Str.h"
#include "platform/scene/Resources.h"

namespace rv {

using nlohmann::json;

// Scans linearly and compares names exactly, case included; -1 means no such state. Parse calls it
// on a half-filled layer too, where it sees just the states added so far.
int AnimatorLayerDef::FindState(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Returns the position in `parameters`, which conditions store as parameterIndex, or -1.
// Reordering the list after loading would break those stored indices.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Reads one JSON object member by member, refusing members it was not told about.
class Reader {
public:
    // Keeps a reference to the JSON, so the document must outlive the Reader. Parse holds the
    // whole tree in a local for that reason.
    Reader(const json& j, std::string file, std::string pointer) : j_(j), file_(std::move(file)), at_(std::move(pointer)) {
        if (!j_.is_object()) Fail("", "expected an object");
    }
    // Throws, so callers may go on as if the check had passed. An empty member points at the
    // object itself; otherwise the name is appended, as in /layers/0/states/2 plus /length.
    [[noreturn]] void Fail(const std::string& member, const std::string& what) const {
        throw ContentError(file_, at_ + (member.empty() ? "" : "/" + member), what);
    }
    // Notes the name as known even when the member is absent, and returns null in that case. Done
    // relies on these notes, so a member read by going straight to j_ would be reported as
    // unknown.
    const json* Get(const char* member) {
        seen_.push_back(member);
        auto it = j_.find(member);
        return it == j_.end() ? nullptr : &*it;
    }
    // The fallback counts only for an optional member that is absent. One that is present with the
    // wrong type fails instead of falling back.
    std::string String(const char* member, bool required, std::string fallback = "") {
        const json* v = Get(member);
        if (!v) {
            if (required) Fail(member, "missing");
            return fallback;
        }
        if (!v->is_string()) Fail(member, "expected a string");
        return v->get<std::string>();
    }
    float Number(const char* member, float fallback) {
        const json* v = Get(member);
        if (!v) return fallback;
        if (!v->is_number()) Fail(member, "expected a number");
        return v->get<float>();
    }
    bool Bool(const char* member, bool fallback) {
        const json* v = Get(member);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(member, "expected true or false");
        return v->get<bool>();
    }
    // Hands back a reference, so an absent member needs an array that outlives the call: the
    // static empty one. Callers can then loop without a null check.
    const json& Array(const char* member) {
        static const json empty = json::array();
        const json* v = Get(member);
        if (!v) return empty;
        if (!v->is_array()) Fail(member, "expected an array");
        return *v;
    }
    std::string At(const char* member, size_t index) const { return at_ + "/" + member + "/" + std::to_string(index); }
    const std::string& at() const { return at_; }
    // Call it after the last read of the object, since a member not yet asked for counts as
    // unknown. A misspelt "lenght" is caught here instead of silently leaving the default length.
    // A member called "comment" is allowed in any object.
    void Done() const {
        for (auto& [key, value] : j_.items())
            if (key != "comment" && std::find(seen_.begin(), seen_.end(), key) == seen_.end())
                Fail(key, "unknown member \"" + key + "\"");
    }

private:
    const json& j_;
    std::string file_;
    std::string at_;
    std::vector<std::string> seen_;
};

AnimatorParameterType ParameterType(const std::string& s, Reader& r) {
    static const std::map<std::string, AnimatorParameterType> types{{"float", AnimatorParameterType::Float},
                                                                     {"int", AnimatorParameterType::Int},
                                                                     {"bool", AnimatorParameterType::Bool},
                                                                     {"trigger", AnimatorParameterType::Trigger}};
    auto it = types.find(s);
    if (it == types.end()) r.Fail("type", "unknown parameter type \"" + s + "\" (float, int, bool, trigger)");
    return it->second;
}

ConditionMode Mode(const std::string& s, Reader& r) {
    static const std::map<std::string, ConditionMode> modes{{"if", ConditionMode::If},           {"ifnot", ConditionMode::IfNot},
                                                            {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
                                                            {"equals", ConditionMode::Equals},   {"notequal", ConditionMode::NotEqual}};
    auto it = modes.find(s);
    if (it == modes.end()) r.Fail("mode", "unknown condition mode \"" + s + "\" (if, ifnot, greater, less, equals, notequal)");
    return it->second;
}

}  // namespace

// The path is relative to the Animation folder and has no extension: "units/guard" reads
// Animation/units/guard.json.
std::shared_ptr<const AnimatorController> AnimatorController::Load(Resources& resources, const std::string& path) {
    std::string file = "Animation/" + path + ".json";
    auto text = resources.ReadText(file);
    if (!text) throw ContentError(file, "", "file not found below the content folders");
    auto c = Parse(*text, file);
    // Parse creates the object as non-const, which makes casting the const away valid here. Parse
    // itself leaves `path` empty, as it knows only the file name used in messages.
    const_cast<AnimatorController&>(*c).path = path;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& jsonText, const std::string& file) {
    json j = JsonText::Parse(jsonText, file);
    auto c = std::make_shared<AnimatorController>();
    Reader root(j, file, "");
    const json& params = root.Array("parameters");
    for (size_t i = 0; i < params.size(); ++i) {
        Reader r(params[i], file, root.At("parameters", i));
        AnimatorParameterDef p;
        p.name = r.String("name", true);
        p.type = ParameterType(r.String("type", false, "float"), r);
        // All defaults are kept as floats, so true becomes 1.0. Only a bool parameter takes true
        // or false in the file; a trigger, like float and int, takes a number.
        p.defaultValue = p.type == AnimatorParameterType::Bool ? (r.Bool("default", false) ? 1.0f : 0.0f) : r.Number("default", 0.0f);
        r.Done();
        // Must come before the push_back, or the parameter would find itself and every name would
        // look like a duplicate.
        if (c->FindParameter(p.name) >= 0) r.Fail("name", "parameter \"" + p.name + "\" defined twice");
        c->parameters.push_back(std::move(p));
    }
    const json& layers = root.Array("layers");
    if (layers.empty()) root.Fail("layers", "an animator needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
        Reader lr(layers[li], file, root.At("layers", li));
        AnimatorLayerDef layer;
        layer.name = lr.String("name", false, li == 0 ? "Base" : Str("Layer", li));
        // Layers after the first start at weight 0 unless the file gives one.
        layer.weight = lr.Number("weight", li == 0 ? 1.0f : 0.0f);
        const json& states = lr.Array("states");
        for (size_t si = 0; si < states.size(); ++si) {
            Reader sr(states[si], file, lr.At("states", si));
            AnimatorStateDef s;
            s.name = sr.String("name", true);
            s.length = sr.Number("length", 1.0f);
            // Event times are fractions of this length: in a 2 s state, an event at 0.25 lies 0.5
            // s in at speed 1.
            if (s.length <= 0.0f) sr.Fail("length", "a state lasts longer than 0 s");
            s.loop = sr.Bool("loop", false);
            s.speed = sr.Number("speed", 1.0f);
            const json& events = sr.Array("events");
            for (size_t ei = 0; ei < events.size(); ++ei) {
                Reader er(events[ei], file, sr.At("events", ei));
                AnimationEventDef e;
                e.time = er.Number("time", 0.0f);
                if (e.time < 0.0f || e.time > 1.0f) er.Fail("time", "event times are normalised, 0 to 1");
                e.function = er.String("function", true);
                e.stringParameter = er.String("string", false);
                e.floatParameter = er.Number("float", 0.0f);
                // Read as a float and then cut toward zero, so 2.9 gives 2.
                e.intParameter = static_cast<int>(er.Number("int", 0.0f));
                er.Done();
                s.events.push_back(std::move(e));
            }
            // Stable, so events with equal times keep their order in the file: times 0.5, 0.2, 0.5
            // become 0.2, then the first 0.5, then the second.
            std::stable_sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
            sr.Done();
            if (layer.FindState(s.name) >= 0) sr.Fail("name", "state \"" + s.name + "\" defined twice");
            layer.states.push_back(std::move(s));
        }
        // This check has to precede the next line, which takes front() of the list as the default
        // state.
        if (layer.states.empty()) lr.Fail("states", "a layer needs at least one state");
        layer.defaultState = lr.String("default", false, layer.states.front().name);
        if (layer.FindState(layer.defaultState) < 0) lr.Fail("default", "no state \"" + layer.defaultState + "\"");
        const json& transitions = lr.Array("transitions");
        for (size_t ti = 0; ti < transitions.size(); ++ti) {
            Reader tr(transitions[ti], file, lr.At("transitions", ti));
            AnimatorTransitionDef t;
            // Leaving out "from" means the same as writing "Any".
            t.from = tr.String("from", false, "Any");
            t.to = tr.String("to", true);
            if (t.from != "Any" && layer.FindState(t.from) < 0) tr.Fail("from", "no state \"" + t.from + "\"");
            if (layer.FindState(t.to) < 0) tr.Fail("to", "no state \"" + t.to + "\"");
            t.fromAny = t.from == "Any";
            // -1 goes together with fromAny; otherwise the checks above guarantee valid indices
            // for both ends.
            t.fromState = t.fromAny ? -1 : layer.FindState(t.from);
            t.toState = layer.FindState(t.to);
            t.duration = tr.Number("duration", 0.1f);
            // The presence of the member decides, not its value: writing "exitTime": 1.0 makes the
            // transition wait, while leaving it out gives the same number but no wait.
            t.hasExitTime = tr.Get("exitTime") != nullptr;
            t.exitTime = tr.Number("exitTime", 1.0f);
            t.canTransitionToSelf = tr.Bool("toSelf", false);
            const json& conds = tr.Array("conditions");
            for (size_t ci = 0; ci < conds.size(); ++ci) {
                Reader cr(conds[ci], file, tr.At("conditions", ci));
                AnimatorCondition cond;
                cond.parameter = cr.String("parameter", true);
                int p = c->FindParameter(cond.parameter);
                if (p < 0) cr.Fail("parameter", "no parameter \"" + cond.parameter + "\"");
                cond.parameterIndex = p;
                AnimatorParameterType type = c->parameters[static_cast<size_t>(p)].type;
                bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                // The default mode follows the parameter's type: a condition naming just a trigger
                // means "if", one naming just a float means "greater" than threshold 0.
                cond.mode = Mode(cr.String("mode", false, flag ? "if" : "greater"), cr);
                cond.threshold = cr.Number("threshold", 0.0f);
                cr.Done();
                t.conditions.push_back(std::move(cond));
            }
            // With neither, nothing would hold the transition back.
            if (!t.hasExitTime && t.conditions.empty()) tr.Fail("conditions", "a transition needs conditions or an exit time");
            tr.Done();
            layer.transitions.push_back(std::move(t));
        }
        lr.Done();
        c->layers.push_back(std::move(layer));
    }
    root.Done();
    return c;
}

}  // namespace rv
