/*
 * Builds the comment drawer as one hidden view and hands its pieces to the
 * CommentsDrawerPanelManager on the view's node. The drawer holds two panels in one column, with
 * the tag panel hidden at first, and its height follows whatever is shown in it. Badges and friend
 * chips are prepared once under an inactive node, for the manager to use as templates. The tag
 * manager is built apart from the view, on the services node, so hiding the drawer does not touch
 * it.
 */
#include "scenes/mainmenu/panels/AddCommentPanelBuilder.h"

#include <string>

#include "core/time/TimeController.h"
#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/widgets/SingleButtonManager.h"
#include "shell/widgets/SingleButtonSelector.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/drawer/TagListUserProfileController.h"
#include "social/drawer/TagManager.h"
#include "social/drawer/TaggedPlayerBadgeController.h"

namespace vellora {

namespace {

constexpr const char* OptionSprite = "Panel";
constexpr const char* ChosenOptionSprite = "ButtonSecondary";
// The friend list keeps this height and scrolls inside it, so a long list does not push the drawer
// up the screen.
constexpr float FriendListHeight = 280.0f;
constexpr float AvatarSize = 56.0f;

const Theme& Look() { return Theme::Current(); }

// A column that grows with what it holds.
engine::Node& Growing(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.AddChild(name);
    UiFactory::Column(node, Look().spacing.medium);
    // Fits the height alone; the width is left to the parent.
    node.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return node;
}

engine::Text& Heading(engine::Node& parent, const std::string& name, const std::string& text) {
    return UiFactory::Label(parent.AddChild(name), text, TextStyle::Heading, Look().card.titleColor);
}

}  // namespace

CommentsDrawerPanelManager& AddCommentPanelBuilder::Build(engine::Node& screen) {
    engine::Node& view = UiFactory::Fill(screen, CommentsDrawerPanelManager::ViewName);
    auto& manager = view.AddComponent<CommentsDrawerPanelManager>();
    // Both colours have to be set before BuildCommentPanel runs, since the option labels are made
    // in the manager's deselected colour.
    manager.textSelectedColor = Look().palette.at("textOnPrimary");
    manager.textDeselectedColor = Look().palette.at("textPrimary");

    // Made before the drawer so that it lies beneath it and gets the taps that miss the drawer.
    engine::Node& shade = UiFactory::Overlay(view, "Shade");
    manager.backgroundOverlayButton = &shade.AddComponent<engine::Button>();

    // Along the bottom, across the whole width, as tall as its panel.
    engine::Node& drawer = view.AddChild("Drawer");
    // Anchors from 0 to 1 across with no size difference make the drawer as wide as the view. Both
    // vertical anchors and the pivot are at 0, so the bottom edge stays in place and the drawer
    // grows upwards when the fitter below changes its height.
    engine::RectTransform& rect = drawer.Rect();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    UiFactory::Picture(drawer, Look().popup.sprite);
    engine::Padding padding = engine::Padding::All(Look().popup.padding);
    UiFactory::Column(drawer, Look().spacing.medium, padding);
    drawer.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    BuildCommentPanel(drawer, manager);
    BuildTagPanel(drawer, manager);

    engine::Node& templates = view.AddChild("Templates");
    // The holder is inactive while the templates under it keep their own active state, so a copy
    // placed under an active parent shows without being switched on.
    templates.SetActive(false);
    manager.badgeTemplate = &BuildBadgeTemplate(templates);
    BuildFriendTemplate(templates, manager);

    // Hidden last, once the whole tree is in place and the manager has its references.
    view.SetActive(false);
    return manager;
}

// Fills the first panel from top to bottom: preview and "Done", then the options, then the switch
// to tagging. The order of the calls is the order on the screen, as each node is added to the end
// of its column.
void AddCommentPanelBuilder::BuildCommentPanel(engine::Node& drawer, CommentsDrawerPanelManager& manager) {
    engine::Node& panel = Growing(drawer, "CommentPanel");
    manager.CommentPanel = &panel;

    // The preview and the "Done" button share this parent, so the manager can handle both through
    // one node.
    engine::Node& top = Growing(panel, "TopFields");
    manager.topFieldsParent = &top;
    manager.selectedCommentPreviewText =
        &UiFactory::Label(top.AddChild("Preview"), CommentsDrawerPanelManager::NoChoiceText, TextStyle::Body,
                          Look().card.titleColor);
    manager.commentCompleteButton = &UiFactory::Button(top.AddChild("CompleteButton"), ButtonKind::Primary, "Done");

    engine::Node& options = Growing(panel, "Options");
    auto& selector = options.AddComponent<SingleButtonSelector>();
    manager.buttonSelector = &selector;
    // The option's button and its text are added in the same pass, so index i in the selector's
    // buttonItems and in the manager's commentTexts means the same option. Keep the two in step
    // when adding or leaving out an option.
    for (int i = 0; i < OptionCount; ++i) {
        engine::Node& node = options.AddChild("Option" + std::to_string(i));
        // Its art takes the taps of the button.
        node.AddComponent<engine::Image>().SetSprite(OptionSprite);
        auto& option = node.AddComponent<SingleButtonManager>();
        option.button = &node.AddComponent<engine::Button>();
        UiFactory::Sized(node, -1.0f, Look().ButtonStyle(ButtonKind::Primary).height);
        // Covers the option's own art when switched on. It is made before the label so that the
        // text stays on top of it.
        engine::Node& chosen = UiFactory::Fill(node, "Chosen");
        UiFactory::Picture(chosen, ChosenOptionSprite);
        chosen.SetActive(false);
        option.selectionIndicator = &chosen;
        engine::Text& text = UiFactory::Label(UiFactory::Fill(node, "Label", engine::Padding::All(Look().spacing.small)),
                                              "", TextStyle::Body, manager.textDeselectedColor);
        selector.buttonItems.emplace_back(&option);
        manager.commentTexts.emplace_back(&text);
    }

    manager.toggleToTagButton =
        &UiFactory::Button(panel.AddChild("TagToggleButton"), ButtonKind::Secondary, "Tag Friends", "IconTag");
}

// Builds the second panel and leaves it hidden, so the drawer opens on the comment panel and takes
// no height for this one.
void AddCommentPanelBuilder::BuildTagPanel(engine::Node& drawer, CommentsDrawerPanelManager& manager) {
    engine::Node& panel = Growing(drawer, "TagPanel");
    manager.TagPanel = &panel;
    Heading(panel, "Title", "Tag Friends");

    engine::Node& tagged = panel.AddChild("Tagged");
    UiFactory::Row(tagged, Look().spacing.small);
    manager.taggedUserHolder = &tagged;

    // ScrollingColumn returns the node that takes the rows, so friends are added to this holder
    // and not to "Friends" itself.
    manager.suggestedFriendsHolder = &UiFactory::ScrollingColumn(panel, "Friends", FriendListHeight);

    engine::Node& none = panel.AddChild("NoFriends");
    UiFactory::Label(none, "Add friends to tag them in your posts", TextStyle::Body, Look().card.textColor);
    // Starts hidden; it sits in the column right below the friend list and takes up room when it
    // is shown.
    none.SetActive(false);
    manager.noFriendsPanel = &none;

    manager.tagCompleteButton = &UiFactory::Button(panel.AddChild("TagCompleteButton"), ButtonKind::Primary, "Done");
    panel.SetActive(false);
}

// The badge is not switched off here: it is hidden by its parent, so the caller has to pass an
// inactive one.
TaggedPlayerBadgeController& AddCommentPanelBuilder::BuildBadgeTemplate(engine::Node& parent) {
    engine::Node& badge = parent.AddChild("Badge");
    UiFactory::Picture(badge, "Pill");
    engine::Padding padding;
    // Sets the sides alone; top and bottom keep the default of Padding.
    padding.left = padding.right = Look().spacing.small;
    UiFactory::Row(badge, Look().spacing.small, padding);
    // The pill is as wide as the name and the remove button need, so a longer name makes a longer
    // badge.
    badge.AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& controller = badge.AddComponent<TaggedPlayerBadgeController>();
    controller.username = &UiFactory::Label(badge.AddChild("Name"), "", TextStyle::Caption, Look().card.titleColor);
    controller.unselectButton = &UiFactory::RoundButton(badge.AddChild("Remove"), Look().popup.closeSprite,
                                                        Look().popup.closeIcon, Look().popup.closeSize * 0.6f);
    return controller;
}

// The picture, the button and the controller share the chip's node, so a tap anywhere on the chip
// counts as one on the profile.
void AddCommentPanelBuilder::BuildFriendTemplate(engine::Node& parent, CommentsDrawerPanelManager& manager) {
    engine::Node& chip = parent.AddChild("FriendChip");
    chip.AddComponent<engine::Image>().SetSprite(Look().card.sprite);
    auto& controller = chip.AddComponent<TagListUserProfileController>();
    controller.profileButton = &chip.AddComponent<engine::Button>();
    engine::Padding padding = engine::Padding::All(Look().spacing.small);
    UiFactory::Row(chip, Look().spacing.medium, padding);
    controller.userAvatar = &UiFactory::Icon(chip, "Avatar", "", AvatarSize);
    engine::Node& name = chip.AddChild("Name");
    // Takes the width left over beside the avatar.
    UiFactory::Flexible(name, 1.0f, -1.0f);
    controller.username =
        &UiFactory::Label(name, "", TextStyle::Body, Look().card.titleColor, engine::TextAlignment::MiddleLeft);
    controller.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;
    manager.friendTemplate = &controller;
}

void AddCommentPanelBuilder::BuildTagManager(engine::Node& services) {
    engine::Node& node = services.AddChild("TagManager");
    // The timer is told by its id which of the game's timers it is. It is added before the
    // TagManager, which gets a pointer to it; both live on the same node.
    auto& timer =
        node.AddComponent<TimeController>(static_cast<int>(TimeController::TimeControllersEnums::TagManagerResetTimer));
    auto& tags = node.AddComponent<TagManager>();
    tags.timeManager = &timer;
}

}  // namespace vellora
