/*
 * Keeps an on/off state, shows it by enabling its graphic, and works with its group to keep one
 * choice. Taps go through SetIsOn, which stores and shows the state, has the group turn the others
 * off, and then raises onValueChanged. A toggle is in its group's list only while live: OnEnable
 * joins and OnDisable leaves.
 */
#include "engine/ui/Toggle.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get(); old && IsLive()) old->Leave(*this);
    group_ = group;
    if (group && IsLive()) group->Join(*this);
}

bool Toggle::TakesPointer() const {
    return interactable_ && IsLive() && CanvasGroup::AllowsInteraction(GetNode());
}

void Toggle::OnPointerClick(Vector2) {
    ToggleGroup* group = group_.Get();
    // Holds back taps only; SetIsOn can still turn the last one off.
    if (isOn_ && group && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) group->Join(*this);
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

void Toggle::OnInstantiated(const CloneMap& map) {
    graphic_ = map.Remap(graphic_);
    group_ = map.Remap(group_);
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowState();
    // The others go off first, so their listeners run before this toggle's own.
    if (on && IsLive()) {
        if (ToggleGroup* group = group_.Get()) group->TurnedOn(*this);
    }
    onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

}  // namespace engine
