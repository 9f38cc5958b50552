/*
 * Builds a self-contained page around a ChoiceSelectionController and a
 * SelectionPanelAnimationController, both placed on the content node. The controller gets three
 * panels: a start card, the panel with the cards and the topics card. The start card's buttons
 * tell it what to offer, a press on a card passes on that card's index, and "Upload" hands over to
 * the controller and then prints the stored template and meme. Card k has the same position in the
 * controller's images and in the animation's three lists, so these must be filled together and in
 * order.
 */
#include "scenes/mainmenu/developer/ChoicePrototypeBuilder.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/settings/Settings.h"
#include "prototypes/ChoiceSelectionController.h"
#include "prototypes/SelectionPanelController.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/UiFactory.h"

namespace vellora {
namespace {

using Animation = SelectionPanelAnimationController;
using PanelType = VLNavigationSystem::PanelType;

constexpr const char* ShadeArt = "prototypes/card-shade.svg";
constexpr engine::Vector2 CardSize{150.0f, 200.0f};
constexpr float KindSize = 56.0f;
// Length of both the scale and the fade states, so a card's picture and its shade take the same
// time.
constexpr float StepSeconds = 0.15f;
// Scale of a card that is not in front: 150 by 200 becomes 127.5 by 170.
constexpr float BackScale = 0.85f;

// Pictures of the post kinds the panel offers without a meme step.
const std::map<int, std::vector<ChoiceSelectionController::UploadSprite>>& Pictures() {
    // Built once, on the first call. The outer key is the post kind; within a kind the pictures
    // are numbered from 0 in list order.
    static const std::map<int, std::vector<ChoiceSelectionController::UploadSprite>> pictures{
        {1, {{0, "food/icons/pancakes.svg"}, {1, "food/icons/burger.svg"}, {2, "food/icons/ice-cream.svg"}}},
        {3,
         {{0, "packs/TravelPack/places/france-eiffel-tower.svg"},
          {1, "packs/TravelPack/places/italy-colosseum.svg"},
          {2, "packs/TravelPack/places/japan-himeji-castle.svg"}}},
    };
    return pictures;
}

// A state that sets only the scale, the same on both axes, and leaves the other fields at their
// defaults.
engine::AnimatorState Scaled(float scale) {
    engine::AnimatorState state;
    state.length = StepSeconds;
    state.scale = engine::Vector2{scale, scale};
    return state;
}

// The counterpart for the shade: only the alpha is set, so the fade does not touch the scale.
engine::AnimatorState Faded(float alpha) {
    engine::AnimatorState state;
    state.length = StepSeconds;
    state.alpha = alpha;
    return state;
}

// Puts an animator with two opposite states on the node, added in the order given. The states are
// taken by value, so they can be moved in.
engine::Animator& Steps(engine::Node& node, const char* first, engine::AnimatorState firstState, const char* second,
                        engine::AnimatorState secondState) {
    auto& animator = node.AddComponent<engine::Animator>();
    animator.AddState(first, std::move(firstState));
    animator.AddState(second, std::move(secondState));
    return animator;
}

// Card `k`: its picture, over which a shade lies while another card is chosen.
void BuildCard(engine::Node& row, std::size_t k, ChoiceSelectionController& choice, Animation& cards) {
    engine::Node& card = row.AddChild("Card" + std::to_string(k));
    UiFactory::Sized(card, CardSize.x, CardSize.y);
    // The card node has no image of its own, only its children do; this gives the button below an
    // area to be pressed on.
    UiFactory::HitArea(card);
    UiFactory::Picture(UiFactory::Fill(card, "Back"), Theme::Current().card.sprite);
    engine::Node& picture = UiFactory::Fill(card, "Picture", engine::Padding::All(Theme::Current().spacing.medium));
    // Uses the slot that is already in uploadImages, so k must be below its size. The image stays
    // without a picture here.
    choice.uploadImages[k].Image = &picture.AddComponent<engine::Image>();
    engine::Node& shade = UiFactory::Fill(card, "Shade");
    shade.AddComponent<engine::Image>().SetArtFile(ShadeArt);
    shade.AddComponent<engine::CanvasGroup>();
    // Each card has its own canvas so that its drawing order can be changed apart from its
    // neighbours', which matters because the cards overlap.
    auto& canvas = card.AddComponent<engine::Canvas>();
    engine::Animator& pictureSteps = Steps(card, Animation::PictureOut, Scaled(BackScale), Animation::PictureIn, Scaled(1.0f));
    engine::Animator& shadeSteps = Steps(shade, Animation::IndicatorIn, Faded(1.0f), Animation::IndicatorOut, Faded(0.0f));
    // The lists are created by the first card and grow by one entry per card. Adding a card to one
    // list but not to the others would pair its picture with another card's shade or canvas.
    cards.imagePanelAnimatorsForDifferentPanels[PanelType::ChoicePanel].emplace_back(&pictureSteps);
    cards.imagePanelOrderForDifferentPanels[PanelType::ChoicePanel].emplace_back(&canvas);
    cards.imageIndicatorAnimatorsForDifferentPanels[PanelType::ChoicePanel].emplace_back(&shadeSteps);
    // The index is captured by value, since k is gone when the button is pressed.
    card.AddComponent<engine::Button>().onClick.AddListener(
        engine::Guard(choice, [&choice, id = static_cast<int>(k)] { choice.ChoiceObjectClickedForChoicePanel(id); }));
}

engine::Button& ButtonIn(engine::Node& parent, const std::string& name, ButtonKind kind, const std::string& label) {
    return UiFactory::Button(parent.AddChild(name), kind, label);
}

}  // namespace

void ChoicePrototypeBuilder::Build(engine::Node& content) {
    const Theme& look = Theme::Current();
    // Both components exist before any piece is built, as the cards and buttons below write into
    // them or capture them.
    auto& choice = content.AddComponent<ChoiceSelectionController>();
    auto& cards = content.AddComponent<Animation>();
    choice.memeData = &GameDataAssets::Memes().catalogue;
    choice.selectionPanelAnimationController = &cards;
    choice.pictureLists = Pictures();
    choice.titleText = &UiFactory::Label(content.AddChild("Title"), "", TextStyle::Heading, look.card.titleColor);

    engine::Node& kinds = content.AddChild("Kinds");
    UiFactory::Row(kinds, look.spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(kinds, -1.0f, KindSize);
    // Spelling out std::tuple in the first entry fixes the type for the other two. The last member
    // is the address of a controller field, through which the loop stores the node it has just
    // made.
    for (auto [name, art, go] : {std::tuple{"Meme", "icons/meme-game.svg", &choice.memeGo},
                                 {"Food", "icons/food-game.svg", &choice.foodGo},
                                 {"Travel", "icons/travel-game.svg", &choice.travelGo}}) {
        engine::Node& node = kinds.AddChild(name);
        UiFactory::Sized(node, KindSize, KindSize);
        node.AddComponent<engine::Image>().SetArtFile(art);
        // All three kind icons start hidden; the controller holds their nodes and can show the one
        // that fits.
        node.SetActive(false);
        *go = &node;
    }

    engine::Node& start = UiFactory::Card(content, "Start");
    // The start card takes the place of the profile panel in the controller's table, which is
    // keyed by the navigation's panel types.
    choice.panels[PanelType::ProfilePanel] = &start;
    // Memes start with the choice of a template, so this button opens a given step of the panel;
    // food and travel have no such step and pass only their reward type.
    ButtonIn(start, "Memes", ButtonKind::Primary, "Memes")
        .onClick.AddListener(engine::Guard(choice, [&choice] {
            choice.SetupChoicePanel(ChoiceSelectionController::ChoicePanelType::memeTemplateSelection);
        }));
    ButtonIn(start, "Food", ButtonKind::Secondary, "Food")
        .onClick.AddListener(engine::Guard(choice, [&choice] { choice.SetupChoice(RewardType::FoodV0); }));
    ButtonIn(start, "Travel", ButtonKind::Secondary, "Travel")
        .onClick.AddListener(engine::Guard(choice, [&choice] { choice.SetupChoice(RewardType::TravelV0); }));

    engine::Node& panel = content.AddChild("ChoicePanel");
    UiFactory::Column(panel, look.spacing.medium).SetChildAlignment(engine::Alignment::UpperCenter);
    choice.panels[PanelType::ChoicePanel] = &panel;
    engine::Node& row = panel.AddChild("Cards");
    // The negative spacing pushes the cards over one another like a fanned hand.
    UiFactory::Row(row, -look.spacing.large).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(row, -1.0f, CardSize.y);
    // The number of cards follows the controller's image slots, so a change of their number needs
    // none here.
    for (std::size_t k = 0; k < choice.uploadImages.size(); ++k) BuildCard(row, k, choice, cards);
    // After the cards, so the cards' animators have restarted by the time it chooses one as the panel opens.
    panel.AddChild("Selection").AddComponent<SelectionPanelController>().selectionPanelAnimationController = &cards;

    engine::Node& topics = UiFactory::Card(content, "Topics");
    // Made before the upload button, whose listener captures this text by reference.
    engine::Text& saved = UiFactory::Label(topics.AddChild("Saved"), "", TextStyle::Body, look.card.textColor);
    topics.SetActive(false);
    choice.panels[PanelType::TopicSelectionPanel] = &topics;
    // The controller acts first and the settings are read afterwards, so the line shows what is
    // stored after the press. A key that is not stored reads as -1, giving "Template -1, meme -1"
    // when neither is.
    ButtonIn(panel, "Upload", ButtonKind::Primary, "Upload")
        .onClick.AddListener(engine::Guard(choice, [&choice, &saved] {
            choice.UploadButtonClicked();
            const auto& store = platform::Settings::Current();
            saved.SetText("Template " + std::to_string(store.GetInt(MemeExcelDataContainer::TemplateKey, -1)) +
                          ", meme " + std::to_string(store.GetInt(MemeExcelDataContainer::MemeKey, -1)));
        }));
    // Hidden like the topics card, which leaves the start card as the one of the three panels that
    // is open at first.
    panel.SetActive(false);
}

}  // namespace vellora
