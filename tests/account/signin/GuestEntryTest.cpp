/*
 * Takes the guest route of the welcome screen from the login form to the next view and reads the
 * outcome from the recorded view calls. The fixture builds a reminder panel by hand and gives it
 * to a UserLogin, whose ContinueAsGuest goes to gender selection or to the cloud load, depending
 * on the genderSelectionComplete setting.
 */
#include <gtest/gtest.h>

#include "SignInFixture.h"
#include "account/signin/AnonymousReminderPanelManager.h"
#include "account/signin/UserLogin.h"
#include "platform/settings/Settings.h"

namespace vellora {
namespace {

class GuestEntryTest : public testsupport::SignInTest {
protected:
    GuestEntryTest() {
        engine::Node& root = TestScene().CreateRoot("Entry");
        reminder = &root.AddChild("Reminder").AddComponent<AnonymousReminderPanelManager>();
        reminder->playerData = &playerData;
        reminder->topText = &root.AddChild("Top").AddComponent<engine::Text>();
        reminder->imageObject = &root.AddChild("Picture");
        reminder->loadingObject = &root.AddChild("Spinner");
        reminder->loadingObject->SetActive(false);
        // The order matters: the tests read Continue as buttons[0] and SignUp as buttons[1].
        reminder->buttons = {&Press(root, "Continue"), &Press(root, "SignUp")};
        login = &root.AddChild("Login").AddComponent<UserLogin>();
        login->anonymousReminderPanel = reminder;
    }

    VLPlayerData playerData;
    AnonymousReminderPanelManager* reminder = nullptr;
    UserLogin* login = nullptr;
};

TEST_F(GuestEntryTest, WithoutAGenderTheGuestButtonStartsOnboarding) {
    login->ContinueAsGuest();
    EXPECT_EQ(Shown().back(), WelcomeViews::GenderSelectionPanel);
    EXPECT_TRUE(reminder->buttons[0]->Interactable());
}

TEST_F(GuestEntryTest, WithAGenderTheReminderIsTheLoadingStateOfTheCloudLoad) {
    // Has to be stored before ContinueAsGuest runs, since this setting is the one difference from
    // the test above.
    platform::Settings::Current().SetInt("genderSelectionComplete", 1);
    login->ContinueAsGuest();
    const auto shown = Shown();
    // ASSERT stops the test here when fewer than two views were shown, so the indexed reads below
    // stay in range.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], WelcomeViews::AnonymousReminderPanel);
    EXPECT_EQ(shown[1], WelcomeViews::CloudDataSyncPanel) << "the cloud load has begun";
    EXPECT_EQ(reminder->topText->GetText(), "Logging in as Guest!");
    EXPECT_FALSE(reminder->buttons[0]->Interactable());
    EXPECT_FALSE(reminder->buttons[1]->Interactable());
    EXPECT_FALSE(reminder->imageObject->ActiveSelf());
    EXPECT_TRUE(reminder->loadingObject->ActiveSelf());
}

TEST_F(GuestEntryTest, TheToggleStopsTheReminderAndSignUpSwitchesViews) {
    AnonymousReminderPanelManager::ToggleAnonymousLoginWarning(true);
    // Each read passes the opposite of the expected value as its fallback (0 for 1, then 1 for 0),
    // so a setting that was never written fails the check.
    EXPECT_EQ(platform::Settings::Current().GetInt("showAnonymousWarning", 0), 1);
    AnonymousReminderPanelManager::ToggleAnonymousLoginWarning(false);
    EXPECT_EQ(platform::Settings::Current().GetInt("showAnonymousWarning", 1), 0);
    reminder->Signup();
    EXPECT_EQ(Shown().back(), WelcomeViews::SignUpPanel);
}

}  // namespace
}  // namespace vellora
