#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gamedata/VLGameData.h"
#include "core/singletons/SerializedSingleton.h"
#include "core/time/DisplayTime.h"
#include "core/time/TimeController.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "minigames/contracts/FoodGameResult.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "posting/comments/VLCommentsPlayerData.h"
#include "posting/queue/PostWaitTimes.h"
#include "posting/queue/QueuedPost.h"
#include "posting/queue/WaitTimeStruct.h"
#include "posting/records/ParseResult.h"
#include "posting/records/UserPost.h"
#include "posting/records/UserPostType.h"
#include "progression/rewards/RewardType.h"
#include "progression/rewards/VLRewardManager.h"
#include "shell/notifications/LocalNotificationsSystem.h"

namespace vellora {

// The upload queue: four slots a post waits in before it can be collected, one run-wide component. Queueing
// builds the post from what the mini-game and the compose panel left behind (likes, four fan comments, caption,
// tags, the kind's data), books the first free slot, starts the slot's countdown and schedules a reminder. A
// slot behind a waiting one has that slot's remaining time added to its own wait, so the slots finish one after
// another; when a countdown ends its slot is uploaded and the next waiting slot starts.
//
// Everything lasting is in the stored settings (slots, timers 100 to 103), so a queue left by an earlier run is
// taken up again when the component starts: a countdown that ran out meanwhile completes at the first poll, and
// a slot that cannot be taken up (a stored booking, a status, kind or record that makes no sense) is freed.
//
// A tap on an occupied slot's tile collects an uploaded post, or offers to finish a waiting one now for money;
// a paid finish takes the slot out of the chain of waits, so the slots behind it wait that much less. One post
// is collected at a time: from the tap until the reward screen frees the slot (EmptyQueuedPost) every other
// tap and collect is refused, so a post pays out once.
//
// The composition root makes it and sets what it reads; the mini-games' content comes through their contracts.
// A post whose content is missing is refused, logged, and its slot stays free. Main thread only.
class PostQueueManager : public SerializedSingleton<PostQueueManager> {
public:
    using QueuedPostStatus = QueuedPost::QueuedPostStatus;
    using WaitTimeStruct = vellora::WaitTimeStruct;

    static constexpr std::string_view TypeName = "PostQueueManager";

    PostQueueManager() = default;
    // Its slots and timers are its own: a copy would share their stored settings.
    PostQueueManager(const PostQueueManager&) = delete;
    static constexpr int SlotCount = 4;
    // Slot i counts down on timer FirstTimerId + i.
    static constexpr int FirstTimerId = 100;
    // A chained wait whose days add up to more than this is the post's own wait alone.
    static constexpr int MaxWaitDaysThreshold = 2;
    // The popup that offers to finish a waiting slot now, and the delay after which its countdown starts.
    static constexpr const char* UploadNowPopup = "QueueUploadInProgressPopUp";
    static constexpr float PopupCountdownDelay = 0.2f;

    // Pays out the post of a collected slot: publishes it and starts the reward screen, which frees the slot
    // when it is done; false when the post cannot be collected.
    using SlotReward = std::function<bool(const QueuedPost& slot)>;

    // What a post is built from.
    engine::Ref<VLRewardManager> rewardManager;
    engine::Ref<VLCommentsPlayerData> commentsPlayerData;
    engine::Ref<VLGameData> gameData;
    engine::Ref<MemeCatalogue> memeData;
    engine::Ref<TravelCatalogue> travelData;
    engine::Ref<FoodGameResult> foodGameData;
    // The reminders of finished uploads.
    engine::Ref<LocalNotificationsSystem> scheduleNotification;
    // The fixed waits per kind, the switch between them and the level table, and the table.
    PostWaitTimes waitTimes;
    // The wait during the first guided tutorial once the food tutorial is done.
    WaitTimeStruct _tutorialWaitTime{0, 0, 0, 30};
    // The upload-now popup's picture of each kind, by UserPostType.
    std::array<std::string, 4> popupSprites{"QueuePopupDressup", "QueuePopupMeme", "QueuePopupTravel",
                                            "QueuePopupFood"};
    // The upload-now popup's countdown, handed over by the popup as it shows.
    engine::Ref<DisplayTime> popupDisplayTime;

    // Raised after a post was queued, with its slot; after that, when no slot is left free.
    static inline engine::Event<int> OnPostQueued;
    static inline engine::Event<> OnQueueFull;
    // Raised whenever a slot's countdown ends, with the slot.
    static inline engine::Event<int> OnPostUploadComplete;

    // Queues the post the mini-game of `kind` and the compose panel left behind, into `slot` (free or booked)
    // or, with -1, into the lowest free slot. The post is built and checked first: when that fails, or no slot
    // is free, nothing is queued, the slot stays free and the reason is logged; the result is false.
    bool QueuePost(UserPostType kind, int slot = -1);

    // Some slot is free.
    bool IsQueueSlotAvailable() const;
    // Slots ready to collect.
    int GetReadySlotsCount() const;
    // The lowest free slot, booked when `book` is set; -1 when none is free.
    int GetAvailableQueueIndex(bool book);
    // The status of `slot`; none (logged "Invalid Slot Index N") for a slot outside the queue.
    std::optional<QueuedPostStatus> GetQueueSlotStatus(int slot) const;
    QueuedPost& Slot(int slot) const;

