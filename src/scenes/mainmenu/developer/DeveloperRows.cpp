/*
 * Supplies the three kinds of row from which the developer tools are put together: a number entry,
 * a button and a line of text. Each adds one child to the section given and returns the part a
 * tool may want to keep. The number entry does its checking itself, so a tool's callback receives
 * only whole numbers within its range.
 */
#include "scenes/mainmenu/developer/DeveloperRows.h"

#include <charconv>
#include <string_view>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr float FieldWidth = 170.0f;
constexpr float SetButtonWidth = 90.0f;

}  // namespace

// Field and button take the height of the theme's primary button, so they line up in the row. The
// returned field lets a tool fill in a current value.
engine::InputField& DeveloperRows::NumberRow(engine::Node& section, const std::string& name,
                                             const std::string& label, std::int64_t least, std::int64_t most,
                                             std::function<void(std::int64_t)> set) {
    const Theme& look = Theme::Current();
    const float height = look.ButtonStyle(ButtonKind::Primary).height;
    engine::Node& row = section.AddChild(name);
    UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(row, -1.0f, height);

    engine::Node& text = row.AddChild("Label");
    UiFactory::Flexible(text, 1.0f, -1.0f);
    UiFactory::Label(text, label, TextStyle::Body, look.card.titleColor, engine::TextAlignment::MiddleLeft);

    engine::Node& fieldNode = row.AddChild("Field");
    UiFactory::Sized(fieldNode, FieldWidth, height);
    UiFactory::Picture(fieldNode, look.popup.pictureFrameSprite).SetRaycastTarget(true);
    engine::Node& shown = UiFactory::Fill(fieldNode, "Text", engine::Padding::All(look.spacing.medium));
    auto& field = fieldNode.AddComponent<engine::InputField>();
    field.SetTextComponent(
        &UiFactory::Label(shown, "", TextStyle::Body, look.card.titleColor, engine::TextAlignment::MiddleLeft));

    engine::Node& button = row.AddChild("SetButton");
    UiFactory::Sized(button, SetButtonWidth, height);
    // The text is read at the press, not while typing. The listener keeps its own copies of the
    // label and limits and takes over the callback, as it outlives this call; the field it refers
    // to lives in the same row.
    UiFactory::Button(button, ButtonKind::Primary, "Set")
        .onClick.AddListener([&field, label, least, most, set = std::move(set)] {
            const std::string& typed = field.GetText();
            std::int64_t number = 0;
            // Parsing stops at the first character that does not fit, hence the check that the end
            // was reached: "12a" yields 12 but stops before the "a" and is refused. Leading blanks
            // and a plus sign are refused too, and a number too large for 64 bits comes back as an
            // error. With limits 1 and 10, "10" passes and "11" does not.
            const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), number);
            if (typed.empty() || error != std::errc() || end != typed.data() + typed.size() || number < least ||
                number > most) {
                engine::Log::Error(label + ": \"" + typed + "\" is not a whole number from " + std::to_string(least) +
                                   " to " + std::to_string(most));
                return;
            }
            set(number);
        });
    return field;
}

// The action is moved into the button and runs at each press; whatever it refers to must still
// exist then, which is why callers may wrap it in a guard.
engine::Button& DeveloperRows::Action(engine::Node& section, const std::string& name, const std::string& label,
                                      std::function<void()> action) {
    engine::Button& button = UiFactory::Button(section.AddChild(name), ButtonKind::Secondary, label);
    button.onClick.AddListener(std::move(action));
    return button;
}

// Returns the text so that the tool can replace the line later; the text given is only what it
// says at first.
engine::Text& DeveloperRows::Status(engine::Node& section, const std::string& name, const std::string& text) {
    const Theme& look = Theme::Current();
    return UiFactory::Label(section.AddChild(name), text, TextStyle::Caption, look.card.textColor,
                            engine::TextAlignment::MiddleLeft);
}

}  // namespace vellora
