/*
 * Scrolls by shifting the content away from the position it had at first. OnDrag and OnScroll only
 * change contentOffset, without limits; the next ApplyOffset clamps it and moves the content.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace rv {

void ScrollView::DescribeFields(FieldTable& f) {
    f.Add("content", &ScrollView::content)
        .Add("horizontal", &ScrollView::horizontal)
        .Add("vertical", &ScrollView::vertical)
        .Add("contentOffset", &ScrollView::contentOffset)
        .Add("scrollSensitivity", &ScrollView::scrollSensitivity);
}

void ScrollView::ApplyOffset(const RectTransform& view) {
    SceneObject* c = content.get();
    RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    if (!haveBase_) {
        // Taken once, before the first shift; reading it again later would count the offset twice.
        basePosition_ = rt->anchoredPosition;
        haveBase_ = true;
    }
    // The content's size is that of its last layout (one pass behind when it just changed).
    Vector2 room{std::max(0.0f, rt->rect().width - view.rect().width), std::max(0.0f, rt->rect().height - view.rect().height)};
    // Content 500 high in a view of 300 can scroll by 200; content smaller than the view has no
    // room and stays at its start.
    contentOffset.x = horizontal ? Mathf::Clamp(contentOffset.x, 0.0f, room.x) : 0.0f;
    contentOffset.y = vertical ? Mathf::Clamp(contentOffset.y, 0.0f, room.y) : 0.0f;
    rt->anchoredPosition = basePosition_ - contentOffset;
    // The lower bound keeps OnDrag from dividing by zero when the view is scaled to nothing.
    dragScale_ = std::max(view.windowScale(), 1e-4f);
}

void ScrollView::OnDrag(const PointerEventData& e) { contentOffset -= e.delta / dragScale_; }

void ScrollView::OnScroll(const PointerEventData& e) { contentOffset.y -= e.scroll * scrollSensitivity; }

RV_COMPONENT_KIND(ScrollView);

}  // namespace rv
