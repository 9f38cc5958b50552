#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/events/EventManager.h"
#include "core/services/GetSocialManager.h"
#include "core/save/VLPlayerData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/mobile/Browser.h"
#include "platform/mobile/LocalBrowser.h"
#include "platform/mobile/LocalGallery.h"
#include "platform/mobile/LocalInviteView.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/payout/VLBoostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/DressupPostData.h"
#include "posting/reward/VLDisplayImage.h"
#include "posting/share/VLScreenshotManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/mainmenu/MenuServicesBuilder.h"
#include "shell/popups/DialogManagerPanel.h"
#include "shell/popups/DisplayDialogManager.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

// Both prefixes end in a slash for appending child paths; Screen is also looked up as it stands to
// reach the panel's own node.
const std::string Screen = "MainMenu/UploadedImagePanel/";
const std::string Stats = Screen + "Content/Stats/";
constexpr const char* RewardPopup = "UploadRewardPopUp";

// The main menu as `--scene MainMenu` starts it, with a post to collect in slot 0, collected as a tap on its
// tile does.
class UploadedImagePanelTest : public testsupport::GameTest {
protected:
    UploadedImagePanelTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);
        VLPlayerData::IsUploadFlowTutorialComplete(true);
    }

    // The component is looked up on each call instead of being kept, because one test loads the
    // scene again and a stored reference would then point into the old one.
    VLDisplayImage& Display() { return *At("MainMenu").GetComponent<VLDisplayImage>(); }
    engine::Node& Services() { return At(MenuServicesBuilder::ServicesName); }
    VLPlayerData& Player() { return GameDataAssets::PlayerData(); }
    platform::Views& Views() { return platform::Views::Current(); }
    // Comment rows are views of their own, named "Comment0" onwards under the "RewardPanel"
    // category, so they are asked for by category and name and not by node path.
    bool Row(int row) { return Views().IsVisible("RewardPanel", "Comment" + std::to_string(row)); }
    // Counts the visible rows without saying which they are; a row appearing out of turn would not
    // be noticed here.
    int RowsShown() {
        int shown = 0;
        for (int row = 0; row < VLDisplayImage::CommentCount; ++row) shown += Row(row) ? 1 : 0;
        return shown;
    }
    // The newest visible instance of a popup template, or null.
    bool PopupShown(const std::string& name) {
        // Records can outlast their popup, so a missing instance is ruled out before its
        // visibility is asked. One visible match is enough.
        for (const auto& record : Views().Popups()) {
            if (record->templateName == name && record->instance && record->instance->IsVisible()) return true;
        }
        return false;
    }
    // Counts closed popups too, so tests compare the number before and after a step instead of
    // expecting a fixed value.
    int PopupsMade(const std::string& name) {
        int made = 0;
        for (const auto& record : Views().Popups()) made += record->templateName == name ? 1 : 0;
        return made;
    }
    // Gives a tap 2/60 s, two frames at 60 a second. It hides the base class's Tap, so a test that
    // needs another duration has to call GameTest::Tap by its full name.
    void Tap(const std::string& path) { GameTest::Tap(path, 2.0 / 60.0); }

    // Slot 0 holds a finished post of `kind` with `likes` likes and four comments, the first `verified` of them
    // verified; the reward player collects it.
    void Collect(UserPostType kind, RewardType type, std::int32_t likes, int verified = 0) {
        UserPost post;
        post.type = kind;
        post.fakeLikes = likes;
        post.description = "Ready for the party";
        // A dress-up post carries its own data as JSON, here a default one; other kinds get an
        // empty object.
        post.postData = kind == UserPostType::dressup ? DressupPostData{}.ToJsonText() : "{}";
        for (int i = 0; i < 4; ++i) {
            UserComment comment;
            comment.by = "fan" + std::to_string(i);
            comment.commentText = "Love it " + std::to_string(i);
            // Verified comments come first: with verified = 2, fan0 and fan1 are verified and fan2
            // and fan3 are not. Any value of 4 or more verifies all four.
            comment.verified = i < verified;
            post.comments.push_back(comment);
        }
        // The post goes in as UPLOADED with no wait left, so it can be collected at once. It is
        // always slot 0, so a test that collects twice must first let the earlier sequence run far
        // enough to free it.
        PostQueueManager::Instance().Slot(0).QueuePost(kind, post, type, Status::UPLOADED, 0);
        Views().SetRecording(true);
        // A failed ASSERT here leaves only this helper, not the calling test, which then carries
        // on without a running sequence.
        ASSERT_TRUE(PostQueueManager::Instance().UploadPostAndRewardUser(0, false));
        Frames(1);
    }
    // Plays the whole sequence and takes the reward with the popup's first button.
    void CollectAndTake(UserPostType kind, RewardType type, std::int32_t likes, int verified = 0) {
        Collect(kind, type, likes, verified);
        // The popup appears between 4.9 and 5.2 s after collecting, so this is the earliest tested
        // moment at which its button can be pressed. The half second afterwards lets it close.
        Seconds(5.2);
        ASSERT_TRUE(Views().PressPopupButton(RewardPopup, 0));
        Seconds(0.5);
    }
    void BoostRange(float multiplier) {
        // Setting both ends of the range to one value makes the boost exact. The expected totals
        // in the tests follow likes × (2 + multiplier): 120 likes become 336 at 0.8 and 240 at 0,
        // and 100 become 300 at 1.
        auto& boost = *Services().GetComponent<VLBoostManager>();
        boost.minimumMultipler = multiplier;
        boost.maximumMultipler = multiplier;
    }
};

