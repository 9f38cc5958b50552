/*
 * Plays the notification flow on the menu screens with a local social service. Friends or the
 * service itself create notifications, moving the device clock lets the listener pick them up, and
 * the tests then read popups, the badge, list rows, stored statuses and the player's balances.
 * Popups lie over the screens, so the list is opened through a helper that closes them first. Held
 * or failing answers are set up before the step they are meant to hit. Rewards are checked both
 * through taps on rows and by calling the controller directly.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../drawer/MenuWithFriends.h"
#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "core/util/StringUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/settings/Settings.h"
#include "platform/socialservice/LocalSocialService.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/records/UserPost.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/notifications/NotificationController.h"

namespace vellora {
namespace {

const std::string Home = "MainMenu/HomeScreenPanel/";
const std::string Feed = "MainMenu/FeedPanel/";
const std::string Panel = "MainMenu/NotificationPanel/";
// Built from Panel, which must stay defined above it: constants like these are initialised in the
// order in which they stand in the file.
const std::string Rows = Panel + "Content/List/Content/";

// An empty amount leaves its key out altogether instead of storing an empty text. The word
// "reward" in the message is what gives the row its Special look.
platform::NotificationContent Reward(const std::string& credit, const std::string& premium = "") {
    platform::NotificationContent content{"Here is your reward!", platform::NotificationAction{"reward", {}}};
    if (!credit.empty()) content.action->data["credit"] = credit;
    if (!premium.empty()) content.action->data["premiumCredit"] = premium;
    return content;
}

class NotificationScreensTest : public testsupport::MenuWithFriends {
protected:
    NotificationScreensTest() {
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
        // Turned on before any popup can appear, because the tests read popups back from their
        // records.
        platform::Views::Current().SetRecording(true);
    }

    std::string Player() { return GetSocialManager::Instance().User().id; }
    VLPlayerData& Data() { return GameDataAssets::PlayerData(); }
    // The incoming listener looks for new notifications once a second of the device's clock.
    void Deliver() {
        // One and a half seconds is longer than the listener's period, so a look is due for
        // certain; the frames then let the request go out and its answer arrive.
        clock->AdvanceSeconds(1.5);
        Frames(3);
    }

    // Keeps the recorded order, so back() is the latest popup. Closed ones stay in the result;
    // whether a popup is still up has to be read from its instance.
    std::vector<std::shared_ptr<platform::PopupRecord>> Popups() {
        std::vector<std::shared_ptr<platform::PopupRecord>> shown;
        for (const auto& record : platform::Views::Current().Popups()) {
            if (record->templateName == NotificationController::PopupName) shown.push_back(record);
        }
        return shown;
    }
    // The statuses of the player's notifications on the service, newest first.
    std::vector<platform::SocialNotification> Stored(std::vector<std::string> statuses = {"unread", "read",
                                                                                          "consumed"}) {
        // The callback fills this local variable, so the answer has to arrive during the two
        // frames run below, while the variable still exists. A held GetNotifications must be
        // released before calling this.
        std::vector<platform::SocialNotification> all;
        Social().GetNotifications(statuses, {},
                                  [&all](const platform::Page<platform::SocialNotification>& page) { all = page.entries; },
                                  {});
        Frames(2);
        return all;
    }
    // Closes every notification popup still up: they lie over the screens.
    void ClosePopups() {
        for (int i = 0; i < 10; ++i) {
            // Button 1 closes a popup, while button 0 would open the list. The result is ignored
            // because later rounds usually find no popup left. The ten rounds run about five
            // seconds of frames in any case, which counts in tests that depend on timing.
            platform::Views::Current().PressPopupButton(NotificationController::PopupName, 1);
            Seconds(0.5);
        }
    }
    // Opens the notifications from the bar of the home screen or the feed.
    void OpenNotificationsFrom(const std::string& page) {
        ClosePopups();
        GameTest::Tap(page == Home ? "MainMenu/BottomPanel/HomeButton" : "MainMenu/BottomPanel/FeedButton", 1.5);
        GameTest::Tap(page + "SocialTopBar/NotificationsButton", 1.5);
        // A fatal assertion in a helper leaves only the helper; the calling test still goes on to
        // its next line.
        ASSERT_TRUE(Visible("NotificationPanel"));
    }
    // Each row holds one child per look and shows one of them, so the tap has to go to the look
    // that is active now.
    void TapRow(int index) { GameTest::Tap(Rows + "Item" + std::to_string(index) + "/" + RowLook(index), 0.5); }
    // Gives the name of the first active look, or an empty string when none is shown. The row
    // itself must exist.
    std::string RowLook(int index) {
        for (const char* look : {"Basic", "Special", "Upload"}) {
            if (At(Rows + "Item" + std::to_string(index) + "/" + look).ActiveSelf()) return look;
        }
        return "";
    }
    std::string RowText(int index) { return TextAt(Rows + "Item" + std::to_string(index) + "/" + RowLook(index) + "/Words/Text"); }
};

TEST_F(NotificationScreensTest, AFriendsNotificationPopsUpAndRaisesTheBadgeOfTheBarShowing) {
    Friend("Bea <b>Bold</b>");  // the friendship itself notifies the player
    Deliver();
    // Has to be a fatal check, since back() on an empty vector is undefined.
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back()->labels.at(0), StringUtility::EscapeRichText("Bea <b>Bold</b> added you as a friend"))
        << "the sender's name brings no markup";
    EXPECT_EQ(Popups().back()->labels.at(1), "just now");
    // The sender's avatar, an art file of the icon table, is drawn in the popup's picture.
    ASSERT_TRUE(Popups().back()->instance);
    engine::Node* picture = Popups().back()->instance->GetNode().Find("Card/Pictures/Picture0/Image");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<engine::Image>()->ArtFile(), GameDataAssets::AvatarIcons().Icon(0));
    EXPECT_TRUE(At(Home + "SocialTopBar/NotificationsButton/Badge").ActiveSelf());
    // The friendship is the single unread notification so far.
    EXPECT_EQ(TextAt(Home + "SocialTopBar/NotificationsButton/Badge/Label"), "1");

    // The popup's first button leads to the list.
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(NotificationController::PopupName, 0));
    Seconds(1.5);
    EXPECT_TRUE(Visible("NotificationPanel"));
    EXPECT_FALSE(Popups().back()->instance && Popups().back()->instance->IsVisible()) << "it stays over the list";
    EXPECT_EQ(RowLook(0), "Basic");
    EXPECT_TRUE(At(Rows + "Item0/Basic/UnreadDot").ActiveSelf());
    EXPECT_EQ(At(Rows + "Item0/Basic/Picture").GetComponent<engine::Image>()->ArtFile(),
              GameDataAssets::AvatarIcons().Icon(0));
}

TEST_F(NotificationScreensTest, ThePopupClosedBeforeTheAvatarArrivesStaysClosed) {
    // Held before the friendship is made, so the popup has to appear without its avatar and the
    // request for it is still open when the popup is closed.
    Social().Control().Hold("GetUser");
    Friend("Bea");
    Deliver();
    ASSERT_EQ(Popups().size(), 1u);
    // The avatar arrives while the popup is still closing.
    ASSERT_TRUE(platform::Views::Current().PressPopupButton(NotificationController::PopupName, 1));
    // No frame runs between the button press and this release, so the answer meets a popup that is
    // still closing.
    Social().Control().ReleaseAll();
    Frames(60);
    // The count would reveal a second popup, and the visibility check below the same popup shown
    // again.
    ASSERT_EQ(Popups().size(), 1u);
    const auto& popup = Popups().back()->instance;
    EXPECT_FALSE(popup && popup->IsVisible()) << "the closed popup came back";
}

// The names cross over: PremiumCurrency appears under Money and NormalCurrency under Coins. Unlike
// the leaderboard's counts, 12,500 keeps one decimal here.
TEST_F(NotificationScreensTest, TheBarShowsMoneyInCoinTextAndCoinsInCashTextAndBackReturnsToItsScreen) {
    Data().PremiumCurrency(12'500);
    Data().NormalCurrency(300);
    Frames(2);
    EXPECT_EQ(TextAt(Home + "SocialTopBar/Money/Amount"), "12.5K");
    EXPECT_EQ(TextAt(Home + "SocialTopBar/Coins/Amount"), "300");
    EXPECT_FALSE(At(Home + "SocialTopBar/NotificationsButton/Badge").ActiveSelf()) << "no notification: no badge";

    // Opened from the feed and not from home, so the back button can only pass by remembering
    // where the list was opened.
    OpenNotificationsFrom(Feed);
    GameTest::Tap(Panel + "Header/BackButton", 1.5);
    EXPECT_TRUE(Visible("FeedPanel"));
}

TEST_F(NotificationScreensTest, TappingACommentRowOpensThePostWhoseBackReturnsToTheList) {
    Friend("Bea");
    UserPost post;
    post.type = UserPostType::food;
    post.postData = "{}";
    std::string postId;
    Social().PostActivity({post.ToJsonText()}, platform::PostTarget::ToTimeline(),
                          [&postId](const platform::Activity& activity) { postId = activity.id; }, {});
    // The post's id arrives through the callback, and the friend's comment below needs it, so
    // these frames must run first.
    Frames(2);
    // Sent through the friend's own client: the notification has to come from someone other than
    // the post's author.
    others.back()->PostActivity({R"({"by":"Bea","commentText":"Yum"})"}, platform::PostTarget::CommentOn(postId), {},
                                {});
    Deliver();
    OpenNotificationsFrom(Home);
    // The newest notification comes first, so the comment is row 0 and the friendship row 1. The
    // test stops here if that fails, because tapping another row would lead elsewhere.
    ASSERT_EQ(RowText(0), "Bea commented on your post");
    TapRow(0);
    Seconds(1.5);
    EXPECT_TRUE(Visible("FeedSinglePostPanel"));
    // Asks for read ones only: the untouched friendship must still be unread, so the count is one
    // and not two.
    EXPECT_EQ(Stored({"read"}).size(), 1u) << "the tapped row is read";
    GameTest::Tap("MainMenu/FeedSinglePostPanel/Header/BackButton", 1.5);
    EXPECT_TRUE(Visible("NotificationPanel"));
}

// The service and a friend send rewards with the same text, which look alike in the list. The
// sender decides: the service's pays 100 coins and 5 money and becomes consumed, while the
// friend's pays nothing and only becomes read.
TEST_F(NotificationScreensTest, OnlyTheServicesRewardPaysAndOnlyOnce) {
    Friend("Bea");
    Social().SendSystemNotification({Player()}, Reward("100", "5"));
    others.back()->SendNotification({Player()}, Reward("100"), {}, {});
    Deliver();
    // Taken after delivery and before the taps, so the differences below come from the taps alone.
    const std::int32_t coins = Data().NormalCurrency();
    const std::int32_t money = Data().PremiumCurrency();
    OpenNotificationsFrom(Home);
    ASSERT_EQ(RowLook(0), "Special");
    ASSERT_EQ(RowLook(1), "Special");
    // Row 0 is the friend's reward, sent last, and row 1 the service's. Each is tapped twice to
    // show that a repeat adds nothing.
    TapRow(0);
    TapRow(0);
    TapRow(1);
    TapRow(1);
    EXPECT_EQ(Data().NormalCurrency(), coins + 100);
    EXPECT_EQ(Data().PremiumCurrency(), money + 5);

    const auto stored = Stored();
    int consumed = 0;
    for (const auto& notification : stored) {
        // Skips the friendship's own notification, which is stored alongside the two rewards.
        if (notification.text != "Here is your reward!") continue;
        EXPECT_EQ(notification.status, notification.sender == "system" ? "consumed" : "read") << notification.sender;
        consumed += notification.status == "consumed";
    }
    EXPECT_EQ(consumed, 1);

    // Shown again, the list keeps the forged one (read) and the collected one is gone.
    GameTest::Tap(Panel + "Header/BackButton", 1.5);
    OpenNotificationsFrom(Home);
    int rewardRows = 0;
    // Walks the rows until the first missing number, so it relies on items being numbered from 0
    // without gaps.
    for (int i = 0; At(Rows).Find("Item" + std::to_string(i)); ++i) rewardRows += RowLook(i) == "Special";
    EXPECT_EQ(rewardRows, 1);
}

// Calls the controller directly to cover what is hard to set up on screen. A reward that is read
// but not consumed still pays, a consumed one does not, and the two amounts are judged separately:
// "abc" coins pay 0 while "12" money in the same reward is paid.
TEST_F(NotificationScreensTest, RewardsBySenderStatusAndAmount) {
    NotificationController* controller = NotificationController::Instance();
    ASSERT_NE(controller, nullptr);
    const struct {
        const char* sender;
        const char* status;
        const char* credit;
        const char* premium;
        std::int32_t coins, money;  // paid by the first tap; a second pays nothing
    } cases[] = {
        {"system", "unread", "100", "", 100, 0},
        {"system", "read", "", "7", 0, 7},
        {"system", "consumed", "100", "7", 0, 0},
        {"system", "unread", "-100", "1.5", 0, 0},
        {"system", "unread", "abc", "12", 0, 12},
        {"4242", "unread", "100", "7", 0, 0},
    };
    int id = 0;
    for (const auto& c : cases) {
        platform::SocialNotification notification;
        // A separate id for each case, n1 to n6, keeps a reward collected in one case distinct
        // from the next.
        notification.id = "n" + std::to_string(++id);
        notification.sender = c.sender;
        notification.status = c.status;
        notification.action = Reward(c.credit, c.premium).action;
        for (int tap = 0; tap < 2; ++tap) {
            // Read again before each tap, so each check sees only what that tap paid. The balances
            // themselves keep growing from case to case.
            const std::int32_t coins = Data().NormalCurrency();
            const std::int32_t money = Data().PremiumCurrency();
            controller->HandleNotificationAction(notification);
            EXPECT_EQ(Data().NormalCurrency() - coins, tap == 0 ? c.coins : 0) << c.sender << ' ' << c.status << " tap " << tap;
            EXPECT_EQ(Data().PremiumCurrency() - money, tap == 0 ? c.money : 0) << c.sender << ' ' << c.status << " tap " << tap;
        }
    }
    // Sums stop at the 32-bit maximum.
    Data().NormalCurrency(2'147'483'600);
    platform::SocialNotification big;
    big.id = "big";
    big.sender = "system";
    big.status = "unread";
    big.action = Reward("1000").action;
    // 2,147,483,600 + 1,000 would be 2,147,484,600, which is 953 above the largest 32-bit value; a
    // plain addition would overflow.
    controller->HandleNotificationAction(big);
    EXPECT_EQ(Data().NormalCurrency(), 2'147'483'647);
}

TEST_F(NotificationScreensTest, AFailedPageIsAskedAgainAfterABackOffNotEveryFrame) {
    Friend("Bea");
    Deliver();
    Social().Control().FailNext("GetNotifications", 3, "offline");
    // Cleared after the delivery, whose own requests would otherwise count towards the limit
    // below.
    Social().Control().ClearCalls();
    OpenNotificationsFrom(Home);
    Frames(30);
    // The list has been open for about two seconds by now: 1.5 s in the tap and 30 frames after
    // it. Asking every frame would have given over a hundred calls.
    EXPECT_LE(Social().Control().CallsOf("GetNotifications").size(), 2u);
    // Long enough for the three queued failures and the waits between them to pass, after which
    // the page loads.
    Seconds(8.0);
    EXPECT_EQ(RowText(0), "Bea added you as a friend") << "the list came after the retries";
}

TEST_F(NotificationScreensTest, MarkingAllReadReloadsTheListWithoutUnreadDots) {
    Friend("Bea");
    Friend("Cy");
    Deliver();
    OpenNotificationsFrom(Home);
    // Makes sure a dot was there to begin with; without it the two checks at the end would prove
    // nothing.
    ASSERT_TRUE(At(Rows + "Item1/Basic/UnreadDot").ActiveSelf());
    GameTest::Tap(Panel + "Content/ClearAllButton", 1.0);
    // Both sides are checked: the statuses held by the service here, and the reloaded rows below.
    EXPECT_EQ(Stored({"read"}).size(), 2u);
    EXPECT_FALSE(At(Rows + "Item0/Basic/UnreadDot").ActiveSelf());
    EXPECT_FALSE(At(Rows + "Item1/Basic/UnreadDot").ActiveSelf());
}

}  // namespace
}  // namespace vellora
