/*
 * Turns a popup kind and the caller's texts and actions into a configured panel. DisplayPopup does
 * the checks, packs the arguments into a Request and passes it to Launch, at once or through
 * LaunchLater when the panel is already active. Launch rewrites the shared widgets from the kind's
 * data entry, leaving the picture to SetIcon and each bottom button to ShowButton. The same
 * widgets serve one popup after another, so each launch has to undo what the last one left behind.
 */
#include "shell/popuppanels/VLPopupPanel.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "platform/views/Views.h"
#include "shell/popuppanels/PopupFormat.h"

namespace vellora {

namespace {

// Scene references may be unset; this helper and the next skip those, so a panel lacking some part
// still works.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

void SetPreferredHeight(const engine::Ref<engine::LayoutElement>& element, float height) {
    if (element) element->SetPreferredHeight(height);
}

}  // namespace

bool VLPopupPanel::DisplayPopup(PopupType type, const std::vector<std::string>* info, const Button1& button1,
                                const Button2& button2, const Button3& button3, const Button4& button4,
                                const WardrobeItem* wardrobeItem) {
    if (!IsPopupType(type)) {
        engine::Log::Error("VLPopupPanel: Argument error: type " + PopupTypeName(type));
        return false;
    }
    if (!PopupData) {
        engine::Log::Error("VLPopupPanel: no popup data");
        return false;
    }
    const VLPopupPanelData::Entry& entry = (*PopupData)[type];
    if (entry.showDescription && info) {
        // Only the count is checked: a description using "{0}" and "{2}" needs 3 values, and
        // surplus values are ignored. Without `info` the check is skipped and the description
        // appears unfilled.
        const std::size_t needed = PopupFormat::Needed(entry.description).value_or(0);
        if (info->size() < needed) {
            engine::Log::Error("VLPopupPanel: the description of " + PopupTypeName(type) + " needs " +
                               std::to_string(needed) + " values, " + std::to_string(info->size()) + " given");
            return false;
        }
    }
    // Texts and actions are copied because the launch may happen after this call has returned. The
    // wardrobe item is kept as a bare pointer, so it must stay alive through RelaunchDelay.
    Request request{type, info ? std::optional(*info) : std::nullopt, {button1, button2, button3, button4},
                    wardrobeItem};
    if (PopupPanel && PopupPanel->ActiveInHierarchy()) {
        // Nothing cancels a launch that is already waiting: two requests made during the delay
        // both run, and the later one overwrites the earlier.
        StartRoutine(LaunchLater(std::move(request)));
    } else {
        Launch(request);
    }
    return true;
}

bool VLPopupPanel::DisplayPopup(PopupType type, const TextMap&, const ButtonMap&, const WardrobeItem*,
                                const SpriteMap&) {
    engine::Log::Error("VLPopupPanel: the maps form is not implemented (popup " + PopupTypeName(type) + ")");
    return false;
}

void VLPopupPanel::CloseMenu() { SetActive(PopupPanel, false); }

// Takes the request by value so that the suspended routine owns it during the wait.
engine::Routine VLPopupPanel::LaunchLater(Request request) {
    co_await engine::WaitForSeconds{static_cast<float>(RelaunchDelay)};
    Launch(request);
}

// Relies on DisplayPopup having checked the kind and PopupData; neither is tested again here.
void VLPopupPanel::Launch(const Request& request) {
    const VLPopupPanelData::Entry& entry = (*PopupData)[request.type];

    // Without this, actions of the previous popup would still run beside the new ones.
    if (BackgroundButton) BackgroundButton->onClick.RemoveAllListeners();
    for (const auto& button : Buttons) {
        if (button) button->onClick.RemoveAllListeners();
    }
    // Hides the three bottom buttons and their lines first, so a one-button popup does not keep
    // the extra buttons of a three-button one. The fourth button is not touched here.
    for (std::size_t i = 0; i < 3; ++i) {
        SetActive(ButtonObject[i], false);
        SetActive(ButtonVerticalLineObject[i], false);
    }
    // The fourth button closes the panel by itself, with the caller's action added further down.
    // Buttons 0 to 2 get the caller's action alone, so closing is up to that action.
    if (Buttons[3]) Buttons[3]->onClick.AddListener([this] { CloseMenu(); });

    if (PanelTransform) PanelTransform->Rect().sizeDelta.y = entry.panelHeight;
    SetPreferredHeight(TopElement, entry.topPanelPreferredHeight);
    SetPreferredHeight(IconElement, entry.iconPanelPreferredHeight);
    SetPreferredHeight(MiddleElement, entry.middlePanelPreferredHeight);
    SetPreferredHeight(TitleElement, entry.titlePanelPreferredHeight);
    SetPreferredHeight(DescriptionElement, entry.descriptionPanelPreferredHeight);

    SetActive(TitleObject, entry.showTitle);
    if (entry.showTitle && Title) Title->SetText(entry.title);

    SetIcon(entry, request);

    if (auto* description = Description.Get()) {
        description->SetEnabled(entry.showDescription);
        if (entry.showDescription) {
            const std::string text =
                request.info ? PopupFormat::Fill(entry.description, *request.info) : entry.description;
            // Line breaks are replaced after filling, so a backslash-n inside a caller's value
            // breaks the line too.
            description->SetText(PopupFormat::LineBreaks(text));
        }
    }
    SetActive(ShareButtonGroup, entry.showShareButtons);
    // A press on the background does the same as the first button, or nothing when that has no
    // action.
    if (BackgroundButton && request.buttons[0]) BackgroundButton->onClick.AddListener(request.buttons[0]);

    ShowButton(0, entry.buttonText, request.buttons[0]);
    if (entry.bottomButtonNumber != BottomButton::OneButton) {
        SetActive(ButtonVerticalLineObject[0], true);
        ShowButton(1, entry.secondButtonText, request.buttons[1]);
    }
    if (entry.bottomButtonNumber == BottomButton::ThreeButton) {
        SetActive(ButtonVerticalLineObject[1], true);
        ShowButton(2, entry.thirdButtonText, request.buttons[2]);
    }
    if (Buttons[3] && request.buttons[3]) Buttons[3]->onClick.AddListener(request.buttons[3]);

    if (entry.showTopPanel && platform::Views::Occupied()) platform::Views::Current().Show("MainMenu", "TopPanel");
}

void VLPopupPanel::SetIcon(const VLPopupPanelData::Entry& entry, const Request& request) {
    auto setImage = [](const engine::Ref<engine::Image>& image, bool shown) {
        if (image) image->GetNode().SetActive(shown);
    };
    // A raw picture replaces the icon area altogether, so the middle element is switched off here
    // and has to be switched on again by the ordinary path below.
    if (entry.useRawImage) {
        if (auto* raw = RawIcon.Get()) {
            raw->GetNode().SetActive(true);
            raw->SetSprite(entry.icon);
        }
        setImage(PopupImage, false);
        setImage(WardrobeImage, false);
        if (MiddleElement) MiddleElement->GetNode().SetActive(false);
        StartRoutine(FitRawIcon());
        return;
    }
    if (MiddleElement) MiddleElement->GetNode().SetActive(true);
    setImage(RawIcon, false);
    if (auto* image = PopupImage.Get()) {
        image->SetSprite(entry.icon);
        // With a gradient the image gets the default colour, not `iconColor`.
        image->SetColor(entry.useGradient ? engine::Color{} : entry.iconColor);
    }
    if (auto* gradient = PopupGradient.Get()) {
        gradient->SetEnabled(entry.useGradient);
        if (entry.useGradient) gradient->SetColors(entry.iconColorGradient);
    }
    SetActive(PopupOutline, entry.useIconOutline);
    const bool wardrobeKind = request.type == PopupType::WardrobeItemNotAvailable ||
                              request.type == PopupType::WardrobeItemNotPurchased;
    // Exactly one of the two images is shown: a wardrobe kind requested without an item falls back
    // to the entry's icon.
    const bool showWardrobe = wardrobeKind && request.wardrobeItem;
    setImage(WardrobeImage, showWardrobe);
    setImage(PopupImage, !showWardrobe);
    if (showWardrobe && WardrobeImage) WardrobeImage->SetSprite(request.wardrobeItem->ImageSprite);
}

engine::Routine VLPopupPanel::FitRawIcon() {
    co_await engine::NextFrame{};
    if (auto* raw = RawIcon.Get()) {
        engine::RectTransform& rect = raw->GetNode().Rect();
        // Gives the picture the screen's proportions at its present height: 960 high on a 1080 by
        // 1920 screen becomes 540 wide. The casts keep the division from being done in whole
        // numbers.
        rect.sizeDelta.x = rect.sizeDelta.y * static_cast<float>(engine::Screen::Width()) /
                           static_cast<float>(engine::Screen::Height());
    }
}

void VLPopupPanel::ShowButton(std::size_t index, const std::string& text, const Action& action) {
    SetActive(ButtonObject[index], true);
    if (ButtonDescription[index]) ButtonDescription[index]->SetText(text);
    if (Buttons[index] && action) Buttons[index]->onClick.AddListener(action);
}

}  // namespace vellora
