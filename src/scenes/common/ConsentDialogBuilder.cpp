/*
 * Builds one hidden card and lets the device's consent dialogs and its native alerts share it.
 * Both presenters registered by Build hold the same ConsentView and pass what they show to
 * Present, which fills the kept rows, texts and buttons, hides the surplus and shows the card. The
 * optional reply tells the two kinds apart: a dialog has one, an alert has none. Listeners on the
 * switches and buttons find their entry in the current content by index, answer through the reply
 * and then call Close. Close hides the card, drops the reply and presents the next waiting alert.
 */
#include "scenes/common/ConsentDialogBuilder.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/mobile/ConsentDialogs.h"
#include "platform/mobile/NativeAlert.h"
#include "platform/views/View.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

// Serves as both the id and the title of an alert's only button; with no reply to answer, the id
// is sent nowhere.
constexpr const char* AlertButton = "OK";

// One switch with its texts. The references are tested before most uses, as the nodes belong to
// the scene.
struct ToggleRow {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> description;
};

struct ButtonSlot {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;
};

// The card and what it shows now. Rows, texts and buttons are made as a showing first needs them and kept for
// the next, which hides what it does not use.
struct ConsentView {
    // The presenters can outlive the scene that owns these nodes, so Present tests the view and
    // the three parents before it touches them.
    engine::Ref<platform::View> view;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Node> texts;
    engine::Ref<engine::Node> toggles;
    engine::Ref<engine::Node> buttons;
    engine::Ref<engine::Node> close;
    // Entry i of each of these lists shows entry i of the matching list in `content`. The lists
    // only grow, so they may be longer than the content they show now.
    std::vector<engine::Ref<engine::Text>> textSlots;
    std::vector<ToggleRow> rows;
    std::vector<ButtonSlot> buttonSlots;

    // Kept after Present returns, because the listeners look up ids and descriptions here when the
    // player taps.
    platform::ConsentDialogContent content;
    std::optional<platform::ConsentDialogReply> reply;  // none while an alert is shown
    std::deque<platform::NativeAlert::Alert> waitingAlerts;
    bool filling = false;  // setting the switches for a showing is no flip of the player's
};

// A toggle that does not follow its switch shows `onDescription` in both positions. One that does
// shows `offDescription` when off: the condition reads as (not following, or on).
void ShowDescription(const ToggleRow& row, const platform::ConsentToggle& toggle, bool isOn) {
    if (row.description) {
        row.description->SetText(!toggle.descriptionFollowsToggle || isOn ? toggle.onDescription
                                                                          : toggle.offDescription);
    }
}

// Pairs switches with toggle ids by index. Both bounds are needed: rows left from a longer showing
// have no toggle in the content, and a row whose switch is gone is left out of the answer.
platform::ConsentToggleStates States(const ConsentView& shown) {
    platform::ConsentToggleStates states;
    for (std::size_t i = 0; i < shown.content.toggles.size() && i < shown.rows.size(); ++i) {
        if (shown.rows[i].toggle) states[shown.content.toggles[i].id] = shown.rows[i].toggle->IsOn();
    }
    return states;
}

// Declared ahead because the two call each other: Present makes buttons that call Close, and Close
// presents the next waiting alert.
void Present(const std::shared_ptr<ConsentView>& shown, platform::ConsentDialogContent content,
             std::optional<platform::ConsentDialogReply> reply);

// Hides the card; an alert that waited comes next.
void Close(const std::shared_ptr<ConsentView>& shown) {
    if (shown->view) shown->view->Hide(false);
    // Without a reply the card no longer counts as an open dialog, so a later alert is shown at
    // once instead of being queued.
    shown->reply.reset();
    if (shown->waitingAlerts.empty()) return;
    // A copy, since pop_front destroys the queued element. One alert is taken per closing: with
    // two waiting, closing the dialog shows the first, its OK shows the second, and the next OK
    // leaves the card hidden.
    const auto alert = shown->waitingAlerts.front();
    shown->waitingAlerts.pop_front();
    Present(shown, {alert.title, {alert.message}, {}, {{AlertButton, AlertButton, {}, {}}}}, std::nullopt);
}

// The shade of a button's raised edge under its face colour.
engine::Color Darker(engine::Color color) {
    // A channel of 0.8 becomes 0.6; alpha is kept, so the edge is as opaque as the face.
    constexpr float Shade = 0.75f;
    return {color.r * Shade, color.g * Shade, color.b * Shade, color.a};
}

engine::Text& BodyText(engine::Node& node, TextStyle style, engine::Color color) {
    return UiFactory::Label(node, "", style, color, engine::TextAlignment::UpperLeft);
}

