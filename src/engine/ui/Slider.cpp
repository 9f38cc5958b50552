/*
 * Turns presses, drags and code calls into one clamped value and shows it by moving the anchors of
 * the handle and the fill. Every change of value passes through Set, which clamps and rounds,
 * stores, redraws and then raises onValueChanged if asked. The range setters send the current
 * value through it again, so a narrower range can change the value and notify.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: with min 10, max 0 and value 7.5
    // the share is 0.25.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetMinValue(float min) {
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetHandleRect(Node* handle) {
    handle_ = handle;
    ShowValue();
}

void Slider::SetFillRect(Node* fill) {
    fill_ = fill;
    ShowValue();
}

bool Slider::TakesPointer() const {
    return interactable_ && IsLive() && CanvasGroup::AllowsInteraction(GetNode());
}

void Slider::OnPointerDown(Vector2 position) { OnDrag(position); }

void Slider::OnDrag(Vector2 position) {
    Rect track = GetNode().WorldRect();
    if (!(track.width > 0.0f)) return;
    float share = std::clamp((position.x - track.x) / track.width, 0.0f, 1.0f);
    Set(min_ + share * (max_ - min_), true);
}

void Slider::OnInstantiated(const CloneMap& map) {
    handle_ = map.Remap(handle_);
    fill_ = map.Remap(fill_);
}

void Slider::Set(float value, bool notify) {
    const float low = std::min(min_, max_), high = std::max(min_, max_);
    value = std::isnan(value) ? min_ : std::clamp(value, low, high);
    if (wholeNumbers_) {
        value = std::round(value);
        // Rounding can leave a fractional range: in 0.4 to 2.6, 0.4 rounds to 0 and becomes 1, and
        // 2.6 rounds to 3 and becomes 2.
        if (value < low) value = std::ceil(low);
        if (value > high) value = std::floor(high);
    }
    // The same value may still need a new place, since its range may have changed.
    if (value == value_) {
        ShowValue();
        return;
    }
    value_ = value;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::ShowValue() {
    float share = NormalizedValue();
    if (Node* handle = handle_.Get()) {
        handle->Rect().anchorMin.x = share;
        handle->Rect().anchorMax.x = share;
    }
    if (Node* fill = fill_.Get()) {
        fill->Rect().anchorMin.x = 0.0f;
        fill->Rect().anchorMax.x = share;
    }
}

}  // namespace engine
