#pragma once
// Base of the self-contained UI tweens: runs the tween clock every frame and hands the curve's
// value to the kind, which animates one property (alpha, colour, size, position, camera ...).
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "ui/XTweenerTimer.h"

namespace rv {

class UIGraphic;

class XTweener : public Component, public XTweenerTimer {
public:
    using Style = XTweenerStyle;

    bool tweenerVisible = true;
    AnimationCurve animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool resetAndPlayOnEnable = true;

    static void DescribeFields(FieldTable& f);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Resumes where it stands (and switches the tween on).
    void Play();
    void PlayForward();
    void PlayReverse();
    void ResetToBegin();
    void Stop();

    // --- what each kind provides ----------------------------------------------------------------
    // Applies the animated property at curve value t (0 = from, 1 = to; may overshoot).
    virtual void SetValue(float t) = 0;
    // Swaps the from and to values.
    virtual void ChangeValue() = 0;
    // Finds the animated part; false (logged) when the object has none.
    virtual bool ObjectType() { return true; }
    // Puts the animated part at the start or the end value.
    virtual void SetStartValue() { SetValue(animationCurve.Evaluate(0.0f)); }
    virtual void SetEndValue() { SetValue(animationCurve.Evaluate(1.0f)); }
    // Turns a running tween round where it stands.
    virtual void PlayBack();
    // Applies the value at a normalised time through the curve.
    virtual void Sample(float normalizedTime) { SetValue(animationCurve.Evaluate(normalizedTime)); }

protected:
    // Collects components of type T on this object (and below it when asked).
    template <typename T>
    std::vector<T*> FindTargets(bool includeChildren) const;
    // The same into a list kept by the tween (a tween sets its targets every frame it runs).
    template <typename T>
    void FindTargets(bool includeChildren, std::vector<T*>& out) const;
    mutable std::vector<UIGraphic*> graphicScratch_;
};

}  // namespace rv

#include "platform/scene/SceneObject.h"

namespace rv {

template <typename T>
std::vector<T*> XTweener::FindTargets(bool includeChildren) const {
    if (includeChildren) return gameObject()->GetComponentsInChildren<T>(true);
    return gameObject()->GetComponents<T>();
}

template <typename T>
void XTweener::FindTargets(bool includeChildren, std::vector<T*>& out) const {
    if (includeChildren) {
        gameObject()->GetComponentsInChildren(out, true);
        return;
    }
    out.clear();
    gameObject()->AppendComponents(out);
}

}  // namespace rv