// Makes rows until `index` exists. The reference points into the vector, so a later call that adds
// a row can invalidate it; Present finishes with each row before it asks for the next.
ToggleRow& RowAt(const std::shared_ptr<ConsentView>& shown, std::size_t index) {
    const Theme& look = Theme::Current();
    while (shown->rows.size() <= index) {
        const std::size_t i = shown->rows.size();
        engine::Node& node = shown->toggles->AddChild("Toggle" + std::to_string(i));
        UiFactory::Column(node, look.spacing.small);
        engine::Node& header = node.AddChild("Header");
        UiFactory::Row(header, look.spacing.medium);
        engine::Node& title = header.AddChild("Title");
        UiFactory::Flexible(title, 1.0f, -1.0f);
        ToggleRow row;
        row.node = &node;
        row.title = &BodyText(title, TextStyle::Heading, look.popup.titleColor);
        row.title->SetBold(true);
        row.toggle = &UiFactory::ToggleSwitch(header.AddChild("Switch"));
        row.description = &BodyText(node.AddChild("Description"), TextStyle::Caption, look.popup.messageColor);
        // The listener holds the view weakly and takes its row number by value, so it neither
        // keeps the view alive nor depends on the local row, which is copied into the list below.
        std::weak_ptr<ConsentView> weak = shown;
        row.toggle->onValueChanged.AddListener([weak, i](bool isOn) {
            auto view = weak.lock();
            // A kept row can lie beyond the toggles of the present content; its switch then has
            // nothing to report.
            if (!view || i >= view->content.toggles.size()) return;
            const platform::ConsentToggle& toggle = view->content.toggles[i];
            ShowDescription(view->rows[i], toggle, isOn);
            // The description follows the switch in any case, but only a flip by the player
            // reaches the reply. Present raises `filling` while it sets the starting values.
            if (!view->filling && view->reply) view->reply->ToggleChanged(toggle.id, isOn);
        });
        shown->rows.push_back(row);
    }
    return shown->rows[index];
}

// Works as RowAt does: the listener is added once, when the button is made, and reads the id from
// whatever content is shown at the time of the tap.
ButtonSlot& ButtonAt(const std::shared_ptr<ConsentView>& shown, std::size_t index) {
    while (shown->buttonSlots.size() <= index) {
        const std::size_t i = shown->buttonSlots.size();
        engine::Node& node = shown->buttons->AddChild("Button" + std::to_string(i));
        engine::Button& button = UiFactory::Button(node, ButtonKind::Primary, "");
        std::weak_ptr<ConsentView> weak = shown;
        button.onClick.AddListener([weak, i] {
            auto view = weak.lock();
            if (!view || i >= view->content.buttons.size()) return;
            // The answer goes out before Close, which drops the reply. For an alert this step is
            // skipped and the button only closes the card.
            if (view->reply) view->reply->Complete(view->content.buttons[i].id, States(*view));
            Close(view);
        });
        shown->buttonSlots.push_back({&node, node.GetComponent<engine::Image>(),
                                      node.Find("Label")->GetComponent<engine::Text>()});
    }
    return shown->buttonSlots[index];
}

// Replaces whatever the card shows. Content and reply are taken by value and moved into the view,
// so they last until the listeners need them.
void Present(const std::shared_ptr<ConsentView>& shown, platform::ConsentDialogContent content,
             std::optional<platform::ConsentDialogReply> reply) {
    // Tested before anything is stored: with the scene gone there is nothing to fill, so the
    // request is logged and dropped.
    if (!shown->view || !shown->texts || !shown->toggles || !shown->buttons) {
        engine::Log::Warning("The consent dialog's view is gone with its scene; \"" + content.title +
                             "\" goes unanswered");
        return;
    }
    shown->content = std::move(content);
    shown->reply = std::move(reply);
    // Refers to the stored copy, as the parameter has been moved from by now.
    const platform::ConsentDialogContent& showing = shown->content;
    if (shown->title) shown->title->SetText(showing.title);

    const Theme& look = Theme::Current();
    for (std::size_t i = 0; i < showing.texts.size(); ++i) {
        // The index rises by one, so at most one text is missing at each step and the new one
        // lands at exactly index i.
        if (shown->textSlots.size() <= i) {
            shown->textSlots.push_back(&BodyText(shown->texts->AddChild("Text" + std::to_string(i)), TextStyle::Body,
                                                 look.popup.messageColor));
        }
        shown->textSlots[i]->SetText(showing.texts[i]);
    }
    // Goes over all kept texts, not just those filled: after a showing with three texts, one with
    // a single text hides the second and third.
    for (std::size_t i = 0; i < shown->textSlots.size(); ++i) {
        if (shown->textSlots[i]) shown->textSlots[i]->GetNode().SetActive(i < showing.texts.size());
    }

    shown->filling = true;
    for (std::size_t i = 0; i < showing.toggles.size(); ++i) {
        const platform::ConsentToggle& toggle = showing.toggles[i];
        ToggleRow& row = RowAt(shown, i);
        // Replaces the name from the row's making, or the id of an earlier showing.
        row.node->SetName(toggle.id);
        row.title->SetText(toggle.title);
        row.toggle->SetIsOn(toggle.isOn);
        // Set directly, so the text is right even if the switch already stood at this value and
        // its listener had no change to report.
        ShowDescription(row, toggle, toggle.isOn);
    }
    shown->filling = false;
    for (std::size_t i = 0; i < shown->rows.size(); ++i) {
        if (shown->rows[i].node) shown->rows[i].node->SetActive(i < showing.toggles.size());
    }

    for (std::size_t i = 0; i < showing.buttons.size(); ++i) {
        const platform::ConsentButton& spec = showing.buttons[i];
        ButtonSlot& slot = ButtonAt(shown, i);
        slot.node->SetName(spec.title);
        // A dialog's buttons take the dialog's colours; an alert's keep the theme's.
        if (slot.label) {
            slot.label->SetText(spec.title);
            // The button specs of an alert carry empty colours, so these are used only when there
            // is a reply.
            slot.label->SetColor(shown->reply ? spec.titleColor : look.ButtonStyle(ButtonKind::Primary).text);
        }
        if (slot.face) {
            slot.face->SetSlotColors(shown->reply ? std::map<std::string, engine::Color>{
                                                        {"fill", spec.backgroundColor},
                                                        {"shade", Darker(spec.backgroundColor)}}
                                                  : std::map<std::string, engine::Color>{});
        }
    }
    for (std::size_t i = 0; i < shown->buttonSlots.size(); ++i) {
        if (shown->buttonSlots[i].node) shown->buttonSlots[i].node->SetActive(i < showing.buttons.size());
    }

    // An alert has no reply and so no close button; its OK is the only way to close it.
    if (shown->close) shown->close->SetActive(shown->reply && shown->reply->Dismissible());
    shown->view->Show(false);
}

}  // namespace