    // How long a post of `kind` queued into `slot` waits: during the first guided tutorial 0, or 30 s once the
    // food tutorial is done; otherwise the kind's wait, with the remaining time of the slot before added while
    // that slot is not uploaded (unless the days would add up to more than MaxWaitDaysThreshold). `baseOnly`
    // asks for the kind's wait alone.
    WaitTimeStruct GetPostWaitTime(UserPostType kind, int slot, bool baseOnly) const;
    // The kind's fixed wait; zero for an unknown kind.
    WaitTimeStruct GetStaticTimeForPostType(UserPostType kind) const;
    // The premium price of finishing `slot` now: for an uploading slot, of the time left on its countdown; for
    // any other, of its kind's fixed wait. Throws std::out_of_range for a kind outside the four.
    int GetPostSkipCost(int slot) const;
    // The time left on the countdown of `slot`, in days, hours, minutes and seconds; zero when it is not running.
    WaitTimeStruct GetWaitTimeStructFromTimer(int slot) const;

    // Who pays out a collected slot; `reward` is called only while `owner` lives. Without one, collecting is
    // refused and the slot kept.
    void SetRewardSlot(const engine::Object& owner, SlotReward reward);
    // A tap on the tile of `slot`: an uploaded post is collected; a waiting one gets the upload-now popup, whose
    // first button pays the skip price and collects it; a free slot does nothing. Refused while a post is being
    // collected.
    void QueueItemClicked(int slot);
    // Collects `slot` (`paid`: its finish was paid for): a slot still waiting is finished first (the slots
    // behind it shortened, its countdown cancelled, written uploaded), then the slot goes to the pay-out. Its
    // reminder is cancelled when paid. When the pay-out cannot collect it the slot is freed, logged. False,
    // logged, when refused: a collect is running, the slot holds no post, or nobody pays out.
    bool UploadPostAndRewardUser(int slot, bool paid);
    // Shortens each waiting slot behind `slot` by the time left on `slot`, which the player paid to skip; for
    // slot 1 the time left on a waiting slot 0 is given back, as that part of the wait is not skipped. A wait
    // that would go below zero is zero. The shortened slots' reminders move with them.
    void UserSkippedTime(int slot);
    // A post is being collected, from the tap until EmptyQueuedPost; a collect whose pay-out went away with its
    // scene meanwhile has ended.
    bool IsCollecting() const { return collecting_ && collecting_->payOut; }
    // The slot being collected now, or -1.
    int CurrentlyRewardedPostIndex() const { return IsCollecting() ? collecting_->slot : -1; }

    // Ends the collect that began at `slot`: frees the slot its post is in and moves the slots behind it up.
    // Refused, logged, when no collect began there, so that no post that moved in meanwhile is lost.
    void EmptyQueuedPost(int slot);
    // Moves every occupied slot up over the free slots before it, keeping their order and their countdowns;
    // moved posts start uploading when they reach slot 0 or the slot behind an uploaded one.
    void ShiftQueueItems();
    // Moves the post of slot `from` into slot `to` (status, kind, record, reward type, reminder, countdown) and
    // frees `from`.
    void CopyQueueData(int to, int from);
    // Frees every slot, cancelling its countdown and its reminder (the sign-in of another player).
    void ResetQueue();

    // Schedules the reminder of a post of `kind` that is ready in `waitMs`, and keeps its id with `slot` (not
    // for -1). Only while the player allows reminders.
    void ScheduleNotification(UserPostType kind, std::uint64_t waitMs, int slot);
    // Cancels a reminder of the queue; an empty id cancels nothing.
    void CancelNotification(const std::string& id);

    // The countdowns' handlers: the slot of timer `id` is uploading (a second passed) or has run out.
    void TimerRunningCallback(int id, std::uint64_t start, std::uint64_t wait);
    void TimeControllerCompleted(int id);

    // A post's reward type: 5 × its kind (Meme 0, Food 1, Dressup 2, Travel 3) + its verified comments.
    static vellora::RewardType RewardTypeOf(UserPostType kind, int verifiedComments);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct PreparedPost {
        UserPost post;
        vellora::RewardType rewardType = vellora::RewardType::NoReward;
    };

    // The post of `kind`, or why it cannot be made.
    ParseResult<PreparedPost> BuildPost(UserPostType kind) const;
    ParseResult<PreparedPost> BuildPostData(UserPostType kind, int verifiedComments, PreparedPost prepared) const;
    // Takes up the slots an earlier run left: frees what cannot be taken up, then lets the rest move on.
    void RestoreSlots();
    // Frees a slot that cannot be taken up, naming why.
    void Drop(QueuedPost& slot, const std::string& why);
    // Marks `slot` as being collected; false, logged, when a collect runs or nobody pays out.
    bool BeginCollect(int slot);
    // Finishes and pays out the slot being collected.
    void Collect(bool paid);
    // Pays `price` to finish waiting `slot` now, then collects it.
    void PayToFinish(int slot, int price);
    // The upload-now popup of waiting `slot`.
    void ShowUploadNowPopup(int slot);
    // Frees the slot being collected and ends the collect.
    void EndCollect();

    std::vector<std::unique_ptr<QueuedPost>> queuedPosts;
    std::vector<engine::Ref<TimeController>> timeControllers;
    std::vector<engine::Subscription> timerSubscriptions_;
    bool shifting_ = false;

    struct CollectState {
        int origin;  // where the collect began: the slot the reward screen names when it is done
        int slot;    // where its post is now
        engine::Ref<const engine::Object> payOut;  // the pay-out it went to
    };
    std::optional<CollectState> collecting_;
    engine::Ref<const engine::Object> rewardOwner_;
    SlotReward rewardSlot_;
};

}  // namespace vellora
