/*
 * Chooses the face sprite from the selected state, and passes the image reference through the
 * clone map after the base class.
 */
#include "shell/widgets/EmojiButtonToggleStyle.h"

namespace vellora {

void EmojiButtonToggleStyle::OnInstantiated(const engine::CloneMap& map) {
    ButtonToggleStyle::OnInstantiated(map);
    emojiImage = map.Remap(emojiImage);
}

void EmojiButtonToggleStyle::Show(bool selected) {
    if (emojiImage) emojiImage->SetSprite(selected ? activeSprite : disabledSprite);
}

}  // namespace vellora
