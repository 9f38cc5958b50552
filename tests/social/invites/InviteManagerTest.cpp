/*
 * Checks the four invite rewards, from the counting of referred players to the claim, the weekly
 * reset and the sending of an invite. A tier depends on c, the referred count minus a stored
 * starting position, and the tiers' statuses are read and written through static functions.
 * Referred adds players to the service, and Calculate has to follow before the tiers reflect them.
 * A reset clears the tiers and moves the position, so that counting starts again.
 */
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/time/TimeController.h"
#include "TempDir.h"
#include "engine/Clock.h"
#include "engine/ui/Button.h"
#include "platform/mobile/LocalInviteView.h"
#include "platform/views/Popup.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "minigames/travel/TravelPanelManager.h"
#include "platform/settings/Settings.h"
#include "social/invites/InviteManager.h"
#include "social/profile/ProfileFixture.h"

namespace vellora {
namespace {

using Status = InviteManager::ReferralRewardStatus;
constexpr Status N = Status::NotReady, R = Status::Ready, U = Status::Used;
const std::string Popup = "MainMenuPopups/InviteFriendsPopUp(Clone)/Card/Referrals/";

class InviteManagerTest : public testsupport::ProfileFixture {
protected:
    InviteManager& Invites() { return *InviteManager::Instance; }
    // `count` players who joined through the player's invites.
    void Referred(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter runs on across calls, which keeps the names different and gives the
            // total so far, so a test can add just the players it still lacks.
            Social().RecordReferral(PlayerId(), Player("Joined " + std::to_string(referred_++)).CurrentUser().id);
        }
    }
    // Works the tiers out and waits for the referred count's answer.
    void Calculate() {
        Invites().CalculateReferral();
        Frames(3);
    }
    std::array<Status, 4> Tiers() {
        std::array<Status, 4> tiers{};
        for (int i = 0; i < 4; ++i) tiers[static_cast<std::size_t>(i)] = InviteManager::GetRewardStatus(i);
        return tiers;
    }
    static void Store(const std::string& key, int value) { platform::Settings::Current().SetInt(key, value); }

    int referred_ = 0;
};

TEST_F(InviteManagerTest, TiersBecomeReadyByTheCountSinceTheLastReset) {
    struct Case {
        int position, referred;
        std::array<Status, 4> before, after;
    };
    // All cases use the same player, and referred players are never taken away, so the counts have
    // to rise from case to case: 3, 7, 10 and 15. With c = 3 the first tier is ready, with 5 the
    // second as well, and with 15 all four.
    const std::vector<Case> cases = {
        {0, 3, {N, N, N, N}, {R, N, N, N}},   // a tier at its threshold
        {2, 7, {N, N, N, N}, {R, R, N, N}},   // c = 5
        {8, 10, {N, N, N, N}, {N, N, N, N}},  // c = 2
        {0, 15, {U, N, N, N}, {U, R, R, R}},  // a used tier stays used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.referred));
        Store("NewReferralSystemInitialPosition", c.position);
        for (int i = 0; i < 4; ++i) InviteManager::SetReward(i, c.before[static_cast<std::size_t>(i)]);
        // Adds the difference to the total so far: 3, 4, 3 and then 5 players.
        Referred(c.referred - referred_);
        Calculate();
        EXPECT_EQ(Tiers(), c.after);
        // The local count is the full number of referred players, without the starting position
        // taken off.
        EXPECT_EQ(InviteManager::LocalInvitesCount(), c.referred);
    }
}

TEST_F(InviteManagerTest, WithoutACountTheLocalOneStandsInAndResetsWait) {
    // The failures are set before the new component exists, so its first requests already meet
    // them and its referred count stays at -1.
    Social().Control().FailNext("GetReferredUsers", 2, "offline");
    InviteManager& fresh = At("MainMenu").AddChild("FreshInvites").AddComponent<InviteManager>();  // never counted
    Store("NewReferralSystemInitialPosition", 1);
    fresh.AddInvite(4);  // local count 4, c = 3
    EXPECT_EQ(Tiers(), (std::array<Status, 4>{R, N, N, N}));
    EXPECT_EQ(fresh.GetReferredCount(), -1);
    Frames(3);
    // A reset takes its new starting position from the referred count, so without one it leaves
    // the tiers alone.
    fresh.ResetReferral();
    EXPECT_EQ(Tiers(), (std::array<Status, 4>{R, N, N, N})) << "no reset before a count has come";
}

TEST_F(InviteManagerTest, OnlyAReadyTierIsClaimedItsUploadGivenAndTheLastClaimStartsAgain) {
    Referred(3);
    Calculate();
    Invites().Display();
    Frames(3);
    EXPECT_EQ(TextAt(Popup + "Amount"), "3/15 Invites Sent");
    EXPECT_FALSE(At(Popup + "Tier1/Claim").GetComponent<engine::Button>()->Interactable());
    Invites().RewardPlayer(1);  // not ready: nothing
    EXPECT_EQ(Tiers(), (std::array<Status, 4>{R, N, N, N}));

    Tap(Popup + "Tier0/Claim");
    EXPECT_EQ(Tiers(), (std::array<Status, 4>{U, N, N, N}));
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), RewardType::TravelV1);
    EXPECT_TRUE(Visible("SelectCountryPanel")) << "the travel map opens as for a bought upload";

    // The second and third tiers are marked as used by hand, so claiming the fourth completes the
    // set and starts the reset. The position becomes 3, the players referred so far, which brings
    // c back to 0.
    for (int i = 1; i < 3; ++i) InviteManager::SetReward(i, U);
    InviteManager::SetReward(3, R);
    Invites().RewardPlayer(3);
    Frames(3);
    EXPECT_EQ(Tiers(), (std::array<Status, 4>{N, N, N, N}));
    EXPECT_EQ(InviteManager::NewReferralPosition(), 3) << "the count starts again from the referred players";
}

