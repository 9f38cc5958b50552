// A player sends feedback from the settings, a bug report without a frequency, and, collecting a fifth post, is
// asked how they like the game.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "SocialTopics.h"
#include "TestEngine.h"
#include "UploadedPostSeed.h"
#include "core/save/VLPlayerData.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "platform/settings/Settings.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/feedback/FeedbackPannelsFlow.h"

namespace vellora {
namespace {

const std::string Actions = "MainMenu/SettingsPanel/Content/Actions/";
const std::string Form = "MainMenu/FeedbackPanel/Content/";
const std::string Bug = "MainMenu/BugReportPanel/Content/";

// EmojiSelected is static and outlives a test, so the fixture sets it to -1 both before and after
// each one; otherwise a face picked in one test would still be selected in the next. Settings and
// stored posts have to be in place before OpenMainMenu, which each test calls itself.
class FeedbackEndToEndTest : public testsupport::GameTest {
protected:
    FeedbackEndToEndTest() {
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
        FeedbackPannelsFlow::EmojiSelected = -1;
    }
    ~FeedbackEndToEndTest() override { FeedbackPannelsFlow::EmojiSelected = -1; }

    void OpenMainMenu() {
        // The frames after the load let the scene come up before the first tap looks for its
        // nodes.
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);
    }
    // Taps the field at `path` and types `text`, as a player does.
    void Type(const std::string& path, const std::string& text) {
        // TypeText takes no path: the text goes to the field that has the focus, so the tap has to
        // come first.
        Tap(path, 0.1);
        engine::Input::TypeText(text);
        Frames(1);
    }
    // True while a popup made from the template `name` is on screen. A record alone is not enough:
    // its instance must still exist and be visible, so a popup that has been closed does not
    // count.
    bool Shown(const std::string& name) {
        for (const auto& record : platform::Views::Current().Popups()) {
            if (record->templateName == name && record->instance && record->instance->IsVisible()) return true;
        }
        return false;
    }

    testsupport::SocialTopics topics{scope};
};

TEST_F(FeedbackEndToEndTest, FeedbackFromTheSettingsIsPostedAsJsonThatReadsBackAsTyped) {
    OpenMainMenu();
    topics.SignIn();
    Tap("MainMenu/BottomPanel/SettingsButton");
    Tap(Actions + "Row0/FeedbackButton");
    ASSERT_TRUE(Visible("FeedbackPanel"));
    EXPECT_FALSE(Visible("BottomPanel"));
    Tap(Form + "Faces/Row/Face2");
    Tap(Form + "Options/Grid/Row1/Option2");
    Tap(Form + "Options/Grid/Row0/Option0");
    // The quotes and the backslash must be escaped in the JSON: left as they are, the first quote
    // would end the string early.
    const std::string text = R"(The "dress" button \ sometimes hides)";
    Type(Form + "Description", text);
    Tap(Form + "Actions/Row0/SubmitButton", 1.0);

    const std::vector<std::string> posted = topics.Texts("feedback");
    ASSERT_EQ(posted.size(), 1u);
    const nlohmann::json expected{{"feedbackEnum", "ItsGood"},
                                  {"multipleChoiceStrings", {"More stories", "More friends to follow"}},
                                  {"feedbackDescription", text}};
    // Parsed before comparing, so key order and spacing do not matter, but the two options must
    // come in the expected order, as JSON arrays compare element by element.
    EXPECT_EQ(nlohmann::json::parse(posted[0]), expected);
    EXPECT_TRUE(Visible("ProfilePanel"));
    EXPECT_TRUE(Visible("BottomPanel"));
}

TEST_F(FeedbackEndToEndTest, ABugReportWithoutAFrequencySendsAnEmptyOne) {
    OpenMainMenu();
    topics.SignIn();
    Tap("MainMenu/BottomPanel/SettingsButton");
    Tap(Actions + "Row1/BugReportButton");
    Type(Bug + "WhatIsTheBug", "The map stays grey");
    Type(Bug + "HowDidItHappen", "After a trip");
    Tap(Bug + "Actions/Row0/SubmitButton", 1.0);
    const std::vector<std::string> posted = topics.Texts("bugreport");
    ASSERT_EQ(posted.size(), 1u);
    // Compared as raw text, unlike the feedback above: this also fixes the order of the keys and
    // shows that the unanswered frequency is sent as an empty string, not left out.
    EXPECT_EQ(posted[0],
              R"({"HowOftenItHappensStrings":"","WhatIsTheBug":"The map stays grey","HowDidItHappen":"After a trip"})");
}

TEST_F(FeedbackEndToEndTest, TheFifthCollectedPostAsksAndAnUnhappyFaceOffersTheFormsASecondLater) {
    // Stored before the menu opens, so that the upload panel finds a post ready to collect in slot
    // 0.
    testsupport::LeaveUploadedDressupPost(platform::Settings::Current(), "Fifth", 90, 30);
    // Four posts are already counted, so the one collected below is the fifth.
    GameDataAssets::PlayerData().post(4);
    platform::Views::Current().SetRecording(true);
    OpenMainMenu();

    Tap("MainMenu/UploadPanel/Content/Slots/Slot0/Actions/Collect");
    // Leaves time for the collected post to play out and its reward popup to appear before the
    // button is pressed.
    Seconds(6.0);
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("UploadRewardPopUp", 0));
    Seconds(1.0);
    EXPECT_FALSE(Shown(FeedbackPannelsFlow::FacePopupName)) << "not before the picture is closed";
    Tap("MainMenu/UploadedImagePanel/Header/BackButton");
    ASSERT_TRUE(Shown(FeedbackPannelsFlow::FacePopupName));

    // The tap is followed by half a second, when the chooser must not be there yet; another 0.6
    // makes 1.1 seconds, just past the one-second delay.
    Tap("MainMenuPopups/FeedbackPopup(Clone)/Card/Buttons/Row0/Button1", 0.5);
    EXPECT_FALSE(Shown(FeedbackPannelsFlow::ChooserPopupName));
    Seconds(0.6);
    EXPECT_TRUE(Shown(FeedbackPannelsFlow::ChooserPopupName));
    Tap("MainMenuPopups/FeedbackFeatureReqBugPopUp(Clone)/Card/Buttons/Row0/Button0");
    EXPECT_TRUE(Visible("FeedbackPanel"));
    EXPECT_EQ(TextAt(Form + "Title"), "What would make it better?") << "the form starts on the popup's face";
}

}  // namespace
}  // namespace vellora
