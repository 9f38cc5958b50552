#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

class VLNavigationSystem;

// The settings screen's feedback, bug-report and feature-request buttons: each reports its click, hides the
// bottom bar and opens its form panel.
class VLSettingsManager : public engine::Component {
public:
    // The main menu's navigation; when unset, the one of the loaded main-menu scene.
    engine::Ref<VLNavigationSystem> navigationSystem;

    void FeedbackButton();
    void BugReport();
    void FeatureRequest();

    // `url` escaped for use in a link: every byte but letters, digits and "-_.~" becomes %XX, except blanks,
    // which become "%20".
    static std::string MyEscapeURL(const std::string& url);

private:
    void OpenForm(int panel);
};

}  // namespace vellora
