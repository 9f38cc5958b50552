/*
 * Counts the players who joined through invites, turns the count into reward tiers and opens the
 * platform's invite view. The count is gathered page by page, and the finished total goes to
 * Evaluate, which stores it, marks the reached tiers as ready and resets once all are used. Start,
 * added invites and claims reach Evaluate too, through CalculateReferral, with the last answer or
 * the local count. The timer also asks for a reset at the end of each period. Counters and tiers
 * are kept in the settings store, the last answer only in memory.
 */
#include "social/invites/InviteManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/services/GetSocialManager.h"
#include "core/time/DisplayTime.h"
#include "core/time/TimeController.h"
#include "core/time/TimerUtils.h"
#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/mobile/Gallery.h"
#include "platform/mobile/InviteView.h"
#include "platform/settings/Settings.h"
#include "platform/socialservice/SocialService.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

namespace {

constexpr const char* TempInvitesKey = "ReferralSystemTempInvitesCount";
constexpr const char* UsersCountKey = "ReferralSystemUsersCount";
constexpr const char* PositionKey = "NewReferralSystemInitialPosition";
constexpr const char* StatusKey = "ReferralRewardStatus";

platform::SettingsStore& Store() { return platform::Settings::Current(); }

// Must hold before an id is used as an index into Rewards.
bool ValidTier(int id) { return id >= 0 && id < InviteManager::TierCount; }

void Send(ANALYTICS_EVENTS event) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) analytics->SendEvent(event);
}

}  // namespace

// --- stored counters and tiers

int InviteManager::LocalInvitesCount() { return Store().GetInt(TempInvitesKey, 0); }
void InviteManager::LocalInvitesCount(int value) { Store().SetInt(TempInvitesKey, value); }
int InviteManager::InvitesCount() { return Store().GetInt(UsersCountKey, 0); }
int InviteManager::NewReferralPosition() { return Store().GetInt(PositionKey, 0); }
void InviteManager::NewReferralPosition(int value) { Store().SetInt(PositionKey, value); }

// Each tier has its own key, such as ReferralRewardStatus2 for the third. A stored number outside
// 0 to 2 reads as NotReady, so the cast cannot yield a value the enum lacks.
InviteManager::ReferralRewardStatus InviteManager::GetRewardStatus(int rewardId) {
    const int stored = Store().GetInt(StatusKey + std::to_string(rewardId), 0);
    if (stored < 0 || stored > static_cast<int>(ReferralRewardStatus::Used)) return ReferralRewardStatus::NotReady;
    return static_cast<ReferralRewardStatus>(stored);
}

void InviteManager::SetReward(int rewardId, ReferralRewardStatus status) {
    Store().SetInt(StatusKey + std::to_string(rewardId), static_cast<int>(status));
}

bool InviteManager::IsRewardAvailable(int rewardId) {
    return GetRewardStatus(rewardId) != ReferralRewardStatus::Used;
}

bool InviteManager::AllUsed() {
    for (int id = 0; id < TierCount; ++id) {
        if (GetRewardStatus(id) != ReferralRewardStatus::Used) return false;
    }
    return true;
}

// --- lifetime and the refresh period

void InviteManager::Start() {
    CalculateReferral();
    if (TimeManager) {
        TimeManager->Id = TimerId;
        // Only an empty timer gets a period that starts now; in any other state it keeps the one
        // it has.
        if (TimeManager->Status() == TimeController::TimeStatus::Empty) {
            CreateTimer(static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()));
        }
        TimeManager->Init();
    }
}

void InviteManager::OnEnable() {
    if (!TimeManager) return;
    completed_ = TimeManager->CompletedCallback.Subscribe([this](int id) { TimeCompleted(id); });
    progress_ = TimeManager->InProgressCallback.Subscribe(
        [this](int id, std::uint64_t start, std::uint64_t wait) { ShowRemainingTime(id, start, wait); });
}

void InviteManager::OnDisable() {
    completed_ = {};
    progress_ = {};
}

// The start is in clock ticks, the wait in milliseconds. A negative wait becomes 0, since the cast
// to unsigned would turn it into an enormous one.
void InviteManager::CreateTimer(std::uint64_t startTime) {
    const std::int64_t wait = refreshTime.TotalMilliseconds();
    TimeManager->Create(startTime, static_cast<std::uint64_t>(std::max<std::int64_t>(wait, 0)));
    TimeManager->StartTimer();
}

