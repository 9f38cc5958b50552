/*
 * Switches list items on and off by their distance from the viewport. InitScrollView checks every
 * item and finds the two boundaries of the shown band; UpdateScrollView starts from those
 * boundaries and walks them along the list. ScrollValueChange picks between the two, taking the
 * full pass until one has finished or whenever forceInitUpdate is set. The walks need
 * scrollObjects in order from top to bottom.
 */
#include "engine/ui/VerticalScrollOptimizer.h"

#include <cmath>

namespace engine {

namespace {

float Top(const Rect& rect) { return rect.y + rect.height; }

bool SameTo(float first, float second, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // With one decimal, 0.52 and 0.54 both give 5 and match, while 0.54 and 0.56 give 5 and 6.
    return std::round(first * scale) == std::round(second * scale);
}

}  // namespace

void VerticalScrollOptimizer::AddScrollObject(Node& rectTransform, Node& objectToDisable) {
    scrollObjects.push_back({&objectToDisable, &rectTransform});
}

bool VerticalScrollOptimizer::Check(int i) {
    const ScrollStruct& item = scrollObjects[static_cast<std::size_t>(i)];
    bool shown = true;
    if (item.rectTransform && contentRect && viewpoartRect) {
        const Rect itemRect = item.rectTransform->LocalRect();
        const Rect content = contentRect->LocalRect();
        const Rect viewport = viewpoartRect->LocalRect();
        // Distances down from the content's top: the item's, and the viewport's (how far the list is scrolled).
        const float y = std::fabs(Top(content) - Top(itemRect));
        const float h = itemRect.height;
        const float c = Top(content) - Top(viewport);
        const float v = viewport.height;
        // With the default extras and items 100 high, an item at y 0 is hidden once the list is
        // scrolled more than 500 + 2 * 100 = 700.
        const bool farAbove = std::fabs(topExtraSpace) + y + h * static_cast<float>(topExtraPanel + 1) < c;
        const bool farBelow = y - std::fabs(bottomExtraSpace) - h * static_cast<float>(bottomExtraPanel + 1) > c + v;
        shown = !farAbove && !farBelow;
    }
    if (shown) {
        if (!_firstEnableBool) {
            _firstEnableBool = true;
            _firstEnableInt = i;
        }
    } else if (_firstEnableBool && !_firstDisableAfterLastEnableBool) {
        _firstDisableAfterLastEnableBool = true;
        _firstDisableAfterLastEnableInt = i;
    }
    if (item.itemObject) item.itemObject->SetActive(shown);
    return shown;
}

Routine VerticalScrollOptimizer::InitScrollView() {
    _firstEnableBool = false;
    _firstDisableAfterLastEnableBool = false;
    _length = static_cast<int>(scrollObjects.size());
    co_await EndOfFrame{};
    // The list may have shrunk during the wait; the smaller length keeps the indexes valid.
    _length = std::min(_length, static_cast<int>(scrollObjects.size()));
    for (int i = 0; i < _length; ++i) Check(i);
    // With nothing hidden below the band, the last item stands in as the boundary.
    if (!_firstDisableAfterLastEnableBool) _firstDisableAfterLastEnableInt = _length - 1;
    _init = true;
}

Routine VerticalScrollOptimizer::UpdateScrollView() {
    if (scrollObjects.empty()) co_return;
    _length = static_cast<int>(scrollObjects.size());
    co_await EndOfFrame{};
    _length = std::min(_length, static_cast<int>(scrollObjects.size()));
    if (_length == 0) co_return;
    // Items seen now are not boundaries found afresh: the walks below move the boundaries themselves.
    _firstEnableBool = true;
    _firstDisableAfterLastEnableBool = true;
    int top = std::clamp(_firstEnableInt, 0, _length - 1);
    if (Check(top)) {
        while (top != 0 && Check(top - 1)) --top;
    } else {
        while (top + 1 != _length && !Check(top + 1)) ++top;
        // The loop stops one short of the shown item, so this steps onto it.
        if (top + 1 != _length) ++top;
    }
    _firstEnableInt = top;
    int bottom = std::clamp(_firstDisableAfterLastEnableInt, 0, _length - 1);
    if (Check(bottom)) {
        while (bottom + 1 != _length && Check(bottom + 1)) ++bottom;
        // The boundary is the hidden item after the last shown one; at the end of the list it
        // stays on the last item.
        if (bottom + 1 != _length) ++bottom;
    } else {
        while (bottom != 0 && !Check(bottom - 1)) --bottom;
    }
    _firstDisableAfterLastEnableInt = bottom;
}

void VerticalScrollOptimizer::ScrollValueChange(Vector2 newPosition) {
    if (!ready) return;
    if (SameTo(newPosition.x, _lastPosition.x, scrollPrecision) &&
        SameTo(newPosition.y, _lastPosition.y, scrollPrecision)) {
        return;
    }
    // Stored only when a pass starts, so small movements add up until they count.
    _lastPosition = newPosition;
    StartRoutine(forceInitUpdate || !_init ? InitScrollView() : UpdateScrollView());
}

void VerticalScrollOptimizer::ScrollReset() { StartRoutine(InitScrollView()); }

}  // namespace engine
