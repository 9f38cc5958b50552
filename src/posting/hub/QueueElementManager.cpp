/*
 * Shows one queue slot on a hub tile by following the slot's events. Enabling the tile subscribes
 * to the slot and then replays its present status, and its countdown while it uploads, through the
 * same handlers the events use, so a tile shown late catches up at once. Disabling drops both
 * subscriptions. A status change restyles the whole tile, while a countdown event rewrites the
 * time text alone. Taps are routed by the slot's status at that moment, to the mini-game buttons
 * or to the queue.
 */
#include "posting/hub/QueueElementManager.h"

#include <string>

#include "core/time/TimerUtils.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "posting/queue/PostQueueManager.h"

namespace vellora {

namespace {

// Hides a group by opacity alone and leaves its node active, unlike Active below, which switches
// the node itself.
void Alpha(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    if (group) group->SetAlpha(shown ? 1.0f : 0.0f);
}

template <typename T>
void Active(const engine::Ref<T>& part, bool active) {
    if (part) part->GetNode().SetActive(active);
}

}  // namespace

void QueueElementManager::OnEnable() {
    // StatusUpdated uses queuedPost without a check, so a tile with no slot must not subscribe or
    // replay.
    if (!queuedPost) return;
    statusUpdated_ = queuedPost->OnStatusUpdated.Subscribe(engine::Guard(*this, [this](Status s) { StatusUpdated(s); }));
    postUploading_ = queuedPost->OnPostUploading.Subscribe(
        engine::Guard(*this, [this](std::uint64_t start, std::uint64_t wait) { PostUploading(start, wait); }));
    const std::int32_t stored = queuedPost->StoredStatus();
    if (stored < 0 || stored > QueuedPost::MaxStatus) return;  // the queue frees such a slot and announces it
    StatusUpdated(queuedPost->Status());
    // The countdown is announced only once a second: show the time left now rather than a second late.
    if (queuedPost->Status() == Status::UPLOADING) {
        PostUploading(queuedPost->Timer().StartTime(), queuedPost->Timer().WaitTime());
    }
}

void QueueElementManager::OnDisable() {
    // Replacing the handles with empty ones ends the subscriptions; the next OnEnable subscribes
    // afresh and replays what was missed meanwhile.
    statusUpdated_ = {};
    postUploading_ = {};
}

void QueueElementManager::StatusUpdated(Status status) {
    // Queued and uploading posts share the upload-now button and its price; the state groups still
    // tell the two apart.
    const bool waiting = status == Status::QUEUED || status == Status::UPLOADING;
    Alpha(inQueueState, status == Status::QUEUED);
    Alpha(inProgressState, status == Status::UPLOADING);
    Alpha(readyState, status == Status::UPLOADED);
    Alpha(defaultState, status == Status::AVAILABLE);
    Active(uploadNowButton, waiting);
    Active(uploadReadyButton, status == Status::UPLOADED);
    Active(defaultButton, status == Status::AVAILABLE);
    if (particleElement) particleElement->SetActive(status == Status::UPLOADING);

    const UserPostType kind = queuedPost->PostType();
    for (const auto& image : miniGameImages) {
        if (image) image->SetSprite(GameSprite(kind));
    }
    // The price is written on a status change or when the tile is enabled, not on each countdown
    // event.
    if (waiting && uploadSkipCostText && queue) {
        uploadSkipCostText->SetText(LargeNumberHelper::LargeNumberShortner(queue->GetPostSkipCost(queuedPost->Index)));
    }
    if (status == Status::UPLOADED && uploadedImage) uploadedImage->SetSprite(ReadySprite(kind));
}

void QueueElementManager::PostUploading(std::uint64_t start, std::uint64_t wait) {
    if (timeText) timeText->SetText(CountdownText(TimerUtils::GetTotalSeconds(start, wait, 0)));
}

std::string QueueElementManager::CountdownText(std::uint64_t secondsLeft) {
    const auto part = [](int value) { return std::to_string(value); };
    // With 1 day, 2 hours, 3 minutes and 4 seconds left the text is " 1d 2h 3m", the seconds
    // dropped; without the day it is " 2h 3m 4s".
    if (TimerUtils::GetDaysLeft(secondsLeft) >= 1) {
        return " " + part(TimerUtils::GetDaysLeft(secondsLeft)) + "d " + part(TimerUtils::GetHoursLeft(secondsLeft)) +
               "h " + part(TimerUtils::GetMinutesLeft(secondsLeft)) + "m";
    }
    return " " + part(TimerUtils::GetHoursLeft(secondsLeft)) + "h " + part(TimerUtils::GetMinutesLeft(secondsLeft)) +
           "m " + part(TimerUtils::GetSecondsLeft(secondsLeft)) + "s";
}

void QueueElementManager::SelfButtonClicked() {
    if (!queuedPost) return;
    // Only a free slot leads to the games; every other status, a booked slot included, goes to the
    // queue with the slot's index.
    if (queuedPost->Status() == Status::AVAILABLE) {
        for (const auto& button : miniGameButtons) {
            if (button) button->Press();
        }
        return;
    }
    if (queue) queue->QueueItemClicked(queuedPost->Index);
}

const std::string& QueueElementManager::GameSprite(UserPostType kind) const {
    // Dress-up has no case of its own: it shares the default with any kind not listed, so a sprite
    // name always comes back. The reference is to a member and lasts as long as the tile.
    switch (kind) {
        case UserPostType::meme: return memeGameSprite;
        case UserPostType::travel: return travelGameSprite;
        case UserPostType::food: return foodGameSprite;
        default: return dressupGameSprite;
    }
}

const std::string& QueueElementManager::ReadySprite(UserPostType kind) const {
    switch (kind) {
        case UserPostType::meme: return memeUploadReadySprite;
        case UserPostType::travel: return travelUploadReadySprite;
        case UserPostType::food: return foodUploadReadySprite;
        default: return dressupUploadReadySprite;
    }
}

}  // namespace vellora
