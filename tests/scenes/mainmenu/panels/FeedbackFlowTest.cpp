/*
 * Drives the feedback flow of a running main menu from one end to the other: the face popup, the
 * chooser popup, the three forms and the record a submit leaves behind. A test starts a step
 * through the flow's own calls or by tapping its way in from the settings, lets engine time pass
 * with Frames and Seconds, then reads the outcome from popup records, node states, the browser's
 * visits and the posted texts. The popups change on timers, so several waits are cut to end just
 * before or just after a deadline. EmojiSelected is static and outlives a test, so the fixture
 * sets it to -1 at both ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "LogCapture.h"
#include "SocialTopics.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/mobile/Browser.h"
#include "platform/mobile/LocalBrowser.h"
#include "platform/settings/Settings.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/reward/VLDisplayImage.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/feedback/FeedbackEmojiController.h"
#include "shell/feedback/FeedbackForm.h"
#include "shell/feedback/FeedbackMcoController.h"
#include "shell/feedback/FeedbackPannelsFlow.h"
#include "shell/popups/MessagePopupManager.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {
namespace {

// Popups live under their own root and carry a "(Clone)" suffix, while the forms below are panels
// of the MainMenu root. The trailing slash lets a test append a child's name directly.
const std::string Faces = "MainMenuPopups/FeedbackPopup(Clone)/Card/Pictures/";
const std::string Form = "MainMenu/FeedbackPanel/Content/";
const std::string Bug = "MainMenu/BugReportPanel/Content/";
const std::string Feature = "MainMenu/FeaturePanel/Content/";

// The path of option `i` of a form's option card.
std::string Option(const std::string& card, int i) {
    // Two options share a row, so the row is half the index, rounded down: option 3 is at
    // "/Grid/Row1/Option3" and option 4 at "/Grid/Row2/Option4".
    return card + "/Grid/Row" + std::to_string(i / 2) + "/Option" + std::to_string(i);
}

// The main menu of a signed-in guest, its guided tutorials paused.
class FeedbackFlowTest : public testsupport::GameTest {
protected:
    FeedbackFlowTest() {
        // The package id comes back in the address of the store page that a happy face opens.
        scope.Configure({{"app.package_id", "org.example.vellora"}});
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
        // Made and Shown go through the popup records, so recording is switched on before the
        // scene gets a chance to open a popup.
        platform::Views::Current().SetRecording(true);
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);
        topics.SignIn();
        // Reset after the scene has loaded and run, so that nothing done during start-up can leave
        // a face chosen.
        FeedbackPannelsFlow::EmojiSelected = -1;
    }
    ~FeedbackFlowTest() override { FeedbackPannelsFlow::EmojiSelected = -1; }

    FeedbackPannelsFlow& Flow() { return FeedbackPannelsFlow::Instance(); }
    platform::Views& Views() { return platform::Views::Current(); }
    // Counts the records of a template whether or not their popups are still visible. Closing a
    // popup therefore does not lower the number, and a test can tell "never opened" from "opened
    // and closed".
    int Made(const std::string& name) {
        int made = 0;
        for (const auto& record : Views().Popups()) made += record->templateName == name ? 1 : 0;
        return made;
    }
    // One visible popup of the template is enough. The instance is tested first because a record
    // may have none.
    bool Shown(const std::string& name) {
        for (const auto& record : Views().Popups()) {
            if (record->templateName == name && record->instance && record->instance->IsVisible()) return true;
        }
        return false;
    }
    // Runs a frame after the press so that its immediate effects are in place when the caller
    // looks. The result is the press's own, taken before that frame; callers assert it where the
    // rest of the test depends on the popup being there.
    bool Press(const std::string& popup, std::size_t button) {
        const bool pressed = Views().PressPopupButton(popup, button);
        Frames(1);
        return pressed;
    }
    std::vector<std::string> Visits() {
        std::vector<std::string> urls;
        // Casting to a reference throws if the current browser is not the local one, so a wrong
        // set-up fails the test instead of reading as "no visits".
        for (const auto& visit : dynamic_cast<platform::LocalBrowser&>(platform::Browser::Current()).Visits()) {
            urls.push_back(visit.url);
        }
        return urls;
    }
    // The record posted last to `topic`; null when none.
    nlohmann::json Posted(const std::string& topic) {
        const auto texts = topics.Texts(topic);
        // The front text is taken as the latest, which relies on Texts listing the newest first.
        // For an empty topic the null value makes a following at() throw, so a post that never
        // arrived fails the test.
        return texts.empty() ? nlohmann::json() : nlohmann::json::parse(texts.front());
    }
    bool Active(const std::string& path) { return At(path).ActiveSelf(); }
    // The controller sits on the panel's own node and can be reached before the form is opened,
    // which lets a test change the option data beforehand.
    FeedbackMcoController& Options() { return *At("MainMenu/FeedbackPanel").GetComponent<FeedbackMcoController>(); }

    // Built from the base fixture's scope before the constructor body runs, so it exists by the
    // time the scene loads.
    testsupport::SocialTopics topics{scope};
};

TEST_F(FeedbackFlowTest, TheRewardScreenAsksAfterEveryFifthPostOnly) {
    auto& display = *At("MainMenu").GetComponent<VLDisplayImage>();
    // Covers both neighbours of 5 and the next multiple: posts 4 and 6 must leave the number of
    // popups as it was, 5 and 10 must raise it by one.
    for (const int post : {4, 5, 6, 10}) {
        // The popup from post 5 is still counted at post 10, so only the difference across one
        // closing says anything.
        const int before = Made(FeedbackPannelsFlow::FacePopupName);
        GameDataAssets::PlayerData().post(post);
        display.CloseImage();
        Frames(2);
        EXPECT_EQ(Made(FeedbackPannelsFlow::FacePopupName) - before, post % 5 == 0 ? 1 : 0) << "post " << post;
    }
    EXPECT_TRUE(Shown(FeedbackPannelsFlow::FacePopupName));
}

// An unhappy face keeps its own look, dims the others and, a second later, swaps the popup for the chooser. A
// second press before then is no answer.
TEST_F(FeedbackFlowTest, AnUnhappyFaceLeadsToTheChooserOnceASecondLater) {
    Flow().FeedbackPopup();
    Frames(1);
    for (int face = 0; face < 5; ++face) EXPECT_FALSE(Active(Faces + "Picture" + std::to_string(face) + "/Dim"));
    ASSERT_TRUE(Press(FeedbackPannelsFlow::FacePopupName, 2));
    EXPECT_EQ(FeedbackPannelsFlow::EmojiSelected, 2);
    for (int face = 0; face < 5; ++face) {
        EXPECT_EQ(Active(Faces + "Picture" + std::to_string(face) + "/Dim"), face != 2) << face;
    }
    // Comes within the one-second pause, while the face popup is still up. Face 0 must neither
    // replace the stored 2 nor take over the lit picture.
    Press(FeedbackPannelsFlow::FacePopupName, 0);
    EXPECT_EQ(FeedbackPannelsFlow::EmojiSelected, 2) << "the first answer stands";
    EXPECT_FALSE(Active(Faces + "Picture2/Dim"));

    // Together with the single frames run by the presses, 0.9 s stays short of the one-second
    // swap; the 0.2 s after it goes past.
    Seconds(0.9);
    EXPECT_EQ(Made(FeedbackPannelsFlow::ChooserPopupName), 0);
    Seconds(0.2);
    EXPECT_TRUE(Shown(FeedbackPannelsFlow::ChooserPopupName));
    // Leaves time for a second swap, had the second press started one: the chooser must still have
    // been made once.
    Seconds(2.0);
    EXPECT_EQ(Made(FeedbackPannelsFlow::ChooserPopupName), 1);
    EXPECT_FALSE(Shown(FeedbackPannelsFlow::FacePopupName));
    EXPECT_TRUE(Visits().empty());
}

TEST_F(FeedbackFlowTest, AHappyFaceOpensTheStorePageAndKeepsTheLastUnhappyFace) {
    // Starts from an unhappy face so that the check further down can show that a happy answer does
    // not write EmojiSelected.
    FeedbackPannelsFlow::EmojiSelected = 1;
    Flow().FeedbackPopup();
    Frames(1);
    ASSERT_TRUE(Press(FeedbackPannelsFlow::FacePopupName, 3));
    Seconds(1.1);
    EXPECT_EQ(Visits(), std::vector<std::string>{"market://details?id=org.example.vellora"});
    EXPECT_EQ(FeedbackPannelsFlow::EmojiSelected, 1);
    EXPECT_EQ(Made(FeedbackPannelsFlow::ChooserPopupName), 0);
    // The visit is already made at 1.1 s; the popup gets another second to disappear.
    Seconds(1.0);
    EXPECT_FALSE(Shown(FeedbackPannelsFlow::FacePopupName));
}

// The chooser's buttons open the three forms (hiding the bottom bar) or nothing; the feedback form starts on
// the face chosen in the popup, with its title and its three options on five buttons. ("Not Now" goes first,
// while no form is open.)
TEST_F(FeedbackFlowTest, TheChooserOpensEachFormAndTheFeedbackFormStartsOnThePopupsFace) {
    // A null panel stands for "Not Now", after which none of the three forms may be visible.
    // FeedbackPanel comes last because the checks after the loop need it open.
    const struct {
        std::size_t button;
        const char* panel;
    } cases[] = {{3, nullptr}, {1, "FeaturePanel"}, {2, "BugReportPanel"}, {0, "FeedbackPanel"}};
    for (const auto& c : cases) {
        Flow().FeedbackPopup();
        Frames(1);
        ASSERT_TRUE(Press(FeedbackPannelsFlow::FacePopupName, 2));
        Seconds(1.1);
        ASSERT_TRUE(Press(FeedbackPannelsFlow::ChooserPopupName, c.button));
        Seconds(1.0);
        EXPECT_FALSE(Shown(FeedbackPannelsFlow::ChooserPopupName));
        // Looks at all three forms in each round, so opening one must also have closed the one
        // from the round before.
        for (const char* form : {"FeedbackPanel", "BugReportPanel", "FeaturePanel"}) {
            EXPECT_EQ(Visible(form), c.panel && std::string(c.panel) == form) << c.button << " " << form;
        }
        if (c.panel) {
            EXPECT_FALSE(Visible("BottomPanel"));
        }
    }
    EXPECT_EQ(At(Form + "Faces/Row/Face2/Image").GetComponent<engine::Image>()->Sprite(), "EmojiItsGood");
    EXPECT_EQ(At(Form + "Faces/Row/Face1/Image").GetComponent<engine::Image>()->Sprite(), "EmojiOkayishDisabled");
    EXPECT_EQ(TextAt(Form + "Title"), "What could be even better?");
    const std::vector<std::string> texts{"More stories", "More rewards", "More friends to follow"};
    // Buttons 0 to 2 are on and labelled, 3 and 4 are off. The inner test also keeps texts[i]
    // within its three entries.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Active(Option(Form + "Options", i)), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(TextAt(Option(Form + "Options", i) + "/Row/Label"), texts[i]);
        }
    }
}

// A face with more options than buttons, or with none, is logged and leaves the buttons as they were.
TEST_F(FeedbackFlowTest, OptionDataThatDoesNotFitIsLoggedAndChangesNothing) {
    // Six options are one more than the five buttons can hold. Both changes are made before the
    // form opens, and the taps on Face4 and Face0 below run into them.
    Options()._emojiOptionsDataDictionary[FeedbackEmojiEnum::LoveIt] =
        std::vector<FeedbackMultipleChoiceOptions>(6, {"Too many"});
    Options()._emojiOptionsDataDictionary.erase(FeedbackEmojiEnum::HateIt);
    Tap("MainMenu/BottomPanel/SettingsButton");
    Tap("MainMenu/SettingsPanel/Content/Actions/Row0/FeedbackButton");
    // Face1 has data that fits and fills four buttons, which gives the known state that the two
    // bad faces must leave alone.
    Tap(Form + "Faces/Row/Face1");
    // Capturing starts after the good tap, since the list of errors is compared as a whole.
    testsupport::LogCapture log;
    Tap(Form + "Faces/Row/Face4");
    Tap(Form + "Faces/Row/Face0");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Number of options to display 6 are more than the buttons available 5",
                                                      "Can't Find Emoji Option Data for HateIt"}));
    // Face4's title is set before its options are counted, and Face0 has no data to replace it
    // with, so it outlasts both taps.
    EXPECT_EQ(TextAt(Form + "Title"), "What do you love most?") << "the title comes before the count";
    EXPECT_EQ(TextAt(Option(Form + "Options", 3) + "/Row/Label"), "Fewer ads");
    EXPECT_TRUE(Active(Option(Form + "Options", 3)));
    EXPECT_FALSE(Active(Option(Form + "Options", 4)));
}

// Opened from the settings before any face was chosen, the form shows neither a title nor an empty options card
// (an untouched Submit posts its starting face); they come with the first face and go with an empty choice.
TEST_F(FeedbackFlowTest, AnUnansweredFormShowsNoOptionsUntilAFaceIsChosen) {
    Tap("MainMenu/BottomPanel/SettingsButton");
    Tap("MainMenu/SettingsPanel/Content/Actions/Row0/FeedbackButton");
    ASSERT_TRUE(Visible("FeedbackPanel"));
    EXPECT_FALSE(Active(Form + "Title"));
    EXPECT_FALSE(Active(Form + "Options"));
    Tap(Form + "Actions/Row0/SubmitButton", 1.0);
    // The fixture set EmojiSelected to -1, yet the record names a real face: the form starts on
    // HateIt, the face at index 0.
    EXPECT_EQ(Posted("feedback").at("feedbackEnum"), "HateIt");

    Flow().FeedbackButton();
    Frames(1);
    Tap(Form + "Faces/Row/Face1");
    EXPECT_TRUE(Active(Form + "Title"));
    EXPECT_TRUE(Active(Form + "Options"));
    EXPECT_EQ(TextAt(Form + "Title"), "What would make it better?");
    testsupport::LogCapture log;
    // The faces run from 0 to 4, so 7 matches none of them and acts as the empty choice.
    At("MainMenu/FeedbackPanel").GetComponent<FeedbackEmojiController>()->EmojiClicked(7);
    EXPECT_FALSE(Active(Form + "Title"));
    EXPECT_FALSE(Active(Form + "Options"));
}

// The feature form takes several kinds but one importance; the bug form one frequency. Each posts its record to
// its own topic and goes on to the home panel with the bottom bar.
TEST_F(FeedbackFlowTest, TheReportFormsPostTheirChoicesToTheirTopics) {
    Flow().FeatureRequest();
    Seconds(0.6);
    Tap(Option(Feature + "Kinds", 4));
    Tap(Option(Feature + "Kinds", 1));
    // Both importances are tapped but the record holds a single string, whereas the two kinds
    // above end up in an array together.
    Tap(Option(Feature + "Importance", 0));
    Tap(Option(Feature + "Importance", 2));
    At(Feature + "WhatDoYouHaveInMind").GetComponent<engine::InputField>()->SetText("Pets");
    Tap(Feature + "Actions/Row0/SubmitButton", 1.0);
    // Comparing parsed JSON makes the order of the keys irrelevant; the order inside the
    // WhatKindOfFeature array still counts.
    EXPECT_EQ(Posted("feature_request"),
              nlohmann::json::parse(R"({"WhatKindOfFeature":["New mini-games","Something else"],)"
                                    R"("HowImportantIsIt":"Must have","WhatDoYouHaveInMind":"Pets"})"));
    EXPECT_TRUE(Visible("ProfilePanel"));
    EXPECT_TRUE(Visible("BottomPanel"));

    Flow().BugReport();
    Seconds(0.6);
    Tap(Option(Bug + "Frequency", 1));
    Tap(Option(Bug + "Frequency", 2));
    At(Bug + "WhatIsTheBug").GetComponent<engine::InputField>()->SetText("Frozen");
    Tap(Bug + "Actions/Row0/SubmitButton", 1.0);
    // HowDidItHappen was never filled in and is posted as an empty string rather than left out.
    EXPECT_EQ(Posted("bugreport"),
              nlohmann::json::parse(R"({"HowOftenItHappensStrings":"Sometimes","WhatIsTheBug":"Frozen","HowDidItHappen":""})"));
    EXPECT_TRUE(topics.Texts("feedback").empty());
}

TEST_F(FeedbackFlowTest, ClearEmptiesTheTextsAndTheChoices) {
    Flow().BugReport();
    Seconds(0.6);
    Tap(Option(Bug + "Frequency", 0));
    auto& what = *At(Bug + "WhatIsTheBug").GetComponent<engine::InputField>();
    what.SetText("Frozen");
    Tap(Bug + "Actions/Row0/ClearButton");
    EXPECT_EQ(what.GetText(), "");
    EXPECT_FALSE(Active(Option(Bug + "Frequency", 0) + "/Row/Box/Tick"));
    // Submitting after the clear shows that the choice itself is gone and not just its tick. With
    // no frequency chosen the field is posted empty.
    Tap(Bug + "Actions/Row0/SubmitButton", 1.0);
    EXPECT_EQ(Posted("bugreport").at("HowOftenItHappensStrings"), "");
}

TEST_F(FeedbackFlowTest, AFreeTextEndsAtAThousandCharacters) {
    Flow().FeedbackButton();
    Seconds(0.6);
    std::string long_text;
    // The text has 1200 characters in 2400 bytes, and the 1000 that may remain take 2000 bytes. A
    // limit counted in bytes would cut it to 500 characters and fail the check below.
    for (int i = 0; i < 1200; ++i) long_text += "\xC3\xA9";  // two bytes, one character
    At(Form + "Description").GetComponent<engine::InputField>()->SetText(long_text);
    Tap(Form + "Actions/Row0/SubmitButton", 1.0);
    EXPECT_EQ(Posted("feedback").at("feedbackDescription"), long_text.substr(0, 2000));
}

TEST_F(FeedbackFlowTest, AFailedPostIsLoggedAndShownAsAWarning) {
    // Armed after the fixture has signed in, so the submit below is the call that meets the
    // failure.
    topics.Service().Control().FailNext("PostActivity", 1, "The service is away", 503);
    Flow().BugReport();
    Seconds(0.6);
    testsupport::LogCapture log;
    // Half a second lets the failure come back while the warning is still on screen.
    Tap(Bug + "Actions/Row0/SubmitButton", 0.5);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("The service is away"), std::string::npos) << log.Errors()[0];
    auto* toast = engine->FindObjectOfType<MessagePopupManager>(true);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->_active);
    EXPECT_EQ(toast->popupHeader->GetText(), FeedbackForm::FailedHead);
    EXPECT_TRUE(Visible("ProfilePanel")) << "the form has moved on";
    EXPECT_TRUE(topics.Texts("bugreport").empty());
}

// The popup's tutorial plays each time it opens until a path's tutorial has played, which happens once.
TEST_F(FeedbackFlowTest, TheFlowTutorialsPlayUntilTheFirstAnswer) {
    // Face 0 takes the unhappy path and face 4 the happy one. The completion flag is reset in each
    // round because the first round leaves it set.
    for (const int face : {0, 4}) {
        VLPlayerData::IsFeedbackFlowTutorialComplete(false);
        TutorialController::SetTutorialPaused(false);
        // Gives an empty string when no tutorial is running, so the comparisons need no null check
        // of their own.
        auto playing = [] {
            const Tutorial* tutorial = TutorialController::Instance()->CurrentTutorial();
            return tutorial ? tutorial->tutorialName : std::string();
        };
        // Opens the popup twice without answering: being shown must not count as completion.
        for (int open = 0; open < 2; ++open) {
            Flow().FeedbackPopup();
            Seconds(0.5);
            EXPECT_EQ(playing(), "FeedbackPopupTutorial") << face;
        }
        ASSERT_TRUE(Press(FeedbackPannelsFlow::FacePopupName, static_cast<std::size_t>(face)));
        // Outlasts the one-second pause after the answer, so the tutorial of the chosen path has
        // begun.
        Seconds(1.5);
        EXPECT_EQ(playing(), face == 0 ? "FeedbackUnhappyTutorial" : "FeedbackHappyTutorial");
        EXPECT_TRUE(VLPlayerData::IsFeedbackFlowTutorialComplete());
        Flow().FeedbackPopup();
        Seconds(0.5);
        EXPECT_NE(playing(), "FeedbackPopupTutorial") << "done once a path's tutorial has played";
    }
}

}  // namespace
}  // namespace vellora
