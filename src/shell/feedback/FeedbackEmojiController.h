#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/feedback/FeedbackEmojiEnum.h"

namespace vellora {

// How a face of the form's row looks: chosen, not chosen, and its label.
struct FeedbackEmojiSpriteData {
    std::string ActiveEmojiSprite;
    std::string DisabledEmojiSprite;
    std::string ImageText;
};

// Where a face of the row is drawn.
struct FeedbackEmojiImageData {
    engine::Ref<engine::Image> EmojiImage;
    engine::Ref<engine::Text> imageLabel;
};

// The feedback form's row of five faces: one is chosen at a time and announced to the options below it. When
// the form shows after the face popup, it starts on the unhappy face chosen there.
class FeedbackEmojiController : public engine::Component {
public:
    // Raised with every choice; empty for a choice of no face.
    engine::Event<std::optional<FeedbackEmojiEnum>> m_EnumSelected;
    std::map<FeedbackEmojiEnum, FeedbackEmojiSpriteData> _emojiSpriteDictionary;
    std::map<FeedbackEmojiEnum, FeedbackEmojiImageData> _emojiImageDictionary;
    FeedbackEmojiEnum currentEmoji = FeedbackEmojiEnum::HateIt;

    // A face button: chooses face `index`. An index naming no face is logged, keeps the current face, shows
    // every face as not chosen and announces no face.
    void EmojiClicked(int index);
    FeedbackEmojiEnum GetCurrentEmoji() const { return currentEmoji; }

protected:
    void OnEnable() override;

private:
    void ShowChosen(std::optional<FeedbackEmojiEnum> face);
};

}  // namespace vellora
