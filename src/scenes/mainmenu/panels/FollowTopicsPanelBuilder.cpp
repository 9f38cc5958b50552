/*
 * Builds the popup for choosing topics and the header button that opens it. The two parts share no
 * pointers: Build registers the popup with the platform's views under a category and name, and the
 * buttons show or hide it by that same pair. Build therefore has to run before the header button
 * is pressed, though not before it is made.
 */
#include "scenes/mainmenu/panels/FollowTopicsPanelBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "platform/views/Views.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "social/topics/FollowTopics.h"
#include "social/topics/TopicsManager.h"

namespace vellora {

namespace {

// Registering, showing and hiding must all use this value, or the view would not be found.
constexpr const char* Category = "MainMenu";
constexpr float TopicsButtonWidth = 132.0f;
constexpr float TopicsButtonHeight = 48.0f;
constexpr float TopicButtonHeight = 64.0f;

// Adds one topic's button to the card with a fixed height and returns it for the topics component
// to keep.
engine::Button& TopicButton(engine::Node& card, const std::string& name, const std::string& label) {
    engine::Node& node = card.AddChild(name);
    UiFactory::Sized(node, -1.0f, TopicButtonHeight);
    engine::Button& button = UiFactory::Button(node, ButtonKind::Secondary, label);
    // Starts locked, and nothing in this builder unlocks it.
    button.SetInteractable(false);
    return button;
}

}  // namespace

FollowTopics& FollowTopicsPanelBuilder::Build(engine::Node& screen) {
    const Theme& look = Theme::Current();
    engine::Node& root = UiFactory::Overlay(screen, ViewName);
    engine::Node& card =
        UiFactory::PopupCard(root, look.popup.sprite, engine::Padding::All(look.popup.padding), look.spacing.medium);
    engine::Node& header = card.AddChild("Header");
    UiFactory::Sized(header, -1.0f, look.header.backSize);
    UiFactory::Label(UiFactory::Fill(header, "Title"), Title, TextStyle::Heading, look.popup.titleColor)
        .SetBold(true);
    UiFactory::CloseButton(header).onClick.AddListener(
        [] { platform::Views::Current().Hide(Category, ViewName); });

    auto& topics = root.AddComponent<FollowTopics>();
    // The manager sits on the popup's root beside the component that uses it, so the two share one
    // lifetime.
    topics.topicsManager = &root.AddComponent<TopicsManager>();
    topics.topicSelectedImage = "TopicFollowed";
    topics.topicUnselectedImage = "TopicNotFollowed";
    topics.dressupTopicButton = &TopicButton(card, "DressupTopicButton", "Fashion");
    topics.memeTopicButton = &TopicButton(card, "MemeTopicButton", "Memes");
    topics.travelTopicButton = &TopicButton(card, "TravelTopicButton", "Travel");
    topics.foodTopicButton = &TopicButton(card, "FoodTopicButton", "Food");
    // Hidden before it is registered, so the popup stays closed until the view is shown.
    root.SetActive(false);
    platform::Views::Current().Register(Category, ViewName, root);
    return topics;
}

// Pins the button to the middle of the header's left edge, then shifts it by the header's padding
// and half its depth. The listener captures nothing, so it does not depend on the popup's
// lifetime.
void FollowTopicsPanelBuilder::AddTopicsButton(engine::Node& header) {
    const Theme& look = Theme::Current();
    engine::Node& node = UiFactory::Pinned(header, "TopicsButton", {0.0f, 0.5f},
                                           {TopicsButtonWidth, TopicsButtonHeight},
                                           {look.header.padding, look.header.depth / 2.0f});
    UiFactory::Button(node, ButtonKind::Secondary, ButtonText)
        .onClick.AddListener([] { platform::Views::Current().Show(Category, ViewName); });
}

}  // namespace vellora