TEST_F(UploadedImagePanelTest, TheRowsShowASecondApartThenThePostIsPaidTheSlotFreedAndThePopupFollows) {
    // Read before collecting, since the likes and comments are added to the totals as soon as the
    // sequence starts, while the post count rises only after the last row.
    const std::uint64_t likesBefore = Player().TotalLikesReceived();
    const std::uint64_t commentsBefore = Player().TotalCommentsReceived();
    const std::int32_t postsBefore = Player().post();
    Collect(UserPostType::dressup, RewardType::DressupV0, 120);

    EXPECT_TRUE(Views().IsVisible("MainMenu", "UploadedImagePanel"));
    EXPECT_FALSE(Views().IsVisible("MainMenu", "BottomPanel"));
    EXPECT_FALSE(Views().IsVisible("MainMenu", "UploadPanel"));
    // While the count runs the boost is hidden and the back button cannot be pressed; both return
    // with the popup.
    EXPECT_FALSE(At(Stats + "BoostButton").ActiveSelf());
    EXPECT_FALSE(At(Screen + "Header/BackButton").GetComponent<engine::Button>()->Interactable());
    EXPECT_EQ(Player().TotalLikesReceived(), likesBefore + 120);
    EXPECT_EQ(Player().TotalCommentsReceived(), commentsBefore + 4);
    EXPECT_EQ(TextAt(Screen + "Content/Comments/Comment2/Lines/Text"), "Love it 2");
    // The name ends in a space even without a verified mark; for a verified fan the mark follows
    // that space.
    EXPECT_EQ(TextAt(Screen + "Content/Comments/Comment2/Lines/Name"), "fan2 ");
    EXPECT_EQ(At(Screen + "Content/Author/Avatar").GetComponent<engine::Image>()->ArtFile(),
              GameDataAssets::AvatarIcons().Icon(Player().AvatarNumber()));

    const double reveals[] = {1.0, 2.0, 3.0, 4.0};
    double now = 0.0;
    for (int row = 0; row < 4; ++row) {
        // Steps to 0.1 s before each reveal and then 0.1 s past it. For the first row that is 0.9
        // s and 1.1 s; for the second, 2.0 - 0.1 - 1.1 = 0.8 s more leads to 1.9 s.
        Seconds(reveals[row] - 0.1 - now);
        EXPECT_EQ(RowsShown(), row) << "just before " << reveals[row] << " s";
        Seconds(0.2);
        now = reveals[row] + 0.1;
        EXPECT_EQ(RowsShown(), row + 1) << "just after " << reveals[row] << " s";
    }
    // Paid and freed right after the fourth row.
    EXPECT_EQ(Player().post(), postsBefore + 1);
    EXPECT_EQ(PostQueueManager::Instance().Slot(0).Status(), Status::AVAILABLE);
    EXPECT_FALSE(PopupShown(RewardPopup));

    // The loop ended at 4.1 s, so this reaches 4.9 s and the next step 5.2 s, one on either side
    // of the popup's appearance.
    Seconds(0.8);
    EXPECT_FALSE(PopupShown(RewardPopup)) << "4.9 s";
    Seconds(0.3);
    EXPECT_TRUE(PopupShown(RewardPopup)) << "5.2 s";
    EXPECT_EQ(TextAt(Stats + "Likes/Count"), "120");
    EXPECT_EQ(TextAt(Stats + "Comments/Count"), "4");
    EXPECT_TRUE(At(Stats + "BoostButton").ActiveSelf()) << "the boost is offered again with the popup";
    EXPECT_TRUE(At(Screen + "Header/BackButton").GetComponent<engine::Button>()->Interactable());
}

