#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/layout/Axis.h"

namespace engine {

// A component that sets rects when layout is rebuilt: its node's own (a fitter) or its children's (a group).
// The rebuild calls SetLayout parents first, widths before heights; on one node the controllers of its own rect
// run before the others. Enabling or disabling a controller marks its layout for rebuilding, and so does a
// change of its node's size between rebuilds (an animation, a parent's new size).
class LayoutController : public Component {
public:
    virtual void SetLayout(Axis axis) = 0;
    // Whether it sets its own node's rect.
    virtual bool ControlsSelf() const { return false; }
    // Whether the size of `node` feeds this controller's layout (a group's child, a scroll rect's content), so that
    // a change of it rebuilds this layout too.
    virtual bool DependsOn(const Node& node) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Marks the layout this controller takes part in for rebuilding.
    void SetDirty();

private:
    friend class LayoutRebuilder;
    Vector2 laidOutSize_{-1.0f, -1.0f};  // its node's size when it last laid out
};

}  // namespace engine
