/*
 * Creates the form pieces shared by the account screens, styled from the theme current at the time
 * of the call. Each helper adds named children to the given parent and returns the component a
 * caller needs to wire up. Nothing is connected here: listeners and field references are left to
 * the panel builders.
 */
#include "scenes/welcome/panels/AccountFormKit.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {
constexpr float FieldHeight = 60.0f;
}  // namespace

// Adds two siblings to the parent, the caption and then the field, so a parent that lays out its
// children in a column shows the caption above.
engine::InputField& AccountFormKit::Field(engine::Node& parent, const std::string& name, const std::string& label,
                                          bool password, std::size_t limit) {
    const Theme& look = Theme::Current();
    UiFactory::Label(parent.AddChild(name + "Label"), label, TextStyle::Caption, look.card.textColor,
                     engine::TextAlignment::MiddleLeft);
    engine::Node& node = parent.AddChild(name);
    UiFactory::Sized(node, -1.0f, FieldHeight);
    engine::Image& frame = UiFactory::Picture(node, look.popup.pictureFrameSprite);
    // The frame has to take raycasts so that a tap anywhere on the field reaches it, not just one
    // on the text.
    frame.SetRaycastTarget(true);
    engine::Node& text = UiFactory::Fill(node, "Text", engine::Padding::All(look.spacing.medium));
    engine::Text& shown = UiFactory::Label(text, "", TextStyle::Body, look.card.titleColor,
                                           engine::TextAlignment::MiddleLeft);
    auto& field = node.AddComponent<engine::InputField>();
    // The input field sits on the frame's node and writes into the inset text child.
    field.SetTextComponent(&shown);
    field.SetPassword(password);
    field.SetCharacterLimit(limit);
    return field;
}

engine::Text& AccountFormKit::Text(engine::Node& parent, const std::string& name, const std::string& text) {
    return UiFactory::Label(parent.AddChild(name), text, TextStyle::Body, Theme::Current().card.textColor);
}

engine::Button& AccountFormKit::Primary(engine::Node& parent, const std::string& name, const std::string& label) {
    return UiFactory::Button(parent.AddChild(name), ButtonKind::Primary, label);
}

engine::Button& AccountFormKit::Secondary(engine::Node& parent, const std::string& name, const std::string& label) {
    return UiFactory::Button(parent.AddChild(name), ButtonKind::Secondary, label);
}

AccountFormKit::Choices AccountFormKit::ChoiceList(engine::Node& parent) {
    Choices choices;
    engine::Node& list = UiFactory::Card(parent, "Choices");
    // The buttons are stored in creation order, so buttons[2] is "Choice2". They go inside the
    // card, while the shuffle button is added to the parent, after the card.
    for (int i = 0; i < 4; ++i) {
        choices.buttons.emplace_back(&Secondary(list, "Choice" + std::to_string(i), " "));
    }
    choices.shuffle = &Primary(parent, "Shuffle", "Shuffle");
    return choices;
}

}  // namespace vellora
