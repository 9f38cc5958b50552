/*
 * Lists the popup kinds with two buttons each, one per popup panel, to open that kind with sample
 * data. Both panel components sit on one host node and their cards share one overlay, so ShowCard
 * can switch between them. The data is loaded first, then the panels are built from it, then the
 * rows whose listeners use both. A radial layout tester follows below the list.
 */
#include "scenes/mainmenu/developer/PopupPanelsSectionBuilder.h"

#include <memory>
#include <set>
#include <string>

#include "core/data/DataFolder.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/developer/LMPopupPanelViewBuilder.h"
#include "scenes/mainmenu/developer/RadialLayoutTesterBuilder.h"
#include "scenes/mainmenu/developer/VLPopupPanelViewBuilder.h"
#include "shell/popuppanels/LMPopupElements.h"
#include "shell/popuppanels/LMPopupPanel.h"
#include "shell/popuppanels/VLPopupPanel.h"
#include "shell/popuppanels/VLPopupPanelData.h"

namespace vellora {

namespace {

constexpr float RowHeight = 56.0f;
constexpr float ButtonWidth = 84.0f;

// "PopupPanel" showing the card `shown` of its two, over every panel of the screen.
void ShowCard(engine::Node& popupPanel, const char* shown) {
    // Compares pointers, not text, so `shown` must be one of the two CardName constants; an equal
    // string stored elsewhere would hide both cards.
    for (const char* card : {LMPopupPanelViewBuilder::CardName, VLPopupPanelViewBuilder::CardName}) {
        popupPanel.Find(card)->SetActive(card == shown);
    }
    popupPanel.SetActive(true);
    // Moves the host, the overlay's parent, to the end of the screen's children, so it is drawn
    // over its siblings.
    popupPanel.Parent()->SetAsLastSibling();
}

// Every button a kind's popup can bind: each logs its press, the close button closes the panel.
IDisplayPopupPanel::ButtonMap Actions(const LMPopupElements& elements, LMPopupPanel& panel) {
    IDisplayPopupPanel::ButtonMap actions;
    for (const auto& kind : elements.kinds) {
        for (const auto& [id, label] : kind.buttons) {
            // The map is keyed by id alone: kinds that share a button id share one entry, and the
            // log line does not tell which kind was open.
            actions[id] = [id] { engine::Log::Debug("Popup button pressed: " + id); };
        }
    }
    // Set after the loop to replace the logging entry made for "closeButton"; set earlier, it
    // would be overwritten and the button would not close the panel.
    actions["closeButton"] = engine::Guard(panel, [&panel] { panel.CloseMenu(); });
    return actions;
}

engine::Node& KindRow(engine::Node& list, PopupType type) {
    const Theme& look = Theme::Current();
    engine::Node& row = list.AddChild(PopupTypeName(type));
    UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleLeft);
    UiFactory::Sized(row, -1.0f, RowHeight);
    engine::Node& name = row.AddChild("Name");
    // The name takes the width left over, which pushes the two fixed-width buttons to the end of
    // the row.
    UiFactory::Flexible(name, 1.0f, -1.0f);
    UiFactory::Label(name, PopupTypeName(type), TextStyle::Caption, look.card.textColor, engine::TextAlignment::MiddleLeft);
    return row;
}

// The name serves both as the node's name and as the text on the button.
engine::Button& RowButton(engine::Node& row, const char* name, ButtonKind kind) {
    engine::Node& node = row.AddChild(name);
    UiFactory::Sized(node, ButtonWidth, RowHeight);
    return UiFactory::Button(node, kind, name);
}

}  // namespace

void PopupPanelsSectionBuilder::Build(engine::Node& section, engine::Node& screen) {
    const Theme& look = Theme::Current();

    const std::filesystem::path folder = DataFolder::Find();
    // Shared, because the row listeners use the loaded data long after Build has returned; each
    // holds its own copy of the pointer.
    const auto elements = std::make_shared<const LMPopupElements>(LMPopupElements::Load(folder / ElementsFile));
    const auto data = std::make_shared<const VLPopupPanelData>(VLPopupPanelData::Load(folder / DataFile));

    engine::Node& host = UiFactory::Fill(screen, HostName);
    engine::Node& popupPanel = UiFactory::Overlay(host, PanelName);
    LMPopupPanel& lm = LMPopupPanelViewBuilder::Build(host, popupPanel, *elements);
    VLPopupPanel& vl = VLPopupPanelViewBuilder::Build(host, popupPanel, data);
    popupPanel.SetActive(false);
    // Made once the panel exists, since the close action refers to it, and then shared by the
    // rows.
    const auto actions = std::make_shared<const IDisplayPopupPanel::ButtonMap>(Actions(*elements, lm));

    engine::Node& list = section.AddChild(KindsName);
    UiFactory::Column(list, look.spacing.small);
    for (int i = 0; i < PopupTypeCount; ++i) {
        const auto type = static_cast<PopupType>(i);
        engine::Node& row = KindRow(list, type);
        RowButton(row, "LM", ButtonKind::Primary).onClick.AddListener(engine::Guard(lm, [&lm, &popupPanel, type, elements, actions] {
            const LMPopupElements::Kind& kind = (*elements)[type];
            // The card is brought up only if the panel accepts the popup; on false the overlay and
            // both cards stay as they were.
            if (lm.DisplayPopup(type, kind.sampleTexts, *actions, nullptr, kind.sampleSprites)) {
                ShowCard(popupPanel, LMPopupPanelViewBuilder::CardName);
            }
        }));
        RowButton(row, "VL", ButtonKind::Secondary).onClick.AddListener(engine::Guard(vl, [&vl, &popupPanel, type, data] {
            // Makes one handler per button, logging the kind's name followed by, for instance, ":
            // button 2 pressed". Keeping the bare pointer works because the callers pass string
            // literals.
            const auto log = [type](const char* button) {
                return [type, button] { engine::Log::Debug(PopupTypeName(type) + ": " + button + " pressed"); };
            };
            // The address of sampleInfo points into the loaded data, which the listener's copy of
            // `data` keeps alive.
            if (vl.DisplayPopup(type, &(*data)[type].sampleInfo, log("button 1"), log("button 2"), log("button 3"),
                                nullptr, nullptr)) {
                ShowCard(popupPanel, VLPopupPanelViewBuilder::CardName);
            }
        }));
    }
    RadialLayoutTesterBuilder::Build(section);
}

}  // namespace vellora
