#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "shell/feedback/FeedbackEmojiEnum.h"

namespace vellora {

class CustomButtonController;
class FeedbackEmojiController;

struct FeedbackMultipleChoiceOptions {
    std::string displayText;
};

// The feedback form's options, which depend on the face chosen: each face has a title and its own list of
// options, shown on the option buttons. It listens to the faces from waking, so it wakes before the face row,
// which chooses a face as the form shows.
class FeedbackMcoController : public engine::Component {
public:
    engine::Ref<FeedbackEmojiController> _feedbackEmojiController;
    engine::Ref<engine::Text> _titleText;
    std::map<FeedbackEmojiEnum, std::string> _titleStringDictionary;
    std::map<FeedbackEmojiEnum, std::vector<FeedbackMultipleChoiceOptions>> _emojiOptionsDataDictionary;
    std::vector<engine::Ref<CustomButtonController>> _emojiOptionsButtonControllerList;
    FeedbackEmojiEnum currentFeedbackEmojiEnum = FeedbackEmojiEnum::HateIt;

    // Every option button not selected and hidden.
    void CloseOptions();
    // The texts of the selected option buttons, in button order.
    std::vector<std::string> getSelectedOptionsList() const;

protected:
    void Awake() override;

private:
    // Fills the buttons with the face's options; a face without options, or with more than there are buttons,
    // is logged and leaves the buttons as they are.
    void OnEmojiSelected(std::optional<FeedbackEmojiEnum> face);

    engine::Subscription listening_;
};

}  // namespace vellora
