/*
 * Builds the node tree of a popup card and records its parts in an LMPopupPanel component. The
 * tree has a tappable background, one shade per popup kind, and a card with the title, badges and
 * one content block per kind. The panel's maps are keyed by PopupType, and those for content
 * elements by element id as well. Shades, badges, contents and the root are left inactive, so
 * nothing shows until something switches it on.
 */
#include "scenes/mainmenu/developer/LMPopupPanelViewBuilder.h"

#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/popuppanels/LMPopupElements.h"
#include "shell/popuppanels/LMPopupPanel.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr float PictureSize = 96.0f;
constexpr float SmallPictureSize = 56.0f;

// A line of the card that one of the panel's switches shows or hides.
engine::Node& Badge(engine::Node& card, const std::string& name, const std::string& icon, const std::string& text) {
    const Theme& look = Theme::Current();
    engine::Node& badge = card.AddChild(name);
    UiFactory::Row(badge, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Icon(badge, "Icon", icon, SmallPictureSize);
    engine::Node& label = badge.AddChild("Label");
    UiFactory::Sized(label, 260.0f, SmallPictureSize);
    UiFactory::Label(label, text, TextStyle::Body, look.popup.messageColor);
    return badge;
}

// Turns one kind's element lists into nodes, in the order texts, bars, pictures, buttons. The id
// is both the node's name and the key under the kind in the panel's map, so an id should occur
// once per list: a second one would make another node and replace the first pointer.
void BuildContent(LMPopupPanel& panel, engine::Node& content, PopupType type, const LMPopupElements::Kind& kind) {
    const Theme& look = Theme::Current();
    UiFactory::Column(content, look.spacing.small);
    for (const std::string& id : kind.texts) {
        panel.PopupSpecificText[type][id] =
            &UiFactory::Label(content.AddChild(id), "", TextStyle::Body, look.popup.messageColor);
    }
    for (const std::string& id : kind.bars) {
        engine::Node& bar = content.AddChild(id);
        panel.PopupSpecificEnergyBar[type][id] = &UiFactory::Slider(bar);
        // The bar is a slider used only to show a value, so dragging is switched off.
        panel.PopupSpecificEnergyBar[type][id]->SetInteractable(false);
    }
    for (const auto& [id, sprite] : kind.images) {
        panel.PopupSpecificImage[type][id] = &UiFactory::Icon(content, id, sprite, PictureSize);
    }
    for (const auto& [id, label] : kind.buttons) {
        engine::Node& button = content.AddChild(id);
        // Only the id "closeButton" gets the secondary look; other ids become primary buttons.
        panel.PopupSpecificButtons[type][id] =
            &UiFactory::Button(button, id == "closeButton" ? ButtonKind::Secondary : ButtonKind::Primary, label);
        // The boost popup's ad button is also kept as a node, besides its entry in the button map.
        // If that kind lists no "adButton", this member is not set here.
        if (type == PopupType::BoostPopup && id == "adButton") panel.BoostPopupAdsButtonGO = &button;
    }
}

}  // namespace

LMPopupPanel& LMPopupPanelViewBuilder::Build(engine::Node& host, engine::Node& popupPanel,
                                             const LMPopupElements& elements) {
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    auto& panel = host.AddComponent<LMPopupPanel>();
    panel.PopupPanel = &popupPanel;

    // The root must carry CardName, because the popup panels section finds the card under
    // `popupPanel` by that name to show or hide it.
    engine::Node& root = UiFactory::Fill(popupPanel, CardName);
    engine::Node& background = UiFactory::Fill(root, "Background");
    // Made before the card, so the card lies over this full-size tap area.
    UiFactory::HitArea(background);
    panel.backgroundButton = &background.AddComponent<engine::Button>();
    engine::Node& backgrounds = UiFactory::Fill(root, "Backgrounds");
    for (int i = 0; i < PopupTypeCount; ++i) {
        const auto type = static_cast<PopupType>(i);
        // Each kind tints the shade behind its card a little differently.
        engine::Node& shade = UiFactory::Fill(backgrounds, PopupTypeName(type));
        // The alpha runs from 0.05 to 0.09 and repeats after five kinds: kind 7 gets 0.05 + 0.01 *
        // 2 = 0.07, and kind 5 the same 0.05 as kind 0.
        UiFactory::Picture(shade, "Panel").SetColor({1.0f, 1.0f, 1.0f, 0.05f + 0.01f * static_cast<float>(i % 5)});
        shade.SetActive(false);
        panel.PopupSpecificBGObjects[type] = &shade;
    }

    engine::Node& card = UiFactory::PopupCard(root, style.sprite, engine::Padding::All(style.padding), look.spacing.medium);
    engine::Node& close = UiFactory::Pinned(card, "CloseIcon", {1.0f, 1.0f}, {style.closeSize, style.closeSize},
                                            {-look.spacing.small, -look.spacing.small});
    // The card arranges its children itself; without this the close icon would take a place among
    // them instead of staying in the top right corner.
    close.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    panel.closeIconButton = &UiFactory::RoundButton(close, style.closeSprite, style.closeIcon, style.closeSize);
    panel.titleText = &UiFactory::Label(card.AddChild("Title"), "", TextStyle::Heading, style.titleColor);
    panel.titleText->SetBold(true);

    // Both arrays are read by the numeric value of PopupType, so their entries must keep the order
    // of its first five values. Reordering the enum would put the wrong text and icon on a badge.
    const char* notReady[] = {"Selfie upload", "Meme upload", "Quest", "Travel upload", "Gold reward"};
    const char* notReadyIcons[] = {"IconCamera", "MemeGameSprite", "PictureTrophy", "TravelGameSprite", "IconCoin"};
    for (int i = 0; i < 5; ++i) {
        const auto type = static_cast<PopupType>(i);
        engine::Node& badge = Badge(card, "NotReady" + PopupTypeName(type), notReadyIcons[i],
                                    std::string(notReady[i]) + " on its way");
        badge.SetActive(false);
        panel.NotReadySpecificObjects[type] = &badge;
    }
    panel.WaitTimeSkipWithGold = &Badge(card, "WaitTimeSkipWithGold", "IconCoin", "Skip the wait with gold");
    panel.RewardCompletedGoldPanel = &Badge(card, "RewardCompletedGoldPanel", "IconCoin", "Gold included");
    panel.BlankPanel = &Badge(card, "BlankPanel", "PictureGift", "Your reward");
    for (engine::Node* node : {panel.WaitTimeSkipWithGold.Get(), panel.RewardCompletedGoldPanel.Get(), panel.BlankPanel.Get()}) {
        node->SetActive(false);
    }

    engine::Node& contents = card.AddChild("Contents");
    UiFactory::Column(contents, 0.0f);
    // One block per kind, filled even when its element lists are empty, so a lookup by kind finds
    // a node for every value below PopupTypeCount.
    for (int i = 0; i < PopupTypeCount; ++i) {
        const auto type = static_cast<PopupType>(i);
        engine::Node& content = contents.AddChild(PopupTypeName(type));
        BuildContent(panel, content, type, elements[type]);
        content.SetActive(false);
        panel.PopupSpecificMainContentObjects[type] = &content;
    }
    // Switching off the root hides the whole card, whatever the state of the nodes inside it.
    root.SetActive(false);
    return panel;
}

}  // namespace vellora
