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

// The bug-report form: how often the problem happens (one choice) and two free texts, posted to the
// "bugreport" topic.
class BugReportController : public engine::Component {
public:
    engine::Event<const BugData&> m_BugDataEvent;
    std::vector<engine::Ref<CustomButtonController>> McoButtonControllers;
    engine::Ref<engine::InputField> whatIsTheBugInputField;
    engine::Ref<engine::InputField> howDidItHappenInputField;

    // Announces and posts the form, then shows the home panel with the bottom bar.
    void SubmitFeedback();
    // Empties both texts and resets every option (not selected, shown).
    void ClearAll();
    std::string GetWhatIsTheBugText() const;
    std::string GetHowDidItHappenText() const;
    // The one-choice rule over the frequency options.
    void OnlyOneButtonSelected(const std::string& name, ButtonStatus status);

protected:
    void Start() override;

private:
    std::vector<engine::Subscription> listening_;
};

}  // namespace vellora
