/*
 * Each frame, mouse and touch input is turned into enter, down, drag, up, click and exit calls on
 * handlers, followed by keyboard and pad navigation of the selected object. Every pointer has a
 * PointerState that carries its hovered, pressed and drag handlers from frame to frame. Pointers
 * run before navigation, so a press that changes the selection already decides where this frame's
 * typing, submit and cancel go. Handlers are held through Ref and checked for being active before
 * they are called.
 */
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <cmath>

#include "platform/input/RawInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

namespace rv {

void EventSystem::DescribeFields(FieldTable& f) {
    f.Add("horizontalAxis", &EventSystem::horizontalAxis)
        .Add("verticalAxis", &EventSystem::verticalAxis)
        .Add("submitButton", &EventSystem::submitButton)
        .Add("cancelButton", &EventSystem::cancelButton)
        .Add("repeatDelay", &EventSystem::repeatDelay)
        .Add("repeatRate", &EventSystem::repeatRate)
        .Add("firstSelected", &EventSystem::firstSelected);
}

namespace {
bool Usable(PointerHandler* h) { return h && h->isActiveAndEnabled(); }

// An object may carry several handlers; the first active and enabled one stands for it, and null
// means that selection events have no receiver.
PointerHandler* HandlerOf(SceneObject* o) {
    if (!o) return nullptr;
    for (PointerHandler* h : o->GetComponents<PointerHandler>())
        if (h->isActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (selected_.get() == object) return;
    PointerHandler* old = HandlerOf(selected_.get());
    // The new selection is stored before either callback runs, so a handler that reads the current
    // selection in OnDeselect already sees the new object. Selecting the same object again returns
    // above and sends nothing.
    selected_ = Ref<SceneObject>(object);
    if (old) old->OnDeselect();
    if (PointerHandler* now = HandlerOf(object)) now->OnSelect();
}

PointerEventData EventSystem::EventFor(const PointerState& s, Vector2 position) const {
    PointerEventData e;
    e.pointerId = s.id;
    e.isTouch = s.touch;
    e.position = position;
    e.delta = position - s.lastPosition;
    e.pressPosition = s.pressPosition;
    return e;
}

// The reference points into pointers_, so it holds only until a pointer is added or removed.
// ProcessTouches therefore drops ended fingers after its loop, not inside it.
EventSystem::PointerState& EventSystem::StateFor(int64_t id, bool touch, Vector2 position) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    PointerState s;
    s.id = id;
    s.touch = touch;
    // Starting at the current position makes a new pointer's first delta zero instead of a jump
    // from the origin.
    s.lastPosition = position;
    pointers_.push_back(s);
    return pointers_.back();
}

void EventSystem::Hover(PointerState& s, PointerHandler* hit, const PointerEventData& e) {
    if (s.hovered.get() == hit) return;
    if (PointerHandler* old = s.hovered.get(); Usable(old)) old->OnPointerExit(e);
    // Stored between exit and enter, so the next call with the same handler returns early and
    // enter is sent once per visit.
    s.hovered = Ref<PointerHandler>(hit);
    if (Usable(hit)) hit->OnPointerEnter(e);
}

void EventSystem::Press(UISystem& ui, PointerState& s, PointerHandler* hit, PointerEventData& e) {
    s.pressPosition = e.position;
    e.pressPosition = e.position;
    s.pressed = Ref<PointerHandler>(hit);
    // The drag target is found once, from the pressed object, and kept until release. Dragging
    // thus stays with that handler even after the pointer has moved off it.
    s.dragTarget = Ref<PointerHandler>(hit ? ui.DragHandlerFor(hit->gameObject()) : nullptr);
    if (Usable(hit)) hit->OnPointerDown(e);
    // Pressing selects what can be selected, and pressing elsewhere lets go of the selection.
    auto* selectable = dynamic_cast<Selectable*>(hit);
    SetSelectedGameObject(selectable && selectable->IsInteractable() ? selectable->gameObject() : nullptr);
}

void EventSystem::Drag(PointerState& s, PointerEventData& e) {
    if (e.delta == Vector2::zero()) return;
    if (PointerHandler* d = s.dragTarget.get(); Usable(d)) d->OnDrag(e);
}

// Ends a press. The press and drag target are cleared before any handler runs, so the state is
// already idle during the callbacks. A click needs the release to land on the handler that was
// pressed, and that handler to be still active after its own OnPointerUp.
void EventSystem::Release(PointerState& s, PointerHandler* hit, PointerEventData& e) {
    PointerHandler* pressed = s.pressed.get();
    s.pressed.reset();
    s.dragTarget.reset();
    if (!Usable(pressed)) return;
    pressed->OnPointerUp(e);
    if (hit == pressed && Usable(pressed)) pressed->OnPointerClick(e);
}

void EventSystem::ProcessMouse(UISystem& ui, const RawInput& raw) {
    if (raw.mouseActsAsFinger() || !raw.mouseSeen()) return;
    Vector2 pos = raw.mousePosition();
    PointerState& s = StateFor(PointerEventData::kMouseId, false, pos);
    PointerEventData e = EventFor(s, pos);
    PointerHandler* hit = ui.HandlerAt(pos);
    Hover(s, hit, e);
    // The travel up to a press is no drag: the pointer got there before the button went down, and at
    // a low frame rate a move and a click often land in one frame.
    if (raw.GetMouseButtonDown(MouseButton::Left)) Press(ui, s, hit, e);
    else if (s.pressed || s.dragTarget) Drag(s, e);
    // The wheel goes to the handler that takes drags for the element under the pointer, which need
    // not be that element itself.
    if (raw.wheel() != 0.0f && hit) {
        e.scroll = raw.wheel();
        if (PointerHandler* target = ui.DragHandlerFor(hit->gameObject())) target->OnScroll(e);
    }
    // The hit is looked up again because the press or drag handlers above may have changed what
    // lies under the pointer.
    if (raw.GetMouseButtonUp(MouseButton::Left)) Release(s, ui.HandlerAt(pos), e);
    s.lastPosition = pos;
}

void EventSystem::ProcessTouches(UISystem& ui, const RawInput& raw) {
    for (const TouchPoint& t : raw.touches()) {
        PointerState& s = StateFor(t.id, true, t.position);
        PointerEventData e = EventFor(s, t.position);
        PointerHandler* hit = ui.HandlerAt(t.position);
        Hover(s, hit, e);
        // A tap that begins and ends within one frame passes through both Press and Release here,
        // so it still gives down, up and click.
        if (t.began) Press(ui, s, hit, e);
        else Drag(s, e);
        s.lastPosition = t.position;
        if (t.ended) {
            Release(s, hit, e);
            // A lifted finger points at nothing any more.
            Hover(s, nullptr, e);
        }
    }
    // Fingers that ended (or vanished) leave no state behind.
    std::erase_if(pointers_, [&](const PointerState& s) {
        if (!s.touch) return false;
        for (const TouchPoint& t : raw.touches())
            if (t.id == s.id && t.down) return false;
        return true;
    });
}

// With a null hit, Release sends pointer-up but can never count as a click, so an interrupted
// press triggers nothing.
void EventSystem::ReleasePointers() {
    for (PointerState& s : pointers_) {
        PointerEventData e = EventFor(s, s.lastPosition);
        Release(s, nullptr, e);
        Hover(s, nullptr, e);
    }
    pointers_.clear();
}

SceneObject* EventSystem::FindSelectable(UISystem& ui, SceneObject* from, MoveDirection direction) {
    // A target set explicitly on the element wins over the geometric search, whatever its
    // position.
    if (auto* own = from ? from->GetComponent<Selectable>() : nullptr)
        if (SceneObject* target = own->ExplicitTarget(direction)) return target;
    RectTransform* fromRect = from ? from->GetComponent<RectTransform>() : nullptr;
    if (!fromRect) return nullptr;
    // Window y grows downwards, so Up is negative here.
    Vector2 dir = direction == MoveDirection::Left    ? Vector2{-1, 0}
                  : direction == MoveDirection::Right ? Vector2{1, 0}
                  : direction == MoveDirection::Up    ? Vector2{0, -1}
                                                      : Vector2{0, 1};
    Vector2 origin = fromRect->WindowCenter();
    SceneObject* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : ui.Selectables()) {
        SceneObject* o = s->gameObject();
        RectTransform* rt = o->GetComponent<RectTransform>();
        if (o == from || !rt || !s->IsInteractable()) continue;
        Vector2 v = rt->WindowCenter() - origin;
        // The score is the distance along the direction divided by the squared distance. Moving
        // right, an element at (100, 0) scores 100 / 10000 = 0.01, while both (200, 0) and (100,
        // 100) score 0.005.
        float along = Vector2::Dot(dir, v);
        // Skips elements behind or exactly beside the origin. It also drops one with the same
        // centre, for which the division below would be by zero.
        if (along <= 0.0f) continue;
        // Favours near elements straight ahead over far ones or those off to the side.
        float score = along / v.sqrMagnitude();
        // The strict comparison lets the earlier element in the list win a tie.
        if (score > bestScore) {
            bestScore = score;
            best = o;
        }
    }
    return best;
}

void EventSystem::Navigate(UISystem& ui, MoveDirection direction) {
    SceneObject* current = selected_.get();
    // Without a live selection the first move only picks a starting element; the direction counts
    // from the next move on.
    if (!current || !current->activeInHierarchy()) {
        SceneObject* first = firstSelected.get();
        if (!first || !first->activeInHierarchy()) {
            first = nullptr;
            for (Selectable* s : ui.Selectables())
                if (s->IsInteractable()) {
                    first = s->gameObject();
                    break;
                }
        }
        SetSelectedGameObject(first);
        return;
    }
    if (SceneObject* next = FindSelectable(ui, current, direction)) SetSelectedGameObject(next);
}

void EventSystem::ProcessNavigation(UISystem& ui, const RawInput& raw, VirtualInput& input, double now) {
    PointerHandler* selected = HandlerOf(selected_.get());
    // Any selected handler that takes text blocks navigation, submit and cancel, even if it is not
    // an InputField.
    if (selected && selected->TakesTextInput()) {
        auto* field = dynamic_cast<InputField*>(selected);
        if (field) {
            field->Type(raw.textThisFrame());
            for (int key : raw.keysPressedThisFrame()) {
                if (key == SDL_SCANCODE_BACKSPACE) field->Backspace();
                if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) field->Submit();
            }
        }
        return;  // typing "w" or Space must not move or press anything
    }
    float h = input.AxisExists(horizontalAxis) ? input.GetAxis(horizontalAxis) : 0.0f;
    float v = input.AxisExists(verticalAxis) ? input.GetAxis(verticalAxis) : 0.0f;
    int dir = -1;
    if (std::max(std::fabs(h), std::fabs(v)) > 0.5f) {
        // The stronger axis wins and a tie goes to the horizontal one. Positive vertical input
        // means Up, the reverse of window y.
        if (std::fabs(h) >= std::fabs(v)) dir = int(h < 0 ? MoveDirection::Left : MoveDirection::Right);
        else dir = int(v > 0 ? MoveDirection::Up : MoveDirection::Down);
    }
    // Letting go, or dropping to 0.5 or below, resets the repeat, so the next push moves at once.
    // With the default timings a direction held from 10.0 s moves then, again at 10.5 s, and about
    // every 0.1 s after that. The small tolerance keeps rounding from delaying a repeat by a
    // frame.
    if (dir < 0) {
        lastDirection_ = -1;
    } else if (dir != lastDirection_) {
        lastDirection_ = dir;
        nextMoveTime_ = now + repeatDelay;
        Navigate(ui, MoveDirection(dir));
    } else if (now + 1e-9 >= nextMoveTime_) {
        nextMoveTime_ = now + repeatRate;
        Navigate(ui, MoveDirection(dir));
    }
    // Read again because Navigate may have moved the selection; submit in the same frame goes to
    // the new element.
    selected = HandlerOf(selected_.get());
    if (input.ButtonExists(submitButton) && input.GetButtonDown(submitButton) && selected) selected->OnSubmit();
    if (input.ButtonExists(cancelButton) && input.GetButtonDown(cancelButton)) {
        // The selection may have changed once more during OnSubmit. The system-wide onCancel below
        // fires even when nothing is selected.
        if (PointerHandler* s = HandlerOf(selected_.get())) s->OnCancel();
        onCancel.Invoke();
    }
}

void EventSystem::Process(UISystem& ui, const RawInput& raw, VirtualInput& input, double realTime) {
    ProcessMouse(ui, raw);
    ProcessTouches(ui, raw);
    ProcessNavigation(ui, raw, input, realTime);
}

RV_COMPONENT_KIND(EventSystem);

}  // namespace rv
