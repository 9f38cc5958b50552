/*
 * Turns a button index into a face, redraws the row and raises the choice. A click and the
 * preselection made on enabling share one path, EmojiClicked, so listeners hear of both, after the
 * redraw.
 */
#include "shell/feedback/FeedbackEmojiController.h"

#include "engine/Log.h"
#include "shell/feedback/FeedbackPannelsFlow.h"

namespace vellora {

void FeedbackEmojiController::OnEnable() {
    // A negative number means no preselection: the row and the current face stay as they were.
    if (FeedbackPannelsFlow::EmojiSelected >= 0) EmojiClicked(FeedbackPannelsFlow::EmojiSelected);
}

void FeedbackEmojiController::EmojiClicked(int index) {
    const std::optional<FeedbackEmojiEnum> face = FeedbackEmojiAt(index);
    if (face) {
        currentEmoji = *face;
    } else {
        engine::Log::Error("FeedbackEmoji is Null");
    }
    ShowChosen(face);
    m_EnumSelected.Invoke(face);
}

void FeedbackEmojiController::ShowChosen(std::optional<FeedbackEmojiEnum> chosen) {
    for (FeedbackEmojiEnum face : FeedbackEmojis) {
        const auto sprites = _emojiSpriteDictionary.find(face);
        const auto image = _emojiImageDictionary.find(face);
        if (sprites == _emojiSpriteDictionary.end() || image == _emojiImageDictionary.end()) continue;
        const FeedbackEmojiSpriteData& look = sprites->second;
        if (image->second.EmojiImage) {
            // Index 3 gives LikeIt the active sprite and the others the disabled one; an empty
            // optional equals no face.
            image->second.EmojiImage->SetSprite(chosen == face ? look.ActiveEmojiSprite : look.DisabledEmojiSprite);
        }
        if (image->second.imageLabel) image->second.imageLabel->SetText(look.ImageText);
    }
}

}  // namespace vellora
