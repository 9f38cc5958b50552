#pragma once
#include <cstdint>
#include <string>

#include "core/time/TimeController.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "posting/records/ParseResult.h"
#include "posting/records/UserPost.h"
#include "posting/queue/WaitTimeStruct.h"
#include "posting/records/UserPostType.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

class PostQueueManager;

// One of the upload queue's slots. What lasts lives in the stored settings under keys made of "queuedPost", the
// slot's index and the property ("queuedPost0Status"); the slot's countdown is its own TimeController. The
// queue (PostQueueManager) owns the slots and decides what happens to them; a slot writes its own values,
// refreshes itself after every status write and announces it.
class QueuedPost : public engine::Object {
public:
    enum class QueuedPostStatus : std::int32_t { AVAILABLE = 0, BOOKED = 1, QUEUED = 2, UPLOADING = 3, UPLOADED = 4 };
    static constexpr std::int32_t MaxStatus = 4;

    QueuedPost(int index, PostQueueManager& queue, TimeController& timer);

    const int Index;
    // Ticks of the device's local clock when the post was queued.
    std::uint64_t StartTime = 0;
    // What the post pays: drawn when it is queued, derived again from the stored post after a restart.
    vellora::RewardType RewardType = vellora::RewardType::NoReward;

    // After every status write, once the slot has refreshed.
    engine::Event<QueuedPostStatus> OnStatusUpdated;
    // While uploading, on every refresh (every second of its timer): the timer's start ticks and wait in ms.
    engine::Event<std::uint64_t, std::uint64_t> OnPostUploading;
    // When the slot's own timer completes.
    engine::Event<> OnPostUploaded;

    // The stored status as it stands, which after a damaged store may be no status at all.
    std::int32_t StoredStatus() const;
    QueuedPostStatus Status() const { return static_cast<QueuedPostStatus>(StoredStatus()); }
    // Writes the status, refreshes the slot, then raises OnStatusUpdated.
    void Status(QueuedPostStatus status);
    // The stored kind as it stands (an unknown number after a damaged store).
    UserPostType PostType() const;
    void PostType(UserPostType type);
    // The stored post; a failure for a slot never written or a damaged record.
    ParseResult<UserPost> PostData() const;
    void PostData(const UserPost& post);
    std::string NotificationId() const;
    void NotificationId(const std::string& id);

    TimeController& Timer() const { return timer_; }

    // Puts `post` in the slot: kind, record, start stamp and reward type, then the countdown of `waitMs` from now,
    // then `status`.
    void QueuePost(UserPostType kind, const UserPost& post, vellora::RewardType rewardType, QueuedPostStatus status,
                   std::uint64_t waitMs);
    // The timer `id` ran out: a waiting slot is uploaded (a free one stays free).
    void TimerCompleted(int id);
    // Waiting: promoted or moved up as the slot before it allows (CheckQueueStatus). Uploading: announces the
    // countdown. A stored value that is no status frees the slot, logged once.
    void Refresh();
    // Slot 0 and a slot behind an uploaded one upload; a slot behind a free one closes the gap (the queue's
    // ShiftQueueItems); behind any other it waits.
    void CheckQueueStatus();
    // Frees the slot: AVAILABLE, its countdown cancelled and its pending notification with it.
    void ResetItem();
    // Restarts the slot's countdown from now with `wait`; a wait below zero is zero (the slot is uploaded at
    // the next poll). Returns the wait in ms.
    std::uint64_t UpdateTimer(const WaitTimeStruct& wait);

private:
    std::string Key(const char* property) const;

    PostQueueManager& queue_;
    TimeController& timer_;
};

}  // namespace vellora
