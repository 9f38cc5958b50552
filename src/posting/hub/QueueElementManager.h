#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "posting/queue/QueuedPost.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class PostQueueManager;

// One slot tile of the upload hub. It follows its slot's events: a status change shows the state group, the
// button and the pictures of that status; while the slot uploads, each second of its countdown rewrites the
// time left. It keeps nothing of its own but its looks. A tap on a free tile presses the mini-game buttons it
// stands for; a tap on an occupied one is the queue's (paid finish and collecting).
class QueueElementManager : public engine::Component {
public:
    using Status = QueuedPost::QueuedPostStatus;

    engine::Ref<PostQueueManager> queue;
    // The slot this tile shows.
    engine::Ref<QueuedPost> queuedPost;

    // The state groups: one is opaque, the others clear (a booked slot shows none).
    engine::Ref<engine::CanvasGroup> defaultState;
    engine::Ref<engine::CanvasGroup> inQueueState;
    engine::Ref<engine::CanvasGroup> inProgressState;
    engine::Ref<engine::CanvasGroup> readyState;
    // Pictures of the slot's kind, and the picture of a post ready to collect.
    std::vector<engine::Ref<engine::Image>> miniGameImages;
    engine::Ref<engine::Image> uploadedImage;
    engine::Ref<engine::Button> uploadNowButton;
    engine::Ref<engine::Button> uploadReadyButton;
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> uploadSkipCostText;
    engine::Ref<engine::Node> particleElement;
    // What a tap on a free tile presses, in order.
    std::vector<engine::Ref<engine::Button>> miniGameButtons;
    // Sprite names of each kind's game picture and upload-ready picture.
    std::string dressupGameSprite, memeGameSprite, foodGameSprite, travelGameSprite;
    std::string dressupUploadReadySprite, memeUploadReadySprite, foodUploadReadySprite, travelUploadReadySprite;

    // The tile's button.
    void SelfButtonClicked();

    // The time left as the tile writes it: " {d}d {h}h {m}m" with a day or more left, else " {h}h {m}m {s}s".
    static std::string CountdownText(std::uint64_t secondsLeft);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StatusUpdated(Status status);
    void PostUploading(std::uint64_t start, std::uint64_t wait);
    const std::string& GameSprite(UserPostType kind) const;
    const std::string& ReadySprite(UserPostType kind) const;

    engine::Subscription statusUpdated_;
    engine::Subscription postUploading_;
};

}  // namespace vellora
