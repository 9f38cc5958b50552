/*
 * Runs the consent dialog's view together with the PrivacyManager that fills it, in a scene
 * holding nothing but a popup canvas. A test asks for the dialog, flips switches in its scrolling
 * body, leaves by a button, and then reads two results: the count of follow-up calls and the JSON
 * text kept in the settings. The same card also serves the alert that follows a changed consent,
 * so the tests tell the two apart by title, toggles and buttons and not by whether the card is
 * shown.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "account/privacy/PrivacyManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/settings/Settings.h"
#include "scenes/common/ConsentDialogBuilder.h"
#include "scenes/common/Look.h"

namespace vellora {
namespace {

const std::string Card = "Popups/ConsentDialog/Card/";
const std::string Toggles = Card + "Body/Content/Toggles/";
// Built from the manager's own toggle ids, since the view names each toggle's node after its id.
const std::string Ads = Toggles + PrivacyManager::AdsToggleId + "/";
const std::string Notifications = Toggles + PrivacyManager::NotifsToggleId + "/";

// The consent dialog's view in the game's look, and the manager that asks through it.
class ConsentDialogBuilderTest : public testsupport::EngineTest {
protected:
    ConsentDialogBuilderTest() {
        // The look and the counter are members, so they are ready before this constructor body
        // runs; the dialog is built with the look already in place.
        engine->Scenes().Register("Consent", [](engine::Scene& scene) {
            engine::Node& popups = scene.CreateRoot("Popups");
            popups.Rect().Stretch();
            popups.AddComponent<engine::Canvas>();
            ConsentDialogBuilder::Build(popups);
        });
        engine->Scenes().LoadScene("Consent");
        Frames(1);
    }

    std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->GetText(); }
    void Tap(const std::string& path) {
        engine::Input::TapNode(At(path));
        Frames(3);
    }
    // Scrolls the dialog's body, top down, until the node there takes a tap, as a player would; then taps it.
    void TapInBody(const std::string& path) {
        // Tries the positions 1.0, 0.9 and so on down to 0.0. The tap test comes before each move,
        // so a node already within reach is tapped without scrolling, and the last position is
        // judged by the assertion after the loop. That assertion leaves only this helper: the
        // calling test is marked failed but runs on.
        auto* scroll = At(Card + "Body").GetComponent<engine::ScrollRect>();
        for (int step = 10; step >= 0 && !engine::Input::TakesTap(At(path)); --step) {
            scroll->SetVerticalNormalizedPosition(static_cast<float>(step) / 10.0f);
            Frames(1);
        }
        ASSERT_TRUE(engine::Input::TakesTap(At(path))) << path;
        Tap(path);
    }
    bool Shown() { return At("Popups/ConsentDialog").ActiveInHierarchy(); }
    void Ask(bool dismissible) {
        // The callback counts how often the manager goes on after the dialog, so a test can tell
        // one follow-up from none or two.
        PrivacyManager::Instance().ShowConsentDialog(dismissible, [this] { ++followUps; });
        Seconds(0.5);
    }
    static std::string Stored() { return platform::Settings::Current().GetString(AppConsent::StorageKey); }

    Look look{std::filesystem::path(VELLORA_SOURCE_DIR) / "data"};
    int followUps = 0;
};

TEST_F(ConsentDialogBuilderTest, ThePlayerReadsFlipsAndSubmitsTheDialog) {
    EXPECT_FALSE(Shown());
    Ask(false);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt(Card + "Title"), "Data Privacy Consent");
    EXPECT_EQ(TextAt(Card + "Body/Content/Texts/Text0"), PrivacyManager::FirstParagraph);
    EXPECT_EQ(TextAt(Ads + "Header/Title"), "Advertising");
    EXPECT_TRUE(At(Ads + "Header/Switch").GetComponent<engine::Toggle>()->IsOn());
    EXPECT_FALSE(At(Card + "CloseButton").ActiveSelf());  // not dismissible
    // Taken before any switch is flipped, to compare with the text after the flip.
    const std::string notificationsText = TextAt(Notifications + "Description");

    TapInBody(Ads + "Header/Switch");
    EXPECT_FALSE(At(Ads + "Header/Switch").GetComponent<engine::Toggle>()->IsOn());
    EXPECT_TRUE(TextAt(Ads + "Description").starts_with("Our ad providers will not collect"));
    TapInBody(Notifications + "Header/Switch");
    EXPECT_EQ(TextAt(Notifications + "Description"), notificationsText);  // it does not follow its switch

    Tap(Card + "Buttons/Submit");
    Seconds(0.5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(followUps, 1);
    // The two flipped switches are stored as 2 and the two left alone as 1.
    EXPECT_EQ(Stored(),
              R"({"advertisingConsent":2,"notificationConsent":2,"analyticConsent":1,"personalizedGameExperienceConsent":1})");
}

TEST_F(ConsentDialogBuilderTest, AReopenedDialogMayBeClosedAndTheUpdateAlertFollowsInTheSameCard) {
    platform::MobileServicesRuntime::Current().Initialize();
    Ask(true);
    TapInBody(Ads + "Header/Switch");
    ASSERT_TRUE(At(Card + "CloseButton").ActiveSelf());
    // Leaving by the close button keeps the flipped switch just as Submit does: advertising is
    // stored as 2 below. Only that one was flipped this time, so notifications stay at 1.
    Tap(Card + "CloseButton");
    Seconds(0.5);
    // The follow-up has already run here, while the alert is still waiting for its OK.
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(Stored(),
              R"({"advertisingConsent":2,"notificationConsent":1,"analyticConsent":1,"personalizedGameExperienceConsent":1})");

    // The dialog's node is active again, or still, but its content is now the alert's: a new
    // title, with the toggle and the close button switched off.
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt(Card + "Title"), "Consent Updated");
    EXPECT_FALSE(At(Toggles + PrivacyManager::AdsToggleId).ActiveSelf());
    EXPECT_FALSE(At(Card + "CloseButton").ActiveSelf());
    Tap(Card + "Buttons/OK");
    Seconds(0.5);
    EXPECT_FALSE(Shown());

    Ask(true);  // opens at the stored choices, the alert's button gone again
    // The switch was on when the dialog first opened; it is off now because the stored 2 is read
    // back.
    EXPECT_FALSE(At(Ads + "Header/Switch").GetComponent<engine::Toggle>()->IsOn());
    EXPECT_TRUE(At(Card + "Buttons/Submit").ActiveSelf());
    // Find has to return null, so the alert's button must be gone from the tree and not just
    // inactive. Submit, in contrast, is checked by its active flag.
    EXPECT_EQ(engine->Scenes().Find(Card + "Buttons/OK"), nullptr);
}

}  // namespace
}  // namespace vellora
