#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "shell/feedback/FeedbackRecords.h"

namespace vellora {

class FeedbackDescriptionController;
class FeedbackEmojiController;
class FeedbackMcoController;

// The feedback form: a face, the face's options and a free text, posted to the "feedback" topic.
class FeedbackPanelController : public engine::Component {
public:
    engine::Event<const FeedbackPanelData&> m_FeedbackPanelDataEvent;
    engine::Ref<FeedbackEmojiController> _feedbackEmojiController;
    engine::Ref<FeedbackMcoController> _feedbackMcoController;
    engine::Ref<FeedbackDescriptionController> _feedbackDescriptionController;

    // Announces and posts the form, then shows the home panel with the bottom bar.
    void SubmitBug();
    // Back to where the form was opened from.
    void SkipFeedback();
};

}  // namespace vellora
