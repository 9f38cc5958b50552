#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A value between a minimum and a maximum (0 and 1 unless set), set by pressing on the slider's rect and
// dragging along it from left to right, or by code. It is hit through a graphic on its node or below it (its
// track, its handle). Its handle node sits at the value's place along the slider's width, and its fill node
// stretches from the left up to it.
class Slider : public Component, public PointerHandler, public DragHandler {
public:
    // Raised with the new value whenever the value changes, but by SetValueWithoutNotify.
    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to the range (NaN reads as the minimum) and, with whole numbers, rounded.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value's place in the range, 0 at the minimum and 1 at the maximum.
    float NormalizedValue() const;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Each of these sets the value again, in the new range or rounding.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    void SetHandleRect(Node* handle);
    void SetFillRect(Node* fill);

    bool TakesPointer() const override;
    void OnPointerClick(Vector2) override {}
    void OnPointerDown(Vector2 position) override;
    void OnDrag(Vector2 position) override;

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    void ShowValue();

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Ref<Node> handle_;
    Ref<Node> fill_;
};

}  // namespace engine
