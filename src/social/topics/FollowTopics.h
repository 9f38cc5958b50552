#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "social/topics/TopicsManager.h"

namespace vellora {

// The follow-topics panel: four buttons, one per topic feed a post goes to, each showing whether the player
// follows that topic; a tap follows or unfollows it. The follow state lives on the social service only and is
// asked again each time the panel shows; until the answer the buttons take no taps.
//
// A tap changes the look at once. When its request fails and no later tap changed the button meanwhile, the
// button goes back to the look it had, so the panel does not claim a follow the service refused.
class FollowTopics : public engine::Component {
public:
    static constexpr std::size_t TopicCount = 4;

    std::string topicSelectedImage;
    std::string topicUnselectedImage;
    engine::Ref<engine::Button> memeTopicButton;
    engine::Ref<engine::Button> dressupTopicButton;
    engine::Ref<engine::Button> foodTopicButton;
    engine::Ref<engine::Button> travelTopicButton;
    engine::Ref<TopicsManager> topicsManager;

    const std::array<std::string, TopicCount> topics{"fashion", "memes", "travel", "food"};

    void InitTopics();
    void FollowTopic(std::size_t index);
    void UnfollowTopic(std::size_t index);
    void SelectTopicButton(std::size_t index);
    void UnselectTopicButton(std::size_t index);

protected:
    void OnEnable() override;

private:
    // Dress-up, meme, travel and food, as `topics`.
    std::array<engine::Ref<engine::Button>, TopicCount> TopicButtons() const;
    // The request of a tap, and the look it gives at once.
    void Toggle(std::size_t index, bool follow);
    void SetLook(std::size_t index, bool followed);
    // Back to the look before tap `tap` when that tap is still the button's last.
    void Revert(std::size_t index, std::uint64_t tap, bool followedBefore);

    std::array<std::uint64_t, TopicCount> taps_{};
    std::uint64_t load_ = 0;
};

}  // namespace vellora