// A verified fan's name ends with the verified mark, which is a picture of the game's, not a blank box.
TEST_F(UploadedImagePanelTest, AVerifiedFansNameEndsWithTheVerifiedMark) {
    Collect(UserPostType::food, RewardType::FoodV2, 100, 1);
    EXPECT_EQ(TextAt(Screen + "Content/Comments/Comment0/Lines/Name"), "fan0 <sprite=0>");
    // The tag in the name refers to sprite 0, so the same number is looked up in the default atlas
    // and must lead to a file that exists.
    const std::string mark = engine::SpriteAtlas::Find(engine::SpriteAtlas::DefaultName, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(mark)) << "\"" << mark << "\"";
}

TEST_F(UploadedImagePanelTest, TheBestPostKeepsItsLikesAsTheMaximum) {
    // A post with 120 likes leaves a maximum of 500 alone, and one with 800 raises it to 800.
    const struct {
        std::uint64_t maximum;
        std::int32_t likes;
        std::uint64_t after;
    } cases[] = {{500, 120, 500}, {500, 800, 800}};
    for (const auto& c : cases) {
        // Set anew for each case, so the second does not depend on what the first left behind.
        Player().maximumLikes(c.maximum);
        CollectAndTake(UserPostType::food, RewardType::FoodV0, c.likes);
        EXPECT_EQ(Player().maximumLikes(), c.after) << c.likes;
    }
}

TEST_F(UploadedImagePanelTest, TheVerifiedHintComesOnceForTheFirstVerifiedDressupPost) {
    auto& dialogs = *Services().GetComponent<DisplayDialogManager>();
    // Reads the dialog's node afresh on each call, because there is none until the first dialog is
    // made.
    auto dialogShown = [&] { return dialogs._dialogGO && dialogs._dialogGO->ActiveInHierarchy(); };

    // This post has verified comments too, so only its kind can keep the hint away.
    CollectAndTake(UserPostType::food, RewardType::FoodV2, 100, 2);
    EXPECT_FALSE(dialogShown()) << "a food post never shows it";

    Collect(UserPostType::dressup, RewardType::DressupV2, 100, 2);
    // At 4.3 s the last row is out but the reward popup is not yet due, so the hint comes between
    // the two.
    Seconds(4.3);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogs._dialogGO->GetComponent<DialogManagerPanel>()->DialogText->GetText(),
              "You got a verified comment\nVerified Comments give you alot of rewards!\nShare this upload your friends!");
    EXPECT_TRUE(VLDisplayImage::FirstVerifiedRecieved());
    // Closing it points the tap hint at the share button; the share button's tap dismisses it.
    Tap(dialogs._dialogGO->GetComponent<DialogManagerPanel>()->DialogButton->GetNode().Path());
    Seconds(0.5);
    EXPECT_FALSE(dialogShown());
    engine::Node* hint = At("MainMenu").GetComponent<TapController>()->Hint();
    ASSERT_NE(hint, nullptr);
    // Compares node addresses: the hint must hang under the share button itself, not merely be
    // visible somewhere.
    EXPECT_EQ(hint->Parent(), &At(Stats + "ShareButton"));
    EXPECT_TRUE(hint->ActiveSelf());
    // Together with the earlier waits this is past 5.2 s, so the reward popup is there to be
    // pressed.
    Seconds(1.0);
    ASSERT_TRUE(Views().PressPopupButton(RewardPopup, 0));
    Seconds(0.5);
    Tap(Stats + "ShareButton");
    EXPECT_FALSE(hint->ActiveSelf());

    // All four comments are verified on a dress-up post, so the hint would be due again if it were
    // not limited to the first time.
    CollectAndTake(UserPostType::dressup, RewardType::DressupV4, 100, 4);
    EXPECT_FALSE(dialogShown()) << "only the first time";
}

