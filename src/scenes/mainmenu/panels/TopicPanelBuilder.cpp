/*
 * Builds the meme maker's topic page and joins the finished meme pages to the rest of the menu.
 * Build makes the page with its TopicPanelManager and four topic cells, whose icons and labels
 * start blank. Connect runs once the topic, template, compose and hub panels exist, as it only
 * sets pointers between them. The meme catalogue is one shared object: each user gets its address,
 * not a copy, so it has to outlive them all.
 */
#include "scenes/mainmenu/panels/TopicPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/PhotoSelectionPanelManager.h"
#include "minigames/meme/TopicButtonManager.h"
#include "minigames/meme/TopicPanelManager.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "posting/payout/VLRewardPlayer.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float TopicHeight = 230.0f;
constexpr float IconSize = 140.0f;

const Theme& Look() { return Theme::Current(); }

TopicButtonManager& BuildTopic(engine::Node& cell, int index) {
    UiFactory::Sized(cell, -1.0f, TopicHeight);
    engine::Node& card = UiFactory::Fill(cell, "Card");
    UiFactory::Picture(card, Look().card.sprite);
    // The cell gets a column layout next, which would otherwise stack the card above the icon;
    // left out of it, the card stays a background over the whole cell.
    card.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    UiFactory::Column(cell, Look().spacing.small, engine::Padding::All(Look().card.padding))
        .SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::HitArea(cell);
    auto& topic = cell.AddComponent<TopicButtonManager>();
    // The id equals the cell's place in the panel's topicButtons, so both follow the order of the
    // grid's names.
    topic.buttonID = index;
    topic.button = &cell.AddComponent<engine::Button>();
    topic.topicImage = &UiFactory::Icon(cell, "Icon", "", IconSize);
    topic.topicText = &UiFactory::Label(cell.AddChild("Label"), "", TextStyle::Heading, Look().card.titleColor);
    return topic;
}

}  // namespace

TopicPanelManager& TopicPanelBuilder::Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, TopicPanelManager::Title, false);
    auto& panel = page.node.AddComponent<TopicPanelManager>();
    panel.navigation = &navigation;
    panel.titleText = &page.header.title;
    MemeAssets& memes = GameDataAssets::Memes();
    panel.memeData = &memes.catalogue;
    panel.memeTutorialSO = memes.tutorial;

    UiFactory::CloseButton(page.header.node)
        .onClick.AddListener(engine::Guard(panel, [&panel] { panel.CloseTopicPanel(); }));

    UiFactory::Label(page.content.AddChild("Hint"), "Pick a topic for your meme", TextStyle::Body,
                     Look().palette.at("textSecondary"));
    // Four cells at 2 to a line make a square of two by two; the names also fix the topics' order,
    // "Topic0" being id 0.
    const std::vector<engine::Node*> cells =
        UiFactory::Grid(page.content, "Topics", {"Topic0", "Topic1", "Topic2", "Topic3"}, 2);
    for (std::size_t i = 0; i < cells.size(); ++i) panel.topicButtons[i] = &BuildTopic(*cells[i], static_cast<int>(i));

    UiFactory::Button(page.content.AddChild("NextButton"), ButtonKind::Primary, "Next")
        .onClick.AddListener(engine::Guard(panel, [&panel] { panel.OnSelectionDone(); }));
    return panel;
}

void TopicPanelBuilder::Connect(TopicPanelManager& topics, PhotoSelectionPanelManager& templates,
                                UploadImagePanelManager& compose, UploadPanelManager& hub) {
    MemeExcelDataContainer& catalogue = GameDataAssets::Memes().catalogue;
    topics.photoSelectionPanelManager = &templates;
    compose.memeData = &catalogue;
    // The compose panel's picture constructor is made while that panel is built, so Connect has to
    // come after it; with none set, this step is skipped and only the panel itself gets the
    // catalogue.
    if (compose.postImageConstructor) compose.postImageConstructor->memeData = &catalogue;
    PostQueueManager::Instance().memeData = &catalogue;
    // This closes the chain of pages: the hub leads to the topics, and the topics to the templates
    // set above.
    hub.topicPanelManager = &topics;
}

void TopicPanelBuilder::ConnectServices(engine::Node& services) {
    // A services node without a VLRewardPlayer is left as it is.
    if (auto* player = services.GetComponent<VLRewardPlayer>()) player->memeData = &GameDataAssets::Memes().catalogue;
}

}  // namespace vellora
