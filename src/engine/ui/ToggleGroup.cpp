/*
 * Keeps the list of live toggles and, when one joins switched on or is turned on, turns the others
 * off through SetIsOn.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Join(Toggle& toggle) {
    // Leaving first prevents a second entry and sweeps out dead references.
    Leave(toggle);
    toggles_.emplace_back(&toggle);
    if (toggle.IsOn()) TurnedOn(toggle);
}

void ToggleGroup::Leave(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& member) { return !member || member.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(const Toggle& toggle) {
    auto members = toggles_;  // turning one off may run listeners that change the group
    for (auto& member : members) {
        if (Toggle* other = member.Get(); other && other != &toggle) other->SetIsOn(false);
    }
}

}  // namespace engine
