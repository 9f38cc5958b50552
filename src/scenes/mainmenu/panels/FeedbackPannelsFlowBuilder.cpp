/*
 * Lets the reward display on the main menu's screen node open the feedback popup through a
 * callback.
 */
#include "scenes/mainmenu/panels/FeedbackPannelsFlowBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "posting/reward/VLDisplayImage.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/feedback/FeedbackPannelsFlow.h"

namespace vellora {

void FeedbackPannelsFlowBuilder::Connect(engine::Node& services) {
    engine::Node* screen = services.GetScene()->Find(MainMenuSceneBuilder::ScreenName);
    // Without the screen or its display nothing is connected. The flow is looked up only when the
    // popup is asked for.
    if (VLDisplayImage* display = screen ? screen->GetComponent<VLDisplayImage>() : nullptr) {
        display->feedbackPopup = [] { FeedbackPannelsFlow::Instance().FeedbackPopup(); };
    }
}

}  // namespace vellora