TEST_F(UploadedImagePanelTest, TheDeveloperMessageComesBeforeTheEleventhPostAndEitherButtonGoesOn) {
    // The handle holds a space and an ampersand on purpose, so the link checked below shows that
    // it was encoded.
    scope.Configure({{VLDisplayImage::DeveloperHandleKey, "vellora dev&co"}});
    for (const std::size_t button : {0u, 1u}) {
        // Sets the paid posts to the count at which the message is due. This comes before the
        // scene loads, and again in each round, because the round before has raised it by one.
        Player().post(VLDisplayImage::DeveloperMessagePost);
        auto& browser = dynamic_cast<platform::LocalBrowser&>(platform::Browser::Current());
        // The browser keeps its visits across both rounds, so only the increase is compared: one
        // for button 0, none for button 1.
        const std::size_t visits = browser.Visits().size();
        // A fresh screen each time: the message is shown once per screen.
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);
        Collect(UserPostType::dressup, RewardType::DressupV0, 120);
        // The first row would normally be out after 1.0 s, so no rows at 1.5 s shows that the
        // sequence is really held back.
        Seconds(1.5);
        ASSERT_TRUE(PopupShown(VLDisplayImage::DeveloperPopup));
        EXPECT_EQ(RowsShown(), 0) << "the post waits for the message";
        EXPECT_EQ(PostQueueManager::Instance().Slot(0).Status(), Status::UPLOADED);

        ASSERT_TRUE(Views().PressPopupButton(VLDisplayImage::DeveloperPopup, button));
        // The sequence starts only with the button press, so a full 5.2 s must fit in here, with a
        // little to spare.
        Seconds(5.5);
        EXPECT_TRUE(PopupShown(RewardPopup)) << "button " << button;
        EXPECT_EQ(PostQueueManager::Instance().Slot(0).Status(), Status::AVAILABLE);
        EXPECT_EQ(Player().post(), VLDisplayImage::DeveloperMessagePost + 1);
        ASSERT_EQ(browser.Visits().size(), visits + (button == 0 ? 1 : 0));
        if (button == 0) {
            EXPECT_EQ(browser.Visits().back().url, "https://www.instagram.com/vellora%20dev%26co");
        }
    }
}

TEST_F(UploadedImagePanelTest, TheDeveloperHandleIsPercentEncodedInItsLink) {
    // Dots pass through unchanged, so an ordinary handle stays readable in the link.
    EXPECT_EQ(VLDisplayImage::ProfileLink("vellora.game"), "https://www.instagram.com/vellora.game");
    // Slashes, the question mark, the equals sign and the ampersand are encoded, so a handle
    // cannot add path parts or a query to the link. The é becomes %C3%A9, its two UTF-8 bytes.
    EXPECT_EQ(VLDisplayImage::ProfileLink("a b/../?x=1&é"),
              "https://www.instagram.com/a%20b%2F..%2F%3Fx%3D1%26%C3%A9");
}

