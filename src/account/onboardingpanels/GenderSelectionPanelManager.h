#pragma once
#include <string>

#include "account/gate/VLSplashScreenManager.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace vellora {

// The gender view of onboarding ("GenderSelectionPanel"): two buttons choose, a preview shows the choice, and
// confirming hands it to the start-up gate two seconds later (each press its own wait; the gate takes only the
// first). From its second showing on, the skip-tutorial button is there for guests only.
class GenderSelectionPanelManager : public engine::Component {
public:
    static constexpr float HandOverSeconds = 2.0f;

    engine::Ref<VLSplashScreenManager> splashScreenManager;
    std::string femaleIcon;
    std::string maleIcon;
    engine::Ref<engine::Image> SelectedGenderImage;
    engine::Ref<engine::Node> skipTutorialButton;
    int currentSelectedGender = 0;
    bool _firstTime = true;

    // 0 male, 1 female.
    void GenderChanged(int gID);
    void OnGenderSelected();
    void ShowLoginPanel();

protected:
    void OnEnable() override;

private:
    engine::Routine HandOver(int gender);
};

}  // namespace vellora
