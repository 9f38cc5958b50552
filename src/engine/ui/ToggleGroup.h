#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Toggle;

// Makes its live toggles a one-choice set: at most one is on.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // A copy starts with no toggles; copied toggles join it as they come alive.
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff_(other.allowSwitchOff_) {}

    // Whether the toggle that is on may be tapped off, leaving none on (off by default).
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(const Toggle& toggle);
    // Turns every other toggle of the group off.
    void TurnedOn(const Toggle& toggle);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