TEST_F(UploadedImagePanelTest, ABoostMultipliesTheLikesThenPaysItsExtraAfterFourSeconds) {
    // The player's social user is made as the game connects; the published post is then boosted too.
    ASSERT_TRUE(testsupport::RunFramesUntil(*engine, [] { return !GetSocialManager::Instance().User().id.empty(); }));
    CollectAndTake(UserPostType::dressup, RewardType::DressupV0, 120);
    ASSERT_TRUE(Display().CurrentPostActivityId().has_value());
    const std::string activity = *Display().CurrentPostActivityId();
    // Taken after the post has been paid, so the differences checked below come from the boost
    // alone.
    const std::uint64_t likes = Player().TotalLikesReceived();
    const std::int64_t coins = Player().NormalCurrency();
    const int popups = PopupsMade(RewardPopup);
    BoostRange(0.8f);

    Tap(Stats + "BoostButton");
    EXPECT_FALSE(At(Stats + "BoostButton").ActiveSelf());
    EXPECT_TRUE(GameDataAssets::DisplayImage().IsBoosted);
    EXPECT_TRUE(Display().ShownPost().isBoosted);
    // The boosted post has 120 × 2.8 = 336 likes, of which 120 were already counted on collecting;
    // only the other 216 are added to the total.
    EXPECT_EQ(Player().TotalLikesReceived(), likes + 216);
    EXPECT_EQ(Player().maximumLikes(), 336u);
    // 3.7 s and then 4.2 s lie on either side of the four seconds after which the extra is paid.
    Seconds(3.7);
    EXPECT_EQ(TextAt(Stats + "Likes/Count"), "336");
    EXPECT_EQ(PopupsMade(RewardPopup), popups) << "not before 4 s";
    Seconds(0.5);
    ASSERT_EQ(PopupsMade(RewardPopup), popups + 1);
    EXPECT_GT(Player().NormalCurrency(), coins) << "the boost's extra coins";
    EXPECT_FALSE(At(Stats + "BoostButton").ActiveSelf()) << "boosted once";
    // Stays empty until the service answers through the callback, so a missing answer fails the
    // assertion after the frames instead of passing unnoticed. The callbacks refer to this local,
    // so the answer has to come before the test ends.
    std::optional<UserPost> published;
    GetSocialManager::Instance().Service()->GetActivity(
        activity, [&](const platform::Activity& found) { published = *UserPost::FromJsonText(found.text); },
        [](const std::string& error) { ADD_FAILURE() << error; });
    Frames(2);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->fakeLikes, 336);
    EXPECT_TRUE(published->isBoosted);

    // A second boost is refused.
    ASSERT_TRUE(Views().PressPopupButton(RewardPopup, 0));
    // Called directly because the boost button is hidden after the first boost and cannot be
    // tapped. The wait that follows is longer than the four seconds a payout would take.
    Display().BoostPopup();
    Seconds(4.5);
    EXPECT_EQ(PopupsMade(RewardPopup), popups + 1);
}

TEST_F(UploadedImagePanelTest, ABoostOfNothingDoublesTheLikesWithoutAPopup) {
    CollectAndTake(UserPostType::food, RewardType::FoodV0, 120);
    const int popups = PopupsMade(RewardPopup);
    // With a multiplier of 0 the likes still double, 120 × 2 = 240, but there is no extra to pay
    // and so no new popup.
    BoostRange(0.0f);
    Tap(Stats + "BoostButton");
    Seconds(4.5);
    EXPECT_EQ(TextAt(Stats + "Likes/Count"), "240");
    EXPECT_EQ(PopupsMade(RewardPopup), popups);
}

TEST_F(UploadedImagePanelTest, ThePopupsBoostPlaysAVideoAndBoostsOnlyWhenItPaidOff) {
    auto& ads = dynamic_cast<platform::LocalAdMediation&>(platform::AdMediation::Current());
    BoostRange(1.0f);
    // No video ready: no offer.
    ads.SetReady(platform::LocalAdMediation::Format::RewardedVideo, false);
    Collect(UserPostType::food, RewardType::FoodV0, 100);
    Seconds(5.2);
    // The press reports false because the popup has no boost to offer without a video ready.
    EXPECT_FALSE(Views().PressPopupButton(RewardPopup, 1));
    ASSERT_TRUE(Views().PressPopupButton(RewardPopup, 0));
    Seconds(0.5);
    ads.SetReady(platform::LocalAdMediation::Format::RewardedVideo, true);
    // The skipped video comes first, as it must leave the post unboosted; the watched one then
    // runs on a fresh post.
    for (const auto outcome : {platform::LocalAdMediation::Outcome::Skipped, platform::LocalAdMediation::Outcome::Watched}) {
        Collect(UserPostType::food, RewardType::FoodV0, 100);
        Seconds(5.2);
        // The outcome is scripted before the press, since the press is what plays the video.
        ads.ScriptOutcome(outcome);
        ASSERT_TRUE(Views().PressPopupButton(RewardPopup, 1)) << "the popup offers the boost";
        Seconds(0.5);
        const bool watched = outcome == platform::LocalAdMediation::Outcome::Watched;
        EXPECT_EQ(GameDataAssets::DisplayImage().IsBoosted, watched);
        Seconds(4.5);
        if (!watched) continue;
        // 100 × (2 + 1) = 300.
        EXPECT_EQ(TextAt(Stats + "Likes/Count"), "300");
        // The boost's own popup offers no second boost.
        int shownWithBoost = 0;
        for (const auto& record : Views().Popups()) {
            if (record->templateName == RewardPopup && record->instance && record->instance->IsVisible()) {
                // Only popups still on screen count; those closed earlier in the test may well
                // have offered a boost.
                shownWithBoost += record->instance->Button(1)->GetNode().ActiveSelf() ? 1 : 0;
            }
        }
        EXPECT_EQ(shownWithBoost, 0);
    }
}

