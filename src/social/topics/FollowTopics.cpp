/*
 * Shows four topic buttons and turns their taps into follow and unfollow requests through
 * TopicsManager. Each showing disables the buttons, asks for the follow state, and lets SetLook
 * enable them again with the answer. SetLook also installs the click listener, so a button's look
 * and what its next tap does change together. Two kinds of counter sort out late callbacks: load_
 * for the state of the whole panel, taps_ for each button.
 */
#include "social/topics/FollowTopics.h"

#include <vector>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/topics/TopicsManager.h"

namespace vellora {

void FollowTopics::OnEnable() { InitTopics(); }

// The position is the topic's index in topics, taps_ and the answer's flags alike. The members are
// declared in another order, so this list has to follow topics: index 0 pairs the dress-up button
// with "fashion".
std::array<engine::Ref<engine::Button>, FollowTopics::TopicCount> FollowTopics::TopicButtons() const {
    return {dressupTopicButton, memeTopicButton, travelTopicButton, foodTopicButton};
}

void FollowTopics::InitTopics() {
    for (const auto& button : TopicButtons()) {
        if (button) button->SetInteractable(false);
    }
    if (!topicsManager) return;
    // Only the newest load sets the looks; an answer to an earlier showing is stale.
    const std::uint64_t load = ++load_;
    topicsManager->IsFollowingTopics(std::vector<std::string>(topics.begin(), topics.end()),
                                     engine::Guard(*this, [this, load](const std::vector<bool>& following) {
                                         if (load != load_) return;
                                         for (std::size_t i = 0; i < TopicCount; ++i) SetLook(i, following[i]);
                                     }));
}

void FollowTopics::FollowTopic(std::size_t index) { Toggle(index, true); }

void FollowTopics::UnfollowTopic(std::size_t index) { Toggle(index, false); }

void FollowTopics::Toggle(std::size_t index, bool follow) {
    const std::uint64_t tap = ++taps_[index];
    auto revert = engine::Guard(*this, [this, index, tap, follow] { Revert(index, tap, !follow); });
    if (topicsManager) {
        if (follow) {
            topicsManager->FollowTopic(topics[index], revert);
        } else {
            topicsManager->UnfollowTopic(topics[index], revert);
        }
    }
    SetLook(index, follow);
}

void FollowTopics::SelectTopicButton(std::size_t index) { SetLook(index, true); }

void FollowTopics::UnselectTopicButton(std::size_t index) { SetLook(index, false); }

void FollowTopics::Revert(std::size_t index, std::uint64_t tap, bool followedBefore) {
    // A follow is tap 1 and a quick unfollow tap 2; if the follow then fails, 2 is not 1 and the
    // newer look stays.
    if (taps_[index] == tap) SetLook(index, followedBefore);
}

void FollowTopics::SetLook(std::size_t index, bool followed) {
    const engine::Ref<engine::Button> button = TopicButtons()[index];
    if (!button) return;
    engine::Node& node = button->GetNode();
    if (auto* image = node.GetComponent<engine::Image>()) {
        image->SetSprite(followed ? topicSelectedImage : topicUnselectedImage);
    }
    if (!node.Children().empty()) {
        if (auto* text = node.Children().front()->GetComponent<engine::Text>()) {
            text->SetColor(followed ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        }
    }
    button->SetInteractable(true);
    // The listener carries the state it was made for, so the old one must go first; otherwise one
    // tap would both follow and unfollow.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(engine::Guard(*this, [this, index, followed] {
        if (followed) {
            UnfollowTopic(index);
        } else {
            FollowTopic(index);
        }
    }));
}

}  // namespace vellora
