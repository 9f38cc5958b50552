#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "shell/feedback/FeedbackRecords.h"
#include "shell/widgets/ButtonStatus.h"

namespace vellora {

class CustomButtonController;

// The feature-request form: kinds of feature (any number), how important it is (one choice) and a free text,
// posted to the "feature_request" topic.
class FeatureReportController : public engine::Component {
public:
    engine::Event<const FeatureRequestData&> m_BugDataEvent;
    std::vector<engine::Ref<CustomButtonController>> McoButtonControllers;
    std::vector<engine::Ref<CustomButtonController>> EmojiButtonControllers;
    engine::Ref<engine::InputField> howDidItHappenInputField;

    // Announces and posts the form, then shows the home panel with the bottom bar.
    void SubmitFeedback();
    // Empties the text and resets every kind and importance option (not selected, shown).
    void ClearAll();
    // The one-choice rule over the importance options.
    void EmojiButtonSelected(const std::string& name, ButtonStatus status);

protected:
    void Start() override;

private:
    std::vector<engine::Subscription> listening_;
};

}  // namespace vellora
