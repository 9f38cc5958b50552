/*
 * Builds the meme maker's template page and wires it to the PhotoSelectionPanelManager placed on
 * it. Build hands the manager its navigation, title and catalogue first, then the large preview,
 * the row of options and the Next button, storing pointers to the nodes it makes. MemePicture lays
 * out the preview and the options' pictures alike, so a text slot has the same name and number in
 * both. Pictures and texts are set up empty here, and the page's taps go to the manager.
 */
#include "scenes/mainmenu/panels/TemplateSelectionPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeExcelDataContainer.h"
#include "minigames/meme/PhotoSelectionPanelManager.h"
#include "minigames/meme/SelectionButtonManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float PreviewSize = 420.0f;
constexpr float OptionSize = 150.0f;
constexpr float FrameWidth = 6.0f;
// An option's texts are drawn small enough for a meme's longest line to fit its box.
constexpr int OptionFontSize = 12;

const Theme& Look() { return Theme::Current(); }

// A picture with the meme's text slots over it, each hidden until a meme gives it a text.
engine::Image& MemePicture(engine::Node& holder, TextStyle style, int fontSize, std::vector<engine::Text*>* slots) {
    engine::Node& node = UiFactory::Fill(holder, "Picture");
    auto& picture = node.AddComponent<engine::Image>();
    for (int k = 0; k < MemeExcelDataContainer::MaxOverlays; ++k) {
        engine::Node& slot = UiFactory::Fill(node, "Text" + std::to_string(k));
        engine::Text& text = UiFactory::Label(slot, "", style, Look().palette.at("textPrimary"));
        text.SetBold(true);
        // A size of 0 keeps the style's own size, as the preview asks; the options pass 12.
        if (fontSize > 0) text.SetFontSize(fontSize);
        slot.SetActive(false);
        // Slots are pushed in the order of their numbers, so the caller's entry 2 is the node
        // "Text2".
        if (slots) slots->push_back(&text);
    }
    return picture;
}

SelectionButtonManager& BuildOption(engine::Node& options, int position) {
    engine::Node& node = options.AddChild("Option" + std::to_string(position));
    UiFactory::Sized(node, OptionSize, OptionSize);
    UiFactory::HitArea(node);
    auto& option = node.AddComponent<SelectionButtonManager>();
    // The id is the option's place in the row and in the panel's selectionButtonManagers, so the
    // three must stay in step.
    option.buttonID = position;
    option.button = &node.AddComponent<engine::Button>();
    engine::Node& selected = UiFactory::Fill(node, "Selected");
    UiFactory::Box(selected, Look().palette.at("primary"));
    selected.SetActive(false);
    option.selectionIndicator = &selected;
    // The inset of 6 on each side leaves a picture of 138 by 138 in the 150 square, and the
    // "Selected" box added before it shows as a border of that width.
    engine::Node& frame = UiFactory::Fill(node, "Frame", engine::Padding::All(FrameWidth));
    std::vector<engine::Text*> slots;
    option.buttonImage = &MemePicture(frame, TextStyle::Caption, OptionFontSize, &slots);
    // MemePicture filled the list just above; entry k belongs to the slot "Text" k, and its other
    // three members start empty.
    for (engine::Text* slot : slots) option.ButtonTextdata.push_back({slot, {}, {}, {}});
    // The chosen option's picture glows a little.
    auto& glow = option.buttonImage->GetNode().AddComponent<engine::Gradient>();
    glow.SetColors({Look().palette.at("surface"), Look().palette.at("paperDark")});
    glow.SetEnabled(false);
    option.selectionGrad = &glow;
    return option;
}

}  // namespace

PhotoSelectionPanelManager& TemplateSelectionPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                                 VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, PhotoSelectionPanelManager::TemplateTitle, true);
    auto& panel = page.node.AddComponent<PhotoSelectionPanelManager>();
    panel.navigation = &navigation;
    panel.titleText = &page.header.title;
    panel.memeData = &GameDataAssets::Memes().catalogue;
    // The header's back button is a pointer that may be null; then the page is built without one
    // and backButton is not set here.
    if (page.header.back) {
        panel.backButton = &page.header.back->GetNode();
        page.header.back->onClick.AddListener(engine::Guard(panel, [&panel] { panel.ClosePhotoSelectionPanel(); }));
    }

    engine::Node& preview = page.content.AddChild("Preview");
    UiFactory::Sized(preview, PreviewSize, PreviewSize);
    engine::Node& card = UiFactory::Fill(preview, "Card");
    UiFactory::Picture(card, Look().card.sprite);
    // The null list means the preview's slots are not handed to the panel here; they can be
    // reached by their node names under the picture.
    panel.selectedOptionImage = &MemePicture(UiFactory::Fill(preview, "Frame", engine::Padding::All(Look().card.padding)),
                                             TextStyle::Heading, 0, nullptr);

    engine::Node& options = page.content.AddChild("Options");
    UiFactory::Row(options, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(options, -1.0f, OptionSize);
    for (int j = 0; j < PhotoSelectionPanelManager::NumberOfChoices; ++j) {
        panel.selectionButtonManagers[static_cast<std::size_t>(j)] = &BuildOption(options, j);
    }

    UiFactory::Button(page.content.AddChild("NextButton"), ButtonKind::Primary, "Next")
        .onClick.AddListener(engine::Guard(panel, [&panel] { panel.UploadButtonClicked(); }));
    return panel;
}

}  // namespace vellora
