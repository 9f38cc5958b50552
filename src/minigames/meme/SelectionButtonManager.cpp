/*
 * Draws one option and keeps its chosen look in step with the others. A tap does not change the
 * look directly: it raises the shared event with the option's position and picture, and each
 * subscribed option then compares that position with its own. Setting an option up marks the first
 * choice without raising the event, so listeners are not told of it.
 */
#include "minigames/meme/SelectionButtonManager.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeOverlay.h"

namespace vellora {

void SelectionButtonManager::SetSelectionPanelButton(Picture sprite, int position, int firstSelected) {
    buttonID = position;
    picture_ = std::move(sprite);
    if (buttonImage) buttonImage->SetArtFile(picture_ ? picture_->file : std::string());
    if (button) {
        // A repeated set-up would otherwise stack listeners, and one tap would raise the selection
        // several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Guard(*this, [this] { SelectOption(); }));
    }
    ShowSelected(position == firstSelected);
}

void SelectionButtonManager::SelectOption() { onOptionSelected.Invoke(buttonID, picture_); }

void SelectionButtonManager::OnSelection(int position, const Picture&) { ShowSelected(position == buttonID); }

void SelectionButtonManager::HideTexts() {
    for (const TextsData& slot : ButtonTextdata) {
        if (slot.ButtonText) slot.ButtonText->GetNode().SetActive(false);
    }
}

bool SelectionButtonManager::ShowText(std::size_t slot, const MemeCatalogue::TextOverlay& overlay) {
    // A slot past the end or without a text is refused before anything is changed: with two slots,
    // slot 2 returns false.
    if (slot >= ButtonTextdata.size() || !ButtonTextdata[slot].ButtonText) return false;
    TextsData& data = ButtonTextdata[slot];
    MemeOverlay::Show(*data.ButtonText, overlay.MemeText, overlay.TextColor, overlay.Anchor_MinPos, overlay.Anchor_MaxPos);
    data.ButtonClr = overlay.TextColor;
    data.MinPos = overlay.Anchor_MinPos;
    data.MaxPos = overlay.Anchor_MaxPos;
    return true;
}

void SelectionButtonManager::OnEnable() {
    selection_ = onOptionSelected.Subscribe(engine::Guard(*this, [this](int position, Picture sprite) { OnSelection(position, sprite); }));
}

void SelectionButtonManager::OnDisable() { selection_ = {}; }

void SelectionButtonManager::ShowSelected(bool selected) {
    if (selectionIndicator) selectionIndicator->SetActive(selected);
    if (selectionGrad) selectionGrad->SetEnabled(selected);
}

}  // namespace vellora
