/*
 * Swaps a face picture between two sprites as its button's status changes, first by reading the
 * current status at start and then by listening for changes.
 */
#include "shell/EmojiButtonToggleStyle.h"

#include "engine/Log.h"
#include "shell/CustomButtonController.h"

namespace vellora {

void EmojiButtonToggleStyle::Start() {
    // Without a button there is nothing to follow, and the picture stays as it is.
    if (!ButtonController) return;
    listening_ = ButtonController->StatusChanged.Subscribe([this](ButtonStatus status) { Apply(status); });
    // The button may have taken its starting state before this look listened.
    Apply(ButtonController->Status());
}

void EmojiButtonToggleStyle::OnInstantiated(const engine::CloneMap& map) {
    // A copied option must follow its own button and picture, not those it was copied from.
    ButtonController = map.Remap(ButtonController);
    emojiImage = map.Remap(emojiImage);
}

void EmojiButtonToggleStyle::Apply(ButtonStatus status) {
    const std::string* sprite;
    switch (status) {
        case ButtonStatus::Selected:
            sprite = &activeSprite;
            break;
        case ButtonStatus::NotSelected:
            sprite = &disabledSprite;
            break;
        default:
            engine::Log::Error("EmojiButtonToggleStyle: status out of range: " +
                               std::to_string(static_cast<int>(status)));
            // `sprite` has no value yet here, so this case must not reach the code below.
            return;
    }
    if (emojiImage) emojiImage->SetSprite(*sprite);
}

}  // namespace vellora
