/*
 * Numbers the entries of buttonItems, hands each selectable one a callback, and on a press updates
 * the looks of the whole group. Init runs from Start or from each OnEnable, depending on
 * preservePreviouslySelectedOption.
 */
#include "shell/widgets/SingleButtonSelector.h"

#include "engine/Guard.h"
#include "shell/widgets/ISelectable.h"

namespace vellora {

namespace {

// Gives null for an empty entry or a component that is not an ISelectable; callers skip those, yet
// the entry still uses up its number.
ISelectable* Selectable(const engine::Ref<engine::Component>& item) { return dynamic_cast<ISelectable*>(item.Get()); }

}  // namespace

void SingleButtonSelector::OnEnable() {
    if (!preservePreviouslySelectedOption) Init();
}

void SingleButtonSelector::Start() {
    if (preservePreviouslySelectedOption) Init();
}

void SingleButtonSelector::OnInstantiated(const engine::CloneMap& map) {
    for (auto& item : buttonItems) item = map.Remap(item);
}

void SingleButtonSelector::Init() {
    InitButtons();
    // Must come after InitButtons, because Initialize may itself give a button the chosen look, as
    // SingleButtonManager does for number 0.
    if (deSelectAllOnStart) DeselectAll();
}

void SingleButtonSelector::InitButtons() {
    for (std::size_t i = 0; i < buttonItems.size(); ++i) {
        if (auto* button = Selectable(buttonItems[i])) {
            const int id = static_cast<int>(i);
            button->Initialize(id, engine::Guard(*this, [this, id](int) { OnButtonClicked(id); }));
        }
    }
}

void SingleButtonSelector::OnButtonClicked(int id) {
    // The handler runs before the looks change, so it still sees the previous choice on screen.
    if (OnSelectionChanged) OnSelectionChanged(id);
    for (std::size_t i = 0; i < buttonItems.size(); ++i) {
        auto* button = Selectable(buttonItems[i]);
        if (!button) continue;
        if (static_cast<int>(i) == id) {
            button->OnSelect();
        } else {
            button->OnDeselect();
        }
    }
}

void SingleButtonSelector::DeselectAll() {
    for (auto& item : buttonItems) {
        if (auto* button = Selectable(item)) button->OnDeselect();
    }
}

}  // namespace vellora
