/*
 * Shows toasts through MessagePopupManager, moves engine time on with Frames or Seconds, and reads
 * back the widgets, the visibility of the view and the recorded view calls. The recording Views
 * service tells an instant hide from an animated one, which is how the tests separate a toast that
 * was replaced from one that timed out or was hidden by hand.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RecordingViews.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {
namespace {

constexpr const char* Category = "WelcomeScreen";
constexpr const char* Toast = "MessagePopup Panel";

// The toast view, hidden, with the manager on it wired to its head line, body and icon.
class MessagePopupManagerTest : public testsupport::EngineTest {
protected:
    MessagePopupManagerTest() {
        auto& panel = TestScene().CreateRoot("Canvas").AddChild(Toast);
        // Inactive from the start, so a later true from Visible() comes from ShowPopup and not
        // from this setup.
        panel.SetActive(false);
        header = &panel.AddChild("Header").AddComponent<engine::Text>();
        body = &panel.AddChild("Body").AddComponent<engine::Text>();
        icon = &panel.AddChild("Icon").AddComponent<engine::Image>();
        views->Register(Category, Toast, panel);
        toast = &panel.AddComponent<MessagePopupManager>();
        toast->popupHeader = header;
        toast->popupBody = body;
        toast->popupImage = icon;
        toast->successSprite = "icons/success.png";
        toast->warningSprite = "icons/warning.png";
        toast->errorSprite = "icons/error.png";
    }

    bool Visible() const { return views->IsVisible(Category, Toast); }
    // Animated hides asked of the toast view so far.
    int AnimatedHides() const {
        int count = 0;
        for (const auto& call : views->Calls()) {
            // The condition adds 0 or 1. Instant hides are left out, so replacing a running toast
            // does not raise the count.
            count += call.name == Toast && call.kind == platform::ViewEventKind::Hide && !call.instant;
        }
        return count;
    }

    // Initialised before the constructor body runs, so the service is in place when the body
    // registers the view.
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(testsupport::RecordingViews());
    engine::Text* header = nullptr;
    engine::Text* body = nullptr;
    engine::Image* icon = nullptr;
    MessagePopupManager* toast = nullptr;
};

TEST_F(MessagePopupManagerTest, EachKindGivesItsColourAndIcon) {
    struct Case {
        MessagePopupType type;
        engine::Color color;
        const char* sprite;
    };
    const Case cases[] = {
        {MessagePopupType::Success, {66 / 255.0f, 180 / 255.0f, 77 / 255.0f, 1.0f}, "icons/success.png"},
        {MessagePopupType::Warning, {1.0f, 107 / 255.0f, 0.0f, 1.0f}, "icons/warning.png"},
        {MessagePopupType::Error, {238 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1.0f}, "icons/error.png"},
    };
    for (const Case& c : cases) {
        // The checks below run before any frame passes, so ShowPopup must fill the widgets at
        // once. The toasts come one frame apart with three seconds each, so the second and third
        // replace one that is still up.
        toast->ShowPopup(c.type, "Head", "Body text", 3.0f);
        EXPECT_EQ(header->GetText(), "Head");
        EXPECT_EQ(body->GetText(), "Body text");
        EXPECT_EQ(header->GetColor(), c.color) << static_cast<int>(c.type);
        EXPECT_EQ(icon->Sprite(), c.sprite);
        EXPECT_TRUE(Visible());
        EXPECT_TRUE(toast->_active);
        Frames(1);
    }
}

TEST_F(MessagePopupManagerTest, ATimedToastHidesItselfAnimated) {
    toast->ShowPopup(MessagePopupType::Error, "Error!", "Something went wrong", 3.0f);
    // The two waits bracket the three-second limit: no hide at 2.9 s, exactly one by 3.1 s.
    Seconds(2.9);
    EXPECT_EQ(AnimatedHides(), 0);
    Seconds(0.2);
    EXPECT_EQ(AnimatedHides(), 1);
    EXPECT_FALSE(toast->_active);
    Seconds(0.3);
    EXPECT_FALSE(Visible());
}

TEST_F(MessagePopupManagerTest, ASecondToastReplacesTheFirstAtOnceAndKeepsItsWholeTime) {
    toast->ShowPopup(MessagePopupType::Success, "First", "", 5.0f);
    Seconds(1.0);
    toast->ShowPopup(MessagePopupType::Warning, "Second", "", 5.0f);
    const auto& replace = views->Calls()[views->Calls().size() - 2];
    EXPECT_EQ(replace.kind, platform::ViewEventKind::Hide);
    EXPECT_TRUE(replace.instant) << "the first goes without its exit animation";
    EXPECT_EQ(header->GetText(), "Second");

    // Now 5.5 s after the first toast and 4.5 s into the second. The next wait brings the second
    // to 5.1 s, just past its own limit.
    Seconds(4.5);  // past the first toast's five seconds
    EXPECT_TRUE(Visible());
    EXPECT_EQ(AnimatedHides(), 0) << "the first toast's timer never hides the second";
    Seconds(0.6);
    EXPECT_EQ(AnimatedHides(), 1);
}

TEST_F(MessagePopupManagerTest, HidingStopsTheTimerSoALaterToastKeepsItsOwnTime) {
    toast->ShowPopup(MessagePopupType::Success, "First", "", 2.0f);
    Seconds(0.5);
    toast->HidePopup();
    EXPECT_FALSE(toast->_active);
    Seconds(0.5);
    EXPECT_FALSE(Visible());

    toast->ShowPopup(MessagePopupType::Success, "Later", "", 10.0f);
    // The first toast's timer would have run out one second into this wait. The single animated
    // hide counted below is the one from HidePopup.
    Seconds(3.0);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(AnimatedHides(), 1);
}

}  // namespace
}  // namespace vellora
