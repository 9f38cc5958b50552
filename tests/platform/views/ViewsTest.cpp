/*
 * Checks the registry that shows and hides named views: the animation and its events, instant
 * changes, recording, taps during a hide, and what happens when a scene unloads. Views are found
 * by category and name together and wrap a node made by the test. Show and Hide start a change,
 * and frames of a fixed length then carry it forward, so the tests count frames to know the exact
 * visibility. An unknown name is logged and otherwise ignored. The last test runs without the
 * engine fixture and looks at the registry used before one is installed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/views/View.h"
#include "platform/views/Views.h"

namespace {

using platform::ViewEventKind;

// Frames of 1/16 s: a whole show or hide of the default 0.25 s takes four of them exactly.
constexpr float Tick = 1.0f / 16.0f;

// Uses a plain registry with recording off; a test that reads Calls() after its own steps has to
// turn recording on first.
class ViewsTest : public testsupport::EngineTest {
protected:
    // The active state has to be set before the node is registered, because Register takes it as
    // the view's starting state: active means shown.
    engine::Node& Panel(const char* name, bool active) {
        auto& node = TestScene().CreateRoot(name);
        node.SetActive(active);
        return node;
    }
    // The node must have a CanvasGroup; the tests read it after registering the view.
    static float Alpha(const engine::Node& node) { return node.GetComponent<engine::CanvasGroup>()->Alpha(); }

    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(std::make_shared<platform::Views>());
};

TEST_F(ViewsTest, AnimatedShowAndHideAreVisibleFromTheShowUntilTheHideCompletes) {
    auto& node = Panel("Shop", false);
    auto& view = views->Register("MainMenu", "ShopPanel", node);
    EXPECT_FALSE(views->IsVisible("MainMenu", "ShopPanel"));
    int shown = 0, hidden = 0;
    std::vector<float> progress;
    auto s1 = view.shown.Subscribe([&] { ++shown; });
    auto s2 = view.hidden.Subscribe([&] { ++hidden; });
    auto s3 = view.visibilityChanged.Subscribe([&](float v) { progress.push_back(v); });

    views->Show("MainMenu", "ShopPanel");
    EXPECT_TRUE(views->IsVisible("MainMenu", "ShopPanel"));
    EXPECT_TRUE(node.ActiveSelf());
    // The shown event comes inside the call, while the visibility is still 0 and no frame has run.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(view.Visibility(), 0.0f);
    Frames(2, Tick);
    // Two of four frames make 0.5. The scale grows along with the alpha, from somewhere below 1 up
    // to 1.
    EXPECT_FLOAT_EQ(Alpha(node), 0.5f);
    EXPECT_GT(node.Rect().localScale.x, 0.9f);
    EXPECT_LT(node.Rect().localScale.x, 1.0f);
    Frames(2, Tick);
    EXPECT_EQ(view.Visibility(), 1.0f) << "fully shown reads exactly 1";
    EXPECT_EQ(node.Rect().localScale, (engine::Vector2{1.0f, 1.0f}));

    views->Hide("MainMenu", "ShopPanel");
    Frames(3, Tick);
    EXPECT_TRUE(views->IsVisible("MainMenu", "ShopPanel")) << "still visible while the hide runs";
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(hidden, 0);
    Frames(1, Tick);
    EXPECT_FALSE(views->IsVisible("MainMenu", "ShopPanel"));
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    // Each frame moves the visibility by 0.0625 / 0.25 = 0.25. These fractions are exact in
    // binary, so the floats can be compared for equality. The starting 0 is not reported; the
    // final 0 is.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
}

TEST_F(ViewsTest, InstantShowAndHideTakeEffectAtOnceAndKeepTheViewsOwnScale) {
    auto& node = Panel("Login", true);
    // A scale other than 1 tells a return to the panel's own scale apart from a reset to 1.
    node.Rect().localScale = {2.0f, 2.0f};
    auto& view = views->Register("WelcomeScreen", "LoginPanel", node);
    EXPECT_TRUE(view.IsVisible()) << "an active node starts shown";
    int hidden = 0;
    auto sub = view.hidden.Subscribe([&] { ++hidden; });

    views->Hide("WelcomeScreen", "LoginPanel", true);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(hidden, 1);
    views->Show("WelcomeScreen", "LoginPanel", true);
    EXPECT_EQ(view.Visibility(), 1.0f);
    EXPECT_EQ(Alpha(node), 1.0f);
    EXPECT_EQ(node.Rect().localScale, (engine::Vector2{2.0f, 2.0f}));

    // An instant hide also cuts a running show short.
    views->Hide("WelcomeScreen", "LoginPanel", true);
    views->Show("WelcomeScreen", "LoginPanel");
    // One frame leaves the show a quarter done, so the instant hide has something to cut short.
    Frames(1, Tick);
    views->Hide("WelcomeScreen", "LoginPanel", true);
    EXPECT_FALSE(view.IsVisible());
    // Twice the length of a whole show, so an animation left running would have brought the view
    // back by now.
    Frames(8, Tick);
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(view.Visibility(), 0.0f);
}

TEST_F(ViewsTest, ShowDuringAHideTurnsItRoundAndARepeatedHideDoesNotRestartIt) {
    auto& node = Panel("Feed", true);
    auto& view = views->Register("MainMenu", "FeedPanel", node);
    int shown = 0, hidden = 0;
    auto s1 = view.shown.Subscribe([&] { ++shown; });
    auto s2 = view.hidden.Subscribe([&] { ++hidden; });

    views->Hide("MainMenu", "FeedPanel");
    // The hide has gone from 1 to 0.5 when the show begins, so two more frames are enough to reach
    // 1 again. A show restarting from 0 would only get to 0.5.
    Frames(2, Tick);
    views->Show("MainMenu", "FeedPanel");
    Frames(2, Tick);
    EXPECT_EQ(view.Visibility(), 1.0f) << "it turns round from where it was";
    EXPECT_EQ(shown, 0) << "it never stopped being visible";
    EXPECT_EQ(hidden, 0);

    views->Hide("MainMenu", "FeedPanel");
    Frames(1, Tick);
    // The first hide stands at 0.75. If this call started it over, the three frames that follow
    // would end at 0.25 with the view still visible.
    views->Hide("MainMenu", "FeedPanel");
    Frames(3, Tick);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(hidden, 1);
}

TEST_F(ViewsTest, EveryShowAndHideRaisesTheViewEventButUnknownNamesTouchNothing) {
    views->Register("MainMenu", "BottomPanel", Panel("Bottom", true));
    auto& other = Panel("OtherBottom", true);
    // Shares its name with the MainMenu view, so a lookup by name alone would be noticed below.
    views->Register("Custom", "BottomPanel", other);
    std::vector<std::pair<std::string, ViewEventKind>> events;
    auto sub = views->viewChanged.Subscribe(
        [&](const platform::ViewEvent& event) { events.emplace_back(event.name, event.kind); });
    testsupport::LogCapture log;
    // Has to come before the calls, or Calls() would stay empty.
    views->SetRecording(true);

    views->Show("MainMenu", "BottomPanel");
    views->Show("MainMenu", "BottomPanel");
    views->Hide("MainMenu", "BottomPanel", true);
    views->Hide("MainMenu", "BottomPanel");
    views->Show("MainMenu", "NoSuchPanel");
    views->Hide("NoSuchCategory", "BottomPanel", true);

    using Event = std::pair<std::string, ViewEventKind>;
    // Four events for six calls: repeating a state raises the event again, while the two unknown
    // targets raise none.
    EXPECT_EQ(events, (std::vector<Event>{{"BottomPanel", ViewEventKind::Show},
                                          {"BottomPanel", ViewEventKind::Show},
                                          {"BottomPanel", ViewEventKind::Hide},
                                          {"BottomPanel", ViewEventKind::Hide}}));
    EXPECT_TRUE(log.Contains("NoSuchPanel"));
    EXPECT_TRUE(log.Contains("NoSuchCategory"));
    EXPECT_TRUE(views->IsVisible("Custom", "BottomPanel")) << "another category's view of that name is untouched";
    EXPECT_TRUE(other.ActiveSelf());
    EXPECT_FALSE(views->IsVisible("MainMenu", "NoSuchPanel"));
    EXPECT_EQ(views->Find("MainMenu", "NoSuchPanel"), nullptr);

    // Unlike the events, the record includes the unknown targets, marked as not known. Entries 2
    // to 4 are the instant hide, the repeated hide and NoSuchPanel.
    ASSERT_EQ(views->Calls().size(), 6u);
    EXPECT_TRUE(views->Calls()[2].instant);
    EXPECT_TRUE(views->Calls()[3].known);
    EXPECT_FALSE(views->Calls()[4].known);
    EXPECT_EQ(views->Calls()[4].name, "NoSuchPanel");
}

// A running game shows and hides views for as long as it runs; only a test that asks keeps a record of it.
TEST_F(ViewsTest, NothingIsRecordedUnlessATestAsks) {
    views->Register("MainMenu", "ShopPanel", Panel("Shop", false));
    views->RegisterTemplate("InfoPopUp", Panel("Info", false));
    for (int i = 0; i < 20; ++i) {
        views->Show("MainMenu", "ShopPanel", true);
        views->Hide("MainMenu", "ShopPanel", true);
        auto popup = views->GetPopup("InfoPopUp");
        popup->Show();
        popup->Hide();
        // One frame more than a whole hide takes, so the popup is finished before the next round.
        Frames(5, Tick);
    }
    EXPECT_TRUE(views->Calls().empty());
    // Twenty popups were made, but at most one may still be listed.
    EXPECT_LE(views->Popups().size(), 1u) << "only live popups are kept";

    views->SetRecording(true);
    views->Show("MainMenu", "ShopPanel");
    for (int i = 0; i < 2; ++i) {
        auto popup = views->GetPopup("InfoPopUp");
        popup->Show();
        popup->Hide();
        Frames(5, Tick);
    }
    // The forty calls made before recording was turned on are not added afterwards.
    ASSERT_EQ(views->Calls().size(), 1u);
    EXPECT_EQ(views->Calls()[0].name, "ShopPanel");
    EXPECT_GE(views->Popups().size(), 2u) << "while recording, finished popups stay in the record";
}

// A tap during a hide must not act again: the view's controls stop taking taps when its hide starts, and the
// view still keeps taps from what lies below.
TEST_F(ViewsTest, AViewsControlsTakeNoTapFromTheStartOfItsHideUntilItShowsAgain) {
    // Both nodes are stretched and carry an image and a button, so they cover the same area; the
    // panel is made later and lies on top.
    auto& below = TestScene().CreateRoot("Below");
    below.Rect().Stretch();
    below.AddComponent<engine::Image>();
    below.AddComponent<engine::Button>();
    auto& panel = Panel("Panel", true);
    panel.Rect().Stretch();
    panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::Button>();
    views->Register("MainMenu", "Panel", panel);
    Frames(1, Tick);
    EXPECT_TRUE(engine::Input::TakesTap(panel));

    views->Hide("MainMenu", "Panel");
    Frames(1, Tick);
    EXPECT_TRUE(views->IsVisible("MainMenu", "Panel"));
    // The view is still visible here, so taking taps cannot be read from IsVisible alone.
    EXPECT_FALSE(engine::Input::TakesTap(panel));
    EXPECT_FALSE(engine::Input::TakesTap(below)) << "the hiding view still covers what lies below";

    views->Show("MainMenu", "Panel");
    // Checked with no frame in between: the taps come back with the call itself.
    EXPECT_TRUE(engine::Input::TakesTap(panel)) << "a show turns it round and it takes taps again";
}

TEST_F(ViewsTest, ViewsRegisteredByASceneBuilderDropOutWhenTheSceneUnloads) {
    // The builder runs when the scene is loaded, so the view is registered at that point and
    // belongs to a node of that scene.
    engine->Scenes().Register("Menu", [this](engine::Scene& scene) {
        auto& shop = scene.CreateRoot("Shop");
        // Inactive before Register, so the view starts hidden and the show below needs its four
        // frames to reach 1.
        shop.SetActive(false);
        views->Register("MainMenu", "ShopPanel", shop);
    });
    engine->Scenes().Register("Other", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Menu");
    views->Show("MainMenu", "ShopPanel");
    Frames(4, Tick);
    // Stops the test if the view is not found, since the next line reads through the pointer.
    ASSERT_NE(views->Find("MainMenu", "ShopPanel"), nullptr);
    EXPECT_EQ(views->Find("MainMenu", "ShopPanel")->Visibility(), 1.0f);

    engine->Scenes().LoadScene("Other");
    // Started after the scene change, so what it holds comes from the Show and the check that
    // follow.
    testsupport::LogCapture log;
    views->Show("MainMenu", "ShopPanel");
    EXPECT_FALSE(views->IsVisible("MainMenu", "ShopPanel"));
    EXPECT_TRUE(log.Contains("ShopPanel"));
}

TEST(ViewsCurrentTest, IsAnEmptyRegistryUntilOneIsInstalled) {
    testsupport::ServicesScope scope;
    testsupport::LogCapture log;
    // With nothing installed, Current() still returns a registry that can be called; it finds no
    // views and gives no popups.
    platform::Views::Current().Show("MainMenu", "ShopPanel");
    EXPECT_FALSE(platform::Views::Current().IsVisible("MainMenu", "ShopPanel"));
    EXPECT_FALSE(platform::Views::Current().GetPopup("WarningMessagePopUp"));
    auto installed = scope.Use<platform::Views>(std::make_shared<platform::Views>());
    // Compares addresses: Current() must return the installed object itself and not a copy.
    EXPECT_EQ(&platform::Views::Current(), installed.get());
}

}  // namespace