void InviteManager::TimeCompleted(int id) {
    if (id != TimerId || !TimeManager) return;
    // The next period starts where the last one ended, however late the game noticed.
    const std::uint64_t end =
        TimeManager->StartTime() + TimeManager->WaitTime() * static_cast<std::uint64_t>(engine::Clock::TicksPerMillisecond);
    ResetReferral();
    CreateTimer(end);
}

void InviteManager::ShowRemainingTime(int id, std::uint64_t startTime, std::uint64_t waitTime) {
    if (id == TimerId && InvitePopupDisplayTime) InvitePopupDisplayTime->ShowTime(startTime, waitTime);
}

// Unlike TimeCompleted, this starts the new period at the present moment, not at the end of the
// last one.
void InviteManager::ResetTimer() {
    if (TimeManager) CreateTimer(static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()));
    ResetReferral();
}

// --- counting

int InviteManager::GetReferredCount() {
    RequestReferredCount();
    return referredCount_;
}

// The flag stays set until the last page or a failure, so calls in between add no second count. It
// is also set while waiting for sign-in, and must be cleared there before CalculateReferral, whose
// own request would otherwise return at once. Without a service, CountPage reports the failure and
// clears it.
void InviteManager::RequestReferredCount() {
    if (counting_) return;
    counting_ = true;
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (service && !service->IsInitialized()) {
        // The menu may start before the player is signed in: count once they are.
        service->WhenInitialized(engine::Guard(*this, [this] {
            counting_ = false;
            CalculateReferral();
        }));
        return;
    }
    CountPage({}, 0, ++request_);
}

// Calls itself with the next cursor and the sum so far: pages of 50, 50 and 20 entries give 120.
// Nothing is stored before the last page, so a failure halfway leaves the previous count in place.
void InviteManager::CountPage(const std::string& cursor, int counted, std::uint64_t request) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    auto failed = engine::Guard(*this, [this, request](const std::string& message) {
        if (request != request_) return;
        counting_ = false;
        engine::Log::Error("Failed to retrieve referred users, error: " + message);
    });
    if (!service) return failed("no social service");
    service->GetReferredUsers(
        platform::PageRequest{0, cursor},
        engine::Guard(*this,
                      [this, counted, request](const platform::Page<platform::SocialUser>& page) {
                          if (request != request_) return;
                          const int total = counted + static_cast<int>(page.entries.size());
                          if (!page.lastPage) return CountPage(page.nextCursor, total, request);
                          counting_ = false;
                          referredCount_ = total;
                          Evaluate(referredCount_, true);
                      }),
        failed);
}

// While no answer is known, the local count is evaluated and marked as not counted, so it sends no
// events.
void InviteManager::CalculateReferral() {
    const int r = GetReferredCount();
    Evaluate(r == -1 ? LocalInvitesCount() : r, r != -1);
}

// Sends one accepted event for each player above the stored local count: with 2 stored and 5
// answered, three events. The local count must therefore be read before it is overwritten below,
// and the same answer given again sends none.
void InviteManager::Evaluate(int r, bool counted) {
    const int l = LocalInvitesCount();
    if (counted) {
        for (int joined = l; joined < r; ++joined) Send(ANALYTICS_EVENTS::INVITE_ACCEPTED);
    }
    LocalInvitesCount(r);
    if (r >= InvitesCount()) {
        // Tiers count from the position of the last reset: with 9 players and a position of 4, c
        // is 5, which readies the tiers at 3 and 5. Used tiers are skipped, so a claimed one does
        // not open again.
        const int c = r - NewReferralPosition();
        for (int id = 0; id < TierCount; ++id) {
            if (c >= Thresholds[static_cast<std::size_t>(id)] && IsRewardAvailable(id)) {
                SetReward(id, ReferralRewardStatus::Ready);
            }
        }
    }
    if (AllUsed()) ResetReferral();
    ShowBar();
    Changed.Invoke();
}

// The position takes the local count before that is overwritten. Coming from Evaluate with 15
// players, both become 15, so the bar falls to 0 and the next player counts as the first.
void InviteManager::ResetReferral() {
    if (referredCount_ == -1) return;
    NewReferralPosition(LocalInvitesCount());
    LocalInvitesCount(referredCount_);
    for (int id = 0; id < TierCount; ++id) SetReward(id, ReferralRewardStatus::NotReady);
    ShowBar();
    Changed.Invoke();
}

// The added invites last only until a count is known: Evaluate then writes the referred count over
// the local one.
void InviteManager::AddInvite(int invites) {
    LocalInvitesCount(LocalInvitesCount() + invites);
    CalculateReferral();
}

