/*
 * Shows the offered texts, tracks the pressed one and hands its index to the caller on OK. Each
 * SetUpDrawer replaces the texts and both actions, while the buttons are wired only once. Their
 * listeners read the members at the time of the press, so they reach the current actions without
 * new wiring.
 */
#include "account/profile/UserNameAndBioDrawerManager.h"

#include "engine/Guard.h"
#include "platform/views/Views.h"

namespace vellora {

void UserNameAndBioDrawerManager::OnEnable() { platform::Views::Current().Show(Category, OverlayView, true); }

void UserNameAndBioDrawerManager::OnDisable() { platform::Views::Current().Hide(Category, OverlayView, true); }

void UserNameAndBioDrawerManager::Close() { platform::Views::Current().Hide(Category, DrawerView); }

void UserNameAndBioDrawerManager::SetUpDrawer(const std::vector<std::string>& data,
                                              std::function<void(int)> doneAction,
                                              std::function<void()> refreshAction) {
    for (const auto& text : commentTexts) {
        if (text) text->SetColor(textDeselectedColor);
    }
    if (buttonSelector) {
        buttonSelector->DeselectAll();
        buttonSelector->OnSelectionChanged = engine::Guard(*this, [this](int id) { OnOptionSelected(id); });
    }
    OnSelected = std::move(doneAction);
    refresh_ = std::move(refreshAction);
    // Stops at the shorter of the two lists, so choices beyond the last label are not shown.
    for (std::size_t i = 0; i < data.size() && i < commentTexts.size(); ++i) {
        if (commentTexts[i]) commentTexts[i]->SetText(data[i]);
    }
    // Without this flag each set-up would add its listeners again, and after two set-ups one OK
    // press would run the done action twice.
    if (wired_) return;
    wired_ = true;
    if (okButton) okButton->onClick.AddListener(engine::Guard(*this, [this] { OnSelectionDone(); }));
    for (const auto& close : {backgroundOverlayButton, backButton}) {
        if (close) close->onClick.AddListener(engine::Guard(*this, [this] { Close(); }));
    }
    if (refreshButton) {
        refreshButton->onClick.AddListener(engine::Guard(*this, [this] {
            if (refresh_) refresh_();
        }));
    }
}

// Recolours every label, so the one chosen before loses its highlight. An id that matches no
// label, such as -1, leaves all of them deselected and is still kept as the current option.
void UserNameAndBioDrawerManager::OnOptionSelected(int id) {
    for (std::size_t i = 0; i < commentTexts.size(); ++i) {
        if (commentTexts[i]) {
            commentTexts[i]->SetColor(static_cast<int>(i) == id ? textSelectedColor : textDeselectedColor);
        }
    }
    currentOption = id;
}

// The done action gets the index and not the text, and it runs before the drawer is hidden.
void UserNameAndBioDrawerManager::OnSelectionDone() {
    if (OnSelected) OnSelected(currentOption);
    Close();
}

}  // namespace vellora
