#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a tap flips it. Its graphic (a check mark) shows while it is on. In a group, turning one on
// turns the others off, and the one that is on stays on when tapped unless the group allows none.
class Toggle : public Component, public PointerHandler {
public:
    // Raised with the new state whenever it changes.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    // nullptr: none. A toggle takes part in its group while it is live.
    void SetGroup(ToggleGroup* group);

    bool TakesPointer() const override;
    void OnPointerClick(Vector2 position) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInstantiated(const CloneMap& map) override;

private:
    void ShowState();

    bool isOn_ = false;
    bool interactable_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