TEST_F(UploadedImagePanelTest, BackDuringTheCountOnlyTellsTheTutorialAfterwardsItGoesToTheProfile) {
    int backs = 0;
    engine::Object owner;
    // Counts the event the tutorial listens for, which is sent both during the count and
    // afterwards.
    EventManager::Instance()->AddListener(EVENTS::ON_UPLOADED_POST_BACK_BUTTON_CLICKED, owner, [&] { ++backs; });
    int feedbacks = 0;
    // Replaces the feedback popup with a counter, so the test sees when it is asked for.
    Display().feedbackPopup = [&] { ++feedbacks; };
    // With four posts already paid, the one collected here is the fifth, which is when feedback is
    // asked for.
    Player().post(4);

    Collect(UserPostType::food, RewardType::FoodV0, 100);
    Seconds(2.0);
    // Called directly because the back button cannot be pressed during the count. The event goes
    // out, yet the panel stays.
    Display().CloseImage();
    Frames(2);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(Views().IsVisible("MainMenu", "UploadedImagePanel"));

    // 2.0 + 3.2 = 5.2 s, by which time the popup is there and the back button works again.
    Seconds(3.2);
    ASSERT_TRUE(Views().PressPopupButton(RewardPopup, 0));
    Seconds(0.5);
    Tap(Screen + "Header/BackButton");
    Seconds(0.5);
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(Views().IsVisible("MainMenu", "UploadedImagePanel"));
    EXPECT_TRUE(Views().IsVisible("MainMenu", "BottomPanel"));
    EXPECT_TRUE(Views().IsVisible("MainMenu", "ProfilePanel"));
    // The rows are hidden on leaving, so a later post starts its reveal from none.
    EXPECT_EQ(RowsShown(), 0);
    EXPECT_EQ(feedbacks, 1) << "the fifth paid post";
}

// The shared picture is the screen as the player saw it, on the popup and in the invite view; the popup's
// channels share it again and "Save" keeps it in the gallery.
TEST_F(UploadedImagePanelTest, ShareTakesTheScreenShowsItInThePopupAndOpensTheInviteViewWithIt) {
    // Sharing takes a picture of what was drawn, so the scene needs something to render to. Its
    // size is the size expected of the picture below.
    engine->SetRenderStage(engine::Renderer::CreateOffscreen(540, 960));
    testsupport::TempDir folder;
    // The invite view writes to a temporary folder. The folder is declared first and so destroyed
    // last, after the view that uses it.
    auto invites = std::make_shared<platform::LocalInviteView>(folder / platform::LocalInviteView::FileName);
    platform::InviteView::Scoped installed(invites);
    const std::filesystem::path device = scope.Folders().device;
    CollectAndTake(UserPostType::dressup, RewardType::DressupV0, 120);

    // No time passes with the tap itself, so the three frames after it can be counted exactly.
    GameTest::Tap(Stats + "ShareButton", 0.0);
    Frames(3);  // drawn and taken, shown, then shared
    const std::string Popup = Screen + "Share/SharePopup/Card/";
    EXPECT_TRUE(At(Screen + "Share/SharePopup").ActiveSelf());
    const auto& shot = At(Popup + "Picture/Shot").GetComponent<engine::Image>()->Picture();
    // Asserted before its size is read, as there may be no picture.
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 540);
    EXPECT_EQ(shot->height, 960);
    ASSERT_TRUE(invites->IsOpen());
    // The popup shows the picture from memory, whereas the invite view is handed a file, so both
    // are checked.
    EXPECT_EQ(invites->OpenContent()->imageFile, (device / platform::LocalGallery::SharedFile).string());
    EXPECT_TRUE(std::filesystem::exists(device / platform::LocalGallery::SharedFile));
    Seconds(0.6);
    EXPECT_EQ(At(Screen + "Share/SharePopup").GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f) << "faded in";

    // The invite view lies over the popup and takes the player's channel; the share is told, and a sent invite
    // with the picture is told as a shared picture too.
    auto analytics = std::dynamic_pointer_cast<platform::LocalEngineAnalytics>(
        scope.Services().Device().Analytics().engineAnalytics);
    // Keeps only the three sharing events, in the order they were sent, and marks those that carry
    // parameters with "+". Other analytics calls made along the way are thus ignored.
    const auto told = [&] {
        std::vector<std::string> names;
        for (const auto& call : analytics->Calls()) {
            const std::string name = call.arguments.value("name", "");
            if (name == "image_shared" || name == "invite_send" || name == "invite_button_clicked") {
                names.push_back(name + (call.parameters && !call.parameters->empty() ? "+" : ""));
            }
        }
        return names;
    };
    EXPECT_EQ(told(), (std::vector<std::string>{"image_shared+", "invite_button_clicked"}));
    Tap("MainMenuPopups/InviteViewHost/InviteView/Card/Channels/Messages");
    EXPECT_EQ(invites->SentCount(), 1);
    Seconds(0.2);
    // The list is cumulative: the first two entries are from opening the view, the last two from
    // sending. The second image_shared has no parameters, hence no "+".
    EXPECT_EQ(told(), (std::vector<std::string>{"image_shared+", "invite_button_clicked", "image_shared",
                                                "invite_send"}));
    GameTest::Tap(Popup + "Channels/Row0/Instagram/Button", 0.2);
    EXPECT_TRUE(invites->IsOpen()) << "a channel shares the same picture again";
    Tap("MainMenuPopups/InviteViewHost/InviteView/Card/Close");

    Tap(Popup + "Buttons/Row0/Save");
    EXPECT_TRUE(std::filesystem::exists(device / "pictures" / "Vellora-1.png"));
    ASSERT_TRUE(PopupShown("WarningMessagePopUp"));
    // The newest record is the last in the list, so back() is the message just shown.
    EXPECT_EQ(Views().Popups().back()->labels, (std::vector<std::string>{"Saving", "ok"}));
    ASSERT_TRUE(Views().PressPopupButton("WarningMessagePopUp", 0));
    Seconds(0.5);
    Tap(Popup + "Buttons/Row0/Close");
    EXPECT_FALSE(At(Screen + "Share/SharePopup").ActiveSelf());
}