void ConsentDialogBuilder::Build(engine::Node& layer) {
    const Theme& look = Theme::Current();
    engine::Node& root = UiFactory::Overlay(layer, "ConsentDialog");
    const Theme::Popup& style = look.popup;
    // The height of 0 is only a start: the size fitter below sets it from the card's content.
    engine::Node& card = UiFactory::Pinned(root, "Card", {0.5f, 0.5f}, {style.width, 0.0f});
    UiFactory::Picture(card, style.sprite);
    engine::Padding padding = engine::Padding::All(style.padding);
    padding.bottom += look.spacing.small;  // clear of the card's raised edge
    UiFactory::Column(card, look.spacing.medium, padding).SetChildAlignment(engine::Alignment::UpperCenter);
    card.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    auto shown = std::make_shared<ConsentView>();
    shown->title = &UiFactory::Label(card.AddChild("Title"), "", TextStyle::Heading, style.titleColor);
    shown->title->SetBold(true);
    // Only texts and toggles scroll; the title and the buttons are children of the card itself and
    // stay in sight.
    engine::Node& body = UiFactory::ScrollingColumn(card, "Body", style.maxBodyHeight);
    engine::Node& texts = body.AddChild("Texts");
    UiFactory::Column(texts, look.spacing.small);
    engine::Node& toggles = body.AddChild("Toggles");
    UiFactory::Column(toggles, look.spacing.medium);
    engine::Node& buttons = card.AddChild("Buttons");
    UiFactory::Column(buttons, look.spacing.small);
    shown->texts = &texts;
    shown->toggles = &toggles;
    shown->buttons = &buttons;

    engine::Node& close = UiFactory::Pinned(card, "CloseButton", {1.0f, 1.0f}, {style.closeSize, style.closeSize},
                                            {-look.spacing.medium, -look.spacing.medium});
    // Keeps the button in the card's corner, out of the column that places the card's other
    // children.
    close.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    std::weak_ptr<ConsentView> weak = shown;
    UiFactory::RoundButton(close, style.closeSprite, style.closeIcon, style.closeSize).onClick.AddListener([weak] {
        auto view = weak.lock();
        if (!view) return;
        if (view->reply) view->reply->Dismiss(States(*view));
        Close(view);
    });
    shown->close = &close;

    root.SetActive(false);
    shown->view = &root.AddComponent<platform::View>();
    shown->view->Adopt();

    // The two presenters own the view once Build returns, while the listeners hold it weakly.
    // Sharing one view is also what lets the alert presenter see an open dialog's reply.
    platform::ConsentDialogs::Current().SetPresenter(
        [shown](const platform::ConsentDialogContent& content, const platform::ConsentDialogReply& reply) {
            Present(shown, content, reply);
        });
    platform::NativeAlert::Current().SetPresenter([shown](const platform::NativeAlert::Alert& alert) {
        // Shown now, the alert would overwrite the dialog's content and reply before the player
        // had answered; Close takes it from the queue later.
        if (shown->reply && !shown->reply->Answered()) {
            shown->waitingAlerts.push_back(alert);
            return;
        }
        Present(shown, {alert.title, {alert.message}, {}, {{AlertButton, AlertButton, {}, {}}}}, std::nullopt);
    });
}

}  // namespace vellora