TEST_F(InviteManagerTest, ANewPeriodStartsWhereTheLastOneEnded) {
    TimeController& timer = *Invites().TimeManager;
    const std::uint64_t week = 7ull * 24 * 3600 * 1000;
    EXPECT_EQ(timer.WaitTime(), week);
    const auto now = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    // The start is in clock ticks while the waiting time is in milliseconds, which is why each is
    // multiplied by a different factor. A week that began eight days ago has been over for one
    // day.
    const std::uint64_t start = now - 8ull * 24 * 3600 * engine::Clock::TicksPerSecond;  // ended a day ago
    timer.Create(start, week);
    timer.StartTimer();
    Referred(3);
    Calculate();
    // The tier has to be ready at this point, or finding it not ready at the end would prove
    // nothing.
    ASSERT_EQ(InviteManager::GetRewardStatus(0), R);
    Seconds(1.5);
    // The new period begins at the old one's end and not at the present moment, so one of its
    // seven days has already passed.
    EXPECT_EQ(timer.StartTime(), start + week * static_cast<std::uint64_t>(engine::Clock::TicksPerMillisecond));
    EXPECT_EQ(timer.Status(), TimeController::TimeStatus::InProgress);
    EXPECT_EQ(InviteManager::GetRewardStatus(0), N) << "the period's end reset the tiers";
}

TEST_F(InviteManagerTest, AnInviteFromTheFriendsListGoesThroughTheChosenChannel) {
    testsupport::TempDir folder;
    auto view = std::make_shared<platform::LocalInviteView>(folder / platform::LocalInviteView::FileName);
    // The folder is declared before the view and this guard, so it is removed after the guard has
    // gone.
    platform::InviteView::Scoped installed(view);
    VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::FriendsListPanel, true);
    Frames(3);
    Tap("MainMenu/FriendsListPanel/Content/InviteFriends");
    auto* popup = At("MainMenuPopups/InviteFriendsPopUp(Clone)").GetComponent<platform::Popup>();
    ASSERT_NE(popup, nullptr);
    // The button's path is taken from the popup itself, so the test does not depend on how the
    // popup names its buttons.
    Tap(popup->Button(0)->GetNode().Path());  // "Invite"
    Frames(2);
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(view->OpenContent()->referrerId, PlayerId());
    EXPECT_TRUE(At("MainMenuPopups/InviteViewHost/InviteView").ActiveSelf());
    Tap("MainMenuPopups/InviteViewHost/InviteView/Card/Channels/Copy link");
    // Choosing a channel counts as one sent invite, closes the view and leaves its file in the
    // folder.
    EXPECT_EQ(view->SentCount(), 1);
    EXPECT_FALSE(At("MainMenuPopups/InviteViewHost/InviteView").ActiveSelf());
    EXPECT_TRUE(std::filesystem::exists(folder / platform::LocalInviteView::FileName));
}

}  // namespace
}  // namespace vellora
