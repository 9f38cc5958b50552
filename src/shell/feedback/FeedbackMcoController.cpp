/*
 * Keeps a row of option buttons in step with the chosen face. Awake subscribes to the face row,
 * and each event either closes the options, when it carries no face, or looks the face up in the
 * option and title tables and refills the buttons. The player's selection lives in the buttons
 * themselves, and the panel reads it back from them when it submits.
 */
#include "shell/feedback/FeedbackMcoController.h"

#include "engine/Log.h"
#include "shell/feedback/FeedbackEmojiController.h"
#include "shell/widgets/CommonButtonFunctions.h"
#include "shell/widgets/CustomButtonController.h"

namespace vellora {

void FeedbackMcoController::Awake() {
    if (!_feedbackEmojiController) return;
    listening_ = _feedbackEmojiController->m_EnumSelected.Subscribe(
        [this](std::optional<FeedbackEmojiEnum> face) { OnEmojiSelected(face); });
}

void FeedbackMcoController::CloseOptions() {
    for (const auto& button : _emojiOptionsButtonControllerList) {
        if (button) button->DisableButton();
    }
}

std::vector<std::string> FeedbackMcoController::getSelectedOptionsList() const {
    return CommonButtonFunctions::GetSelectedOptionsList(_emojiOptionsButtonControllerList);
}

void FeedbackMcoController::OnEmojiSelected(std::optional<FeedbackEmojiEnum> face) {
    if (!face) {
        CloseOptions();
        return;
    }
    // Stored before the lookups, so it holds the new face even when the buttons keep the former
    // face's options.
    currentFeedbackEmojiEnum = *face;
    const auto options = _emojiOptionsDataDictionary.find(*face);
    if (options == _emojiOptionsDataDictionary.end()) {
        engine::Log::Error("Can't Find Emoji Option Data for " + FeedbackEmojiName(*face));
        return;
    }
    if (_titleText) {
        const auto title = _titleStringDictionary.find(*face);
        _titleText->SetText(title == _titleStringDictionary.end() ? std::string() : title->second);
    }
    const std::size_t count = options->second.size();
    const std::size_t buttons = _emojiOptionsButtonControllerList.size();
    if (count > buttons) {
        engine::Log::Error("Number of options to display " + std::to_string(count) +
                           " are more than the buttons available " + std::to_string(buttons));
        return;
    }
    // Walks all the buttons, not just the options, so nothing of the former face stays: with 3
    // options and 5 buttons, buttons 0 to 2 get texts and 3 and 4 are disabled.
    for (std::size_t i = 0; i < buttons; ++i) {
        const auto& button = _emojiOptionsButtonControllerList[i];
        if (!button) continue;
        if (i < count) {
            button->SetButton(options->second[i].displayText);
        } else {
            button->DisableButton();
        }
    }
}

}  // namespace vellora
