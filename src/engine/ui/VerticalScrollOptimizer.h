#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

// Keeps a long vertical scroll list cheap: of every registered item it switches the heavy part off while the
// item lies far outside the viewport, and on again as it comes near, so that only a band around the visible
// window is drawn. The owner registers the items top first, sets `ready`, and calls ScrollReset each time the
// list opens; the scroll view's position changes go to ScrollValueChange. Every pass runs at the end of a frame,
// after layout.
class VerticalScrollOptimizer : public Component {
public:
    struct ScrollStruct {
        Ref<Node> itemObject;     // shown or hidden
        Ref<Node> rectTransform;  // the item's rectangle
    };

    std::vector<ScrollStruct> scrollObjects;
    Ref<Node> viewpoartRect;
    Ref<Node> contentRect;
    // Decimals to which scroll positions are compared.
    int scrollPrecision = 1;
    float topExtraSpace = 500.0f;
    int topExtraPanel = 1;
    float bottomExtraSpace = 500.0f;
    int bottomExtraPanel = 1;
    bool ready = false;
    // Every scroll runs the full pass.
    bool forceInitUpdate = false;

    void AddScrollObject(Node& rectTransform, Node& objectToDisable);
    void ScrollValueChange(Vector2 newPosition);
    void ScrollReset();

    // The boundaries: the first shown item, and the first hidden one after the shown band (-1 before a pass).
    int FirstShown() const { return _firstEnableInt; }
    int FirstHiddenAfterShown() const { return _firstDisableAfterLastEnableInt; }

private:
    // Shows or hides item i by where it lies, moving the boundaries found in a full pass; true when shown.
    bool Check(int i);
    Routine InitScrollView();
    Routine UpdateScrollView();

    int _length = 0;
    Vector2 _lastPosition{};
    int _firstEnableInt = -1;
    int _firstDisableAfterLastEnableInt = -1;
    bool _init = false;
    bool _firstEnableBool = false;
    bool _firstDisableAfterLastEnableBool = false;
};

}  // namespace engine