TEST_F(UploadedImagePanelTest, ASaveThatFailsWarnsAndAShareBeforeAnyPictureOpensNothing) {
    engine->SetRenderStage(engine::Renderer::CreateOffscreen(540, 960));
    auto invites = std::make_shared<platform::LocalInviteView>();
    platform::InviteView::Scoped installed(invites);
    // The test keeps its own gallery object so that it can make a save fail on demand.
    auto gallery = std::make_shared<platform::LocalGallery>(scope.Folders().device);
    platform::Gallery::Scoped galleryInstalled(gallery);
    CollectAndTake(UserPostType::food, RewardType::FoodV0, 100);

    auto& sharing = *At(Screen).GetComponent<VLScreenshotManager>();
    // Both calls come before any picture has been taken, so the screenshot handed to SaveImage is
    // still the initial one. Neither may open the invite view or report a save.
    sharing.ShareButtonClicked(0);
    sharing.SaveImage(sharing.screenshotTexture);
    Frames(3);
    EXPECT_FALSE(invites->IsOpen());
    EXPECT_FALSE(PopupShown("WarningMessagePopUp"));

    GameTest::Tap(Stats + "ShareButton", 0.0);
    Seconds(0.2);
    // The invite view lies over the share popup, so it is closed before the save button is tapped.
    Tap("MainMenuPopups/InviteViewHost/InviteView/Card/Close");
    gallery->FailNext(1);
    Tap(Screen + "Share/SharePopup/Card/Buttons/Row0/Save");
    EXPECT_FALSE(PopupShown("WarningMessagePopUp")) << "no \"Saving\" for a picture not saved";
    // Not even the folder is made when the save fails.
    EXPECT_FALSE(std::filesystem::exists(scope.Folders().device / "pictures"));
    const auto* toast = engine->FindObjectOfType<MessagePopupManager>(true);
    ASSERT_NE(toast, nullptr);
    // The failure is told in the message view, not in the popup that announces a successful save.
    EXPECT_TRUE(Views().IsVisible(MessagePopupManager::ViewCategory, MessagePopupManager::ViewName));
    EXPECT_EQ(toast->popupHeader->GetText(), VLScreenshotManager::NotSavedHead);
}

}  // namespace
}  // namespace vellora
