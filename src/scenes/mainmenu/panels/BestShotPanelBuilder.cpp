/*
 * Builds a page with three post cards on a podium and hands them to the BestShotPanelManager on
 * the page's node. The cards have the same size and the same centre; which one stands in front
 * comes from the sorting order of the canvas each card carries. The podium's animator adds a short
 * bounce for each kind of turn, started by a trigger of the same name. Texts and pictures are left
 * empty here, to be filled through the references stored in each card's BestShotPostManager.
 */
#include "scenes/mainmenu/panels/BestShotPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/PostPictureBuilder.h"
#include "social/bestshots/BestShotPanelManager.h"
#include "social/bestshots/BestShotPostManager.h"

namespace vellora {

namespace {

// Read from the current theme at each call and not kept, so a page built after a change of theme
// gets the new colours.
const Theme& Look() { return Theme::Current(); }
engine::Color Ink() { return Look().palette.at("textPrimary"); }
engine::Color Quiet() { return Look().palette.at("textSecondary"); }

constexpr float CommentIconSize = 32.0f;
// Used both as state names and as trigger names of the podium's animator; whoever fires a turn has
// to use exactly these strings.
constexpr const char* Turns[] = {"GoldToBronze", "SilverToGold", "GoldToSilver", "BronzeToGold"};

// A left-aligned label without text yet, in the style and colour given.
engine::Text& Left(engine::Node& node, TextStyle style, engine::Color color) {
    return UiFactory::Label(node, "", style, color, engine::TextAlignment::MiddleLeft);
}

// One card in its frame, on a canvas of its own whose order says where it stands.
BestShotPostManager& Card(engine::Node& podium, const std::string& name, const std::string& frame, int order,
                          engine::Canvas*& canvas) {
    engine::Node& node = UiFactory::Pinned(podium, name, {0.5f, 0.5f},
                                           {BestShotPanelBuilder::CardWidth, BestShotPanelBuilder::CardHeight});
    // Handed back through the reference parameter, since the return value is already taken by the
    // card's manager.
    canvas = &node.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    UiFactory::Picture(node, frame);
    engine::Node& body = UiFactory::Fill(node, "Body", engine::Padding::All(Look().panel.padding));
    UiFactory::Column(body, Look().spacing.small);
    auto& card = node.AddComponent<BestShotPostManager>();
    card.assetBundleData = GameDataAssets::AvatarIcons().avatarSprite;

    engine::Node& picture = body.AddChild("Picture");
    UiFactory::Picture(picture, Look().card.sprite);
    // A fixed height keeps the texts below in the same place whatever the picture is.
    UiFactory::Sized(picture, -1.0f, BestShotPanelBuilder::PictureHeight);
    card.imageConstructor = &PostPictureBuilder::Build(UiFactory::Fill(picture, "Frame"));
    card.postDescription = &Left(body.AddChild("Caption"), TextStyle::Body, Ink());

    engine::Node& stats = body.AddChild("Stats");
    UiFactory::Row(stats, Look().spacing.small);
    UiFactory::Icon(stats, "LikesIcon", "HeartFull", Look().card.iconSize);
    card.postLikesCount = &Left(stats.AddChild("Likes"), TextStyle::Number, Ink());
    card.postLikesCount->SetBold(true);
    UiFactory::Icon(stats, "CommentsIcon", "IconComment", Look().card.iconSize);
    card.postCommentsCount = &Left(stats.AddChild("Comments"), TextStyle::Number, Ink());
    card.postCommentsCount->SetBold(true);

    // Each pass adds one entry to the four lists of rows, avatars, names and texts, so one index
    // means the same comment in all of them.
    for (int i = 0; i < BestShotPanelBuilder::CommentRows; ++i) {
        engine::Node& row = body.AddChild("Comment" + std::to_string(i));
        UiFactory::Row(row, Look().spacing.small);
        card.commentRows.emplace_back(&row);
        card.commentAvatars.emplace_back(&UiFactory::Icon(row, "Avatar", "", CommentIconSize));
        engine::Node& words = row.AddChild("Words");
        UiFactory::Column(words, 0.0f);
        // The name and text take the width left beside the avatar.
        UiFactory::Flexible(words, 1.0f, -1.0f);
        engine::Text& by = Left(words.AddChild("Name"), TextStyle::Caption, Ink());
        by.SetBold(true);
        card.commentUsernames.emplace_back(&by);
        card.commentTexts.emplace_back(&Left(words.AddChild("Text"), TextStyle::Caption, Quiet()));
    }
    return card;
}

}  // namespace

BestShotPanelManager& BestShotPanelBuilder::Build(engine::Node& screen, const std::string& name) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    auto& manager = page.node.AddComponent<BestShotPanelManager>();
    manager.playerData = &GameDataAssets::PlayerData();
    // Needs the page to have a back button in its header, as the pointer is used without a check.
    page.header.back->onClick.AddListener(engine::Guard(manager, [&manager] { manager.GoBack(); }));

    engine::Node& podium = page.content.AddChild("Podium");
    UiFactory::Flexible(podium, 1.0f, 1.0f);
    auto& animator = podium.AddComponent<engine::Animator>();
    // A state without any settings, for the podium at rest.
    animator.AddState("Idle", {});
    for (const char* turn : Turns) {
        // A short bounce of the podium as it turns.
        engine::AnimatorState state;
        // As long as the manager's own delay for a turn, so the bounce and the turn end together;
        // change the length there and not here.
        state.length = BestShotPanelManager::TurnDelay;
        // The podium jumps to 96 % of its size on entering the state, and the scale set below
        // brings it back to full size.
        state.onEnter = [](engine::Node& node) { node.Rect().localScale = {0.96f, 0.96f}; };
        state.scale = engine::Vector2{1.0f, 1.0f};
        animator.AddState(turn, std::move(state));
        // The trigger has the state's name: firing "GoldToSilver" enters the state "GoldToSilver".
        animator.AddTriggerTransition(turn, turn);
    }
    manager.animator = &animator;
    // One variable serves all three calls. Card overwrites it, so each canvas has to be stored
    // before the next card is made.
    engine::Canvas* canvas = nullptr;
    // The starting order from back to front is bronze, silver, gold. The three values come from
    // the manager, so that the cards start with the orders it knows.
    manager.bronzePost = &Card(podium, "Bronze", "PodiumBronze", BestShotPanelManager::Back, canvas);
    manager.bronzeCanvas = canvas;
    manager.silverPost = &Card(podium, "Silver", "PodiumSilver", BestShotPanelManager::Middle, canvas);
    manager.silverCanvas = canvas;
    manager.goldPost = &Card(podium, "Gold", "PodiumGold", BestShotPanelManager::Front, canvas);
    manager.goldCanvas = canvas;
    return manager;
}

}  // namespace vellora