void InviteManager::RewardPlayer(int id) {
    if (!ValidTier(id) || GetRewardStatus(id) != ReferralRewardStatus::Ready) return;
    // The upload is given before the tier is marked as used, so a refused grant leaves the tier
    // ready to be claimed again.
    if (!grantUpload || !grantUpload(Rewards[static_cast<std::size_t>(id)])) return;
    SetReward(id, ReferralRewardStatus::Used);
    // With the last tier claimed, the count starts again (once it is known).
    CalculateReferral();
}

// --- the popup and the bar

void InviteManager::Display() {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(PopupName);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    platform::Popup* shown = popup.Get();
    // The first button opens the invite view and hides the popup, the second only hides it. The
    // manager is held by a reference checked at the click, as the guard covers the popup alone.
    popup->SetButtonActions({engine::Guard(*shown,
                                           [self = engine::Ref<InviteManager>(this), shown] {
                                               if (self) self->ShowGetSocialNative();
                                               shown->Hide();
                                           }),
                             engine::Guard(*shown, [shown] { shown->Hide(); })});
    popup->Show();
    Send(ANALYTICS_EVENTS::INVITE_POPUP_OPENED);
    // Shows the remaining time at once instead of waiting for the timer's next progress call.
    if (TimeManager && InvitePopupDisplayTime) {
        InvitePopupDisplayTime->ShowTime(TimeManager->StartTime(), TimeManager->WaitTime());
    }
    SetupInviteBar();
}

// Draws with the counts at hand; when the answer arrives, Evaluate draws the bar again.
void InviteManager::SetupInviteBar() {
    RequestReferredCount();
    ShowBar();
}

void InviteManager::ShowBar() {
    if (!InviteBar) return;
    const int r = referredCount_;
    InviteBar->SetValue(static_cast<float>((r == -1 ? LocalInvitesCount() : r) - NewReferralPosition()));
    if (InviteAmountText) {
        const auto whole = [](float value) { return std::to_string(static_cast<long long>(std::lround(value))); };
        // The numbers are read back from the bar, so text and bar agree: a value of 5 with a
        // maximum of 15 gives "5/15 Invites Sent". AmountFormat must contain both placeholders,
        // because replace throws when find returns npos.
        std::string text = AmountFormat;
        text.replace(text.find("{0}"), 3, whole(InviteBar->Value()));
        text.replace(text.find("{1}"), 3, whole(InviteBar->MaxValue()));
        InviteAmountText->SetText(text);
    }
}

// --- the invite view

void InviteManager::ShowGetSocialNative() { OpenInviteView({}); }

void InviteManager::ShowGetSocialNavtiveWithImage(const engine::Pixels& inviteImage) {
    // The invite view takes the picture as a file.
    const std::optional<std::filesystem::path> file = platform::Gallery::Current().KeepForSharing(inviteImage);
    if (!file) {
        engine::Log::Error("The picture cannot be shared: the invite view is not opened");
        return;
    }
    OpenInviteView(file->string());
}

// The click event is sent before the view is asked to open, so it counts even when opening fails.
// The callbacks may run after this method has returned, so they capture the picture flag by value.
void InviteManager::OpenInviteView(const std::string& imageFile) {
    Send(ANALYTICS_EVENTS::INVITE_BUTTON_CLICKED);
    platform::InviteCallbacks callbacks;
    const bool withImage = !imageFile.empty();
    callbacks.sent = [withImage](const std::string& channel) {
        if (withImage) Send(ANALYTICS_EVENTS::IMAGE_SHARED);
        Send(ANALYTICS_EVENTS::INVITE_SEND);
        engine::Log::Debug("Invitation was sent via " + channel);
    };
    callbacks.cancelled = [](const std::string& channel) {
        Send(ANALYTICS_EVENTS::INVITE_CANCEL);
        engine::Log::Debug("Invitation via " + channel + " was cancelled");
    };
    callbacks.failed = [](const std::string& channel, const std::string& message) {
        Send(ANALYTICS_EVENTS::INVITE_FAILED);
        engine::Log::Error("Failed to send invitation via " + channel + ", error: " + message);
    };
    const platform::InviteContent content{GetSocialManager::Instance().User().id, imageFile};
    const bool opened = platform::InviteView::Current().Open(content, std::move(callbacks));
    engine::Log::Debug(opened ? "Invite view opened" : "Invite view could not be opened");
}

}  // namespace vellora
