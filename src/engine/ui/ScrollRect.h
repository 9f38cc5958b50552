#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/layout/LayoutController.h"
#include "engine/layout/LayoutSource.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollHandler.h"

namespace engine {

// Shows a part of a content node larger than its viewport, moved by dragging and by the mouse wheel, never past
// the content's edges. The content is a child of the viewport, which is the scroll rect's own node unless one is
// set; give the viewport a RectMask to clip the content, and a graphic to catch drags where the content has none.
// A drag that starts on a control inside the content (a button) goes to that control; the wheel still scrolls.
//
// The normalised position runs from 0 to 1: x from the content's left edge in view to its right one, y from its
// bottom edge in view to its top one (1: scrolled to the top). Content that fits shows its top left corner.
//
// For layout it asks for its content's preferred size, so in a group or under a fitter, capped by a
// LayoutElement's max, a box grows with its content up to the max and scrolls beyond it; a change of the content's
// layout rebuilds the scroll rect's layout.
class ScrollRect : public LayoutController,
                   public LayoutSource,
                   public PointerHandler,
                   public DragHandler,
                   public ScrollHandler {
public:
    // Raised with the normalised position whenever the content moves.
    Event<Vector2> onValueChanged;

    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content);
    Node& Viewport() const;
    void SetViewport(Node* viewport);
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetHorizontal(bool scrolls) { horizontal_ = scrolls; }
    void SetVertical(bool scrolls) { vertical_ = scrolls; }
    // Canvas units a notch of the wheel moves the content.
    float ScrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float units) { sensitivity_ = units; }

    Vector2 NormalizedPosition() const;
    // Each component clamped to 0..1.
    void SetNormalizedPosition(Vector2 position);
    void SetVerticalNormalizedPosition(float position);
    void SetHorizontalNormalizedPosition(float position);

    bool TakesPointer() const override;
    void OnPointerClick(Vector2) override {}
    void OnPointerDown(Vector2 position) override;
    void OnDrag(Vector2 position) override;
    void OnScroll(Vector2 delta) override;

    void CalculateLayoutInput(Axis axis) override;
    float PreferredSize(Axis axis) const override;
    void SetLayout(Axis axis) override;
    bool DependsOn(const Node& node) const override { return &node == content_.Get(); }

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    // How far the content is moved from showing its top left corner, and how far it can move, in the viewport's
    // units (x: content moved left; y: content moved up).
    Vector2 Offset() const;
    Vector2 Hidden() const;
    void SetOffset(Vector2 offset);

    Ref<Node> content_;
    Ref<Node> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float sensitivity_ = 40.0f;
    Vector2 pressPointer_;
    Vector2 pressOffset_;
};

}  // namespace engine
