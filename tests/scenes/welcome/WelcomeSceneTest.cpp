/*
 * Checks what the welcome scene contains right after loading and how its sync view follows
 * progress messages. The first test loads the scene, runs a single frame and looks up views,
 * popups and services by name or type. The second starts the scene briefly, shows the sync view
 * and raises the progress signal itself, so no real sync is needed.
 */
#include <string>

#include <gtest/gtest.h>

#include "WelcomeFixture.h"
#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"
#include "core/content/BundleManager.h"
#include "core/loading/ts_SceneLoader.h"
#include "core/save/PlayerCloudDataManager.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "scenes/welcome/WelcomeSceneBuilder.h"
#include "shell/tutorial/TutorialController.h"
#include "shell/tutorial/TutorialFlowControl.h"

namespace {

class WelcomeSceneTest : public testsupport::WelcomeTest {
protected:
    // Returns a message naming the path when the node or its text is missing, so a wrong path
    // appears in the failed comparison instead of crashing the test.
    std::string TextAt(const std::string& path) {
        engine::Node* node = engine->Scenes().Find(path);
        if (!node || !node->GetComponent<engine::Text>()) return "<no text at " + path + ">";
        return node->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(WelcomeSceneTest, TheGameStartsHereWithEveryViewOnANodeOfItsNameAndTheGateServices) {
    EXPECT_EQ(vellora::SceneRegistry::FirstScene(), vellora::WelcomeSceneBuilder::SceneName);
    engine->Scenes().LoadScene(vellora::SceneRegistry::FirstScene());
    Frames(1);
    // Views are looked up by these exact strings, so the spelling, as in BioSelectonPanel, must
    // match the registered names.
    for (const char* view : {"LoginPanel", "SignUpPanel", "ForgetPasswordPanel", "GenderSelectionPanel",
                             "GenreSelectionPanel", "UsernameSelectionPanel", "BioSelectonPanel",
                             "AnonymousReminderPanel", "CloudDataSyncPanel"}) {
        SCOPED_TRACE(view);
        platform::View* registered = Views().Find(Category, view);
        ASSERT_NE(registered, nullptr);
        // Compares addresses: the view must sit on the very node found at that path.
        EXPECT_EQ(&registered->GetNode(), engine->Scenes().Find(std::string("WelcomeScreen/") + view));
        // One frame is too early for the gate to have shown a view, so all of them must start
        // hidden.
        EXPECT_FALSE(registered->IsVisible());
    }
    EXPECT_NE(Views().Find("Custom", "TutorialPanel"), nullptr);
    EXPECT_NE(Views().Find("Custom", "OnBoardingPanel1"), nullptr);
    EXPECT_TRUE(Views().GetPopup("ForceUpdatePopUp"));
    EXPECT_TRUE(Views().GetPopup("WarningMessagePopUp"));
    EXPECT_NE(vellora::VLSplashScreenManager::Instance(), nullptr);
    EXPECT_NE(vellora::AuthenticationHelper::Instance(), nullptr);
    EXPECT_NE(vellora::BundleManager::Instance(), nullptr);
    EXPECT_NE(vellora::TutorialController::Instance(), nullptr);
    EXPECT_NE(vellora::TutorialFlowControl::Instance(), nullptr);
    EXPECT_NE(engine->FindObjectOfType<vellora::ts_SceneLoader>(), nullptr);
}

TEST_F(WelcomeSceneTest, TheSyncViewShowsEachProgressOfTheSyncWhileItIsShown) {
    Start(0.1);
    const std::string status = "WelcomeScreen/CloudDataSyncPanel/Card/Status";
    EXPECT_EQ(TextAt(status), "Please wait...");
    // The view is shown before the signal is raised, because the behaviour under test is that of a
    // visible view.
    vellora::AuthenticationHelper::ShowSyncPanel();
    Frames(1);
    vellora::PlayerCloudDataManager::OnProgress.Invoke("Downloading Your cloud data...");
    EXPECT_EQ(TextAt(status), "Downloading Your cloud data...");
    // Progress replaces only the status line; the title keeps its own text.
    EXPECT_EQ(TextAt("WelcomeScreen/CloudDataSyncPanel/Card/Title"), "Syncing your data");
}

}  // namespace
