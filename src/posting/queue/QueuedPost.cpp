/*
 * Keeps one upload slot's lasting values in the settings and moves the slot through its statuses.
 * Writing a status calls Refresh, and for a queued slot that leads to CheckQueueStatus, which may
 * write a status again, so calls nest before the first write raises its own event. The slot's
 * countdown drives the other change: when it completes, TimerCompleted marks the post uploaded.
 */
#include "posting/queue/QueuedPost.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "posting/queue/PostQueueManager.h"

namespace vellora {

// The queue and the timer are held by reference, so both must outlive the slot.
QueuedPost::QueuedPost(int index, PostQueueManager& queue, TimeController& timer)
    : Index(index), queue_(queue), timer_(timer) {}

// Saved posts are found by these exact strings; changing their form would leave posts saved under
// the old keys unread.
std::string QueuedPost::Key(const char* property) const {
    return "queuedPost" + std::to_string(Index) + property;
}

std::int32_t QueuedPost::StoredStatus() const { return platform::Settings::Current().GetInt(Key("Status"), 0); }

// Writing QUEUED to slot 0 shows the nesting: the refresh writes UPLOADING, that inner call
// announces it, and then this call announces the status it reads back, not the QUEUED it was
// given.
void QueuedPost::Status(QueuedPostStatus status) {
    platform::Settings::Current().SetInt(Key("Status"), static_cast<std::int32_t>(status));
    Refresh();
    // A refresh may have moved the slot on (promoted it, or shifted its post away): announce what it holds now.
    OnStatusUpdated.Invoke(Status());
}

UserPostType QueuedPost::PostType() const {
    return static_cast<UserPostType>(platform::Settings::Current().GetInt(Key("Type"), 0));
}

void QueuedPost::PostType(UserPostType type) {
    platform::Settings::Current().SetInt(Key("Type"), static_cast<std::int32_t>(type));
}

ParseResult<UserPost> QueuedPost::PostData() const {
    return UserPost::FromJsonText(platform::Settings::Current().GetString(Key("Data"), ""));
}

void QueuedPost::PostData(const UserPost& post) { platform::Settings::Current().SetString(Key("Data"), post.ToJsonText()); }

std::string QueuedPost::NotificationId() const {
    return platform::Settings::Current().GetString(Key("NotificationId"), "");
}

void QueuedPost::NotificationId(const std::string& id) {
    platform::Settings::Current().SetString(Key("NotificationId"), id);
}

void QueuedPost::QueuePost(UserPostType kind, const UserPost& post, vellora::RewardType rewardType,
                           QueuedPostStatus status, std::uint64_t waitMs) {
    // Kind and record are stored before the status, so listeners told of the new status already
    // read the new post.
    PostType(kind);
    PostData(post);
    // StartTime and RewardType are plain members and are not written to the settings here, unlike
    // the kind, record and status.
    StartTime = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    RewardType = rewardType;
    // The countdown first, so that the status's refresh already shows it.
    timer_.Create(StartTime, waitMs);
    timer_.StartTimer();
    Status(status);
}

void QueuedPost::TimerCompleted(int id) {
    if (id != timer_.Id) return;
    const QueuedPostStatus status = Status();
    // A countdown that outlived its post (freed meanwhile) must not make a free slot collectable again.
    if (status != QueuedPostStatus::QUEUED && status != QueuedPostStatus::UPLOADING) return;
    // A slot still QUEUED can go straight to UPLOADED, because QueuePost starts the countdown at
    // once and does not wait for promotion.
    Status(QueuedPostStatus::UPLOADED);
    OnPostUploaded.Invoke();
}

void QueuedPost::Refresh() {
    const std::int32_t stored = StoredStatus();
    // The raw number is checked because the cast in Status() would let any value through.
    // ResetItem then writes AVAILABLE, whose own refresh finds a sound status and does nothing
    // more.
    if (stored < 0 || stored > MaxStatus) {
        engine::Log::Error("Upload slot " + std::to_string(Index) + " holds the unknown status " +
                           std::to_string(stored) + "; the slot is freed");
        ResetItem();
        return;
    }
    switch (Status()) {
        case QueuedPostStatus::QUEUED: CheckQueueStatus(); break;
        case QueuedPostStatus::UPLOADING: OnPostUploading.Invoke(timer_.StartTime(), timer_.WaitTime()); break;
        default: break;
    }
}

void QueuedPost::CheckQueueStatus() {
    // Slot 0 has no slot before it, so it must return before Index - 1 is used as a slot number
    // below.
    if (Index == 0) {
        Status(QueuedPostStatus::UPLOADING);
        return;
    }
    if (Status() == QueuedPostStatus::AVAILABLE) return;
    switch (queue_.Slot(Index - 1).Status()) {
        case QueuedPostStatus::UPLOADED:
            Status(QueuedPostStatus::UPLOADING);
            OnPostUploading.Invoke(timer_.StartTime(), timer_.WaitTime());
            break;
        case QueuedPostStatus::AVAILABLE: queue_.ShiftQueueItems(); break;
        default: break;
    }
}

std::uint64_t QueuedPost::UpdateTimer(const WaitTimeStruct& wait) {
    engine::Log::Debug("Called Update Timer");
    // Clamped before the cast, since a negative total would turn into an enormous unsigned wait: a
    // wait of -1 minute is -60000 ms and becomes 0.
    const auto waitMs = static_cast<std::uint64_t>(std::max<std::int64_t>(wait.TotalMilliseconds(), 0));
    timer_.Cancel();
    // Only the countdown starts afresh; StartTime keeps the moment the post was queued, and the
    // status is left alone.
    timer_.Create(static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()), waitMs);
    timer_.StartTimer();
    return waitMs;
}

// The notification is cancelled while its id can still be read, and the status is written last so
// that its listeners find the rest already cleared. The stored kind and record stay behind, so
// PostData may still return the old post for a free slot.
void QueuedPost::ResetItem() {
    timer_.Cancel();
    queue_.CancelNotification(NotificationId());
    NotificationId("");
    Status(QueuedPostStatus::AVAILABLE);
}

}  // namespace vellora
