/*
 * Moves a content node inside a viewport by changing its anchored position. Dragging, the wheel,
 * the normalised setters and the layout pass all end in SetOffset, which limits the move to the
 * hidden part and raises the event. The offset is not stored but read from the two rects each
 * time, so it follows changes made elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/layout/LayoutRebuilder.h"
#include "engine/layout/LayoutUtility.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void ScrollRect::SetContent(Node* content) {
    content_ = content;
    SetDirty();
}

Node& ScrollRect::Viewport() const { return viewport_ ? *viewport_.Get() : GetNode(); }

void ScrollRect::SetViewport(Node* viewport) {
    viewport_ = viewport;
    SetDirty();
}

Vector2 ScrollRect::Hidden() const {
    Node* content = content_.Get();
    if (!content) return {};
    Rect view = Viewport().LocalRect(), shown = content->LocalRect();
    return {std::max(0.0f, shown.width - view.width), std::max(0.0f, shown.height - view.height)};
}

Vector2 ScrollRect::Offset() const {
    Node* content = content_.Get();
    if (!content) return {};
    Rect view = Viewport().LocalRect(), shown = content->LocalRect();
    // y is measured between the top edges, with y growing upwards: a view from 0 to 100 over
    // content from -150 to 150 gives 50.
    return {view.x - shown.x, (shown.y + shown.height) - (view.y + view.height)};
}

void ScrollRect::SetOffset(Vector2 offset) {
    Node* content = content_.Get();
    if (!content) return;
    const Vector2 hidden = Hidden(), now = Offset();
    // An axis that is switched off keeps its present offset, whatever is asked for.
    const Vector2 want{horizontal_ ? std::clamp(offset.x, 0.0f, hidden.x) : now.x,
                       vertical_ ? std::clamp(offset.y, 0.0f, hidden.y) : now.y};
    if (want == now) return;
    Vector2& position = content->Rect().anchoredPosition;
    // The signs differ because a larger offset means content further left in x but further up in
    // y.
    position.x -= want.x - now.x;
    position.y += want.y - now.y;
    onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Vector2 hidden = Hidden(), offset = Offset();
    // With 200 hidden and an offset of 50, y is 0.75. The test also avoids dividing by zero when
    // the content fits.
    return {hidden.x > 0.0f ? offset.x / hidden.x : 0.0f, hidden.y > 0.0f ? 1.0f - offset.y / hidden.y : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const Vector2 hidden = Hidden();
    SetOffset({std::clamp(position.x, 0.0f, 1.0f) * hidden.x, (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * hidden.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition({position, NormalizedPosition().y});
}

bool ScrollRect::TakesPointer() const {
    return IsLive() && content_ && CanvasGroup::AllowsInteraction(GetNode());
}

void ScrollRect::OnPointerDown(Vector2 position) {
    // Drags are measured from the press, not from the last move, so the clamping at an edge does
    // not add up to a drift.
    pressPointer_ = position;
    pressOffset_ = Offset();
}

void ScrollRect::OnDrag(Vector2 position) {
    // The pointer moves in screen units; the content in the viewport's.
    const Vector2 scale = Viewport().WorldScale();
    // Written so that a NaN scale is refused along with zero and negative ones, before the
    // division.
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return;
    const Vector2 moved{(position.x - pressPointer_.x) / scale.x, (position.y - pressPointer_.y) / scale.y};
    SetOffset({pressOffset_.x - moved.x, pressOffset_.y + moved.y});
}

void ScrollRect::OnScroll(Vector2 delta) {
    if (!TakesPointer()) return;
    const Vector2 offset = Offset();
    SetOffset({offset.x + delta.x * sensitivity_, offset.y - delta.y * sensitivity_});
}

void ScrollRect::CalculateLayoutInput(Axis) {
    // The content's size, laid out at the viewport's present width.
    if (Node* content = content_.Get()) LayoutRebuilder::ForceRebuild(*content);
}

float ScrollRect::PreferredSize(Axis axis) const {
    Node* content = content_.Get();
    return content ? LayoutUtility::Sizes(*content, axis).preferred : -1.0f;
}

// If the hidden height shrinks from 200 to 50, an offset of 120 is pulled back to 50; one still in
// range moves nothing.
void ScrollRect::SetLayout(Axis axis) {
    // Keeps the content in bounds when the layout changed its size or the viewport's.
    if (axis == Axis::Vertical) SetOffset(Offset());
}

void ScrollRect::OnInstantiated(const CloneMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
}

}  // namespace engine
