/*
 * Makes the parts that the feedback forms share: the page, headings, option cards, text fields and
 * the action buttons. The pieces hold no state of their own; an option's state lives in the
 * components on its node, and the form that asked for the options receives their controllers. The
 * taps are wired here, while submit and clear are supplied by the form.
 */
#include "scenes/mainmenu/panels/FeedbackFormKit.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "shell/feedback/FeedbackForm.h"
#include "shell/feedback/FeedbackPannelsFlow.h"
#include "shell/widgets/CustomButtonController.h"
#include "shell/widgets/MCOButtonToggleStyle.h"

namespace vellora {

namespace {

constexpr float OptionHeight = 52.0f;
constexpr float TickSize = 32.0f;

// Turns an empty grid cell into one option: a pill with a box, a tick over the box and a label. A
// tap goes from the engine button to the controller, and the style component holds the tick, the
// label and the two text colours to show the result. All three components sit on the cell itself.
CustomButtonController& Option(engine::Node& node, const std::string& label) {
    const Theme& look = Theme::Current();
    UiFactory::Sized(node, -1.0f, OptionHeight);
    node.AddComponent<engine::Image>().SetSprite("Pill");
    engine::Button& button = node.AddComponent<engine::Button>();
    engine::Node& row = UiFactory::Fill(node, "Row", engine::Padding::All(look.spacing.small));
    UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleLeft);
    engine::Node& box = row.AddChild("Box");
    UiFactory::Sized(box, TickSize, TickSize);
    UiFactory::Picture(box, "FeedbackOptionBox");
    // Fills the box and is a node of its own, so the tick can be switched while the empty box
    // stays visible.
    engine::Node& tick = UiFactory::Fill(box, "Tick");
    UiFactory::Picture(tick, "FeedbackOptionTick");
    engine::Node& text = row.AddChild("Label");
    UiFactory::Flexible(text, 1.0f, -1.0f);
    engine::Text& shown =
        UiFactory::Label(text, label, TextStyle::Caption, look.card.textColor, engine::TextAlignment::MiddleLeft);

    auto& option = node.AddComponent<CustomButtonController>();
    option.ButtonLabel = &shown;
    option.ButtonGO = &node;
    auto& style = node.AddComponent<MCOButtonToggleStyle>();
    style.ButtonController = &option;
    style.TickGO = &tick;
    style.ButtonText = &shown;
    style.ActiveTextColor = look.card.titleColor;
    style.DisabledTextColor = look.card.textColor;
    // An option starts unselected, so its tick has to start hidden.
    tick.SetActive(false);
    button.onClick.AddListener(engine::Guard(option, [&option] { option.ButtonClick(); }));
    return option;
}

}  // namespace

// Returns the text so that a form can change it later, as the feedback page does with its options
// title.
engine::Text& FeedbackFormKit::Heading(engine::Node& parent, const std::string& name, const std::string& text) {
    engine::Text& heading = UiFactory::Label(parent.AddChild(name), text, TextStyle::Heading,
                                             Theme::Current().card.titleColor);
    heading.SetBold(true);
    return heading;
}

// Names, cells and labels run in step, so the returned controllers are in the order of the labels.
// Five labels give "Option0" to "Option4" in rows of two, two and one; an empty list gives a card
// without options.
std::vector<engine::Ref<CustomButtonController>> FeedbackFormKit::Options(engine::Node& parent,
                                                                          const std::string& name,
                                                                          const std::vector<std::string>& labels) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < labels.size(); ++i) names.push_back("Option" + std::to_string(i));
    engine::Node& card = UiFactory::Card(parent, name);
    std::vector<engine::Ref<CustomButtonController>> options;
    const std::vector<engine::Node*> cells = UiFactory::Grid(card, "Grid", names, 2);
    for (std::size_t i = 0; i < cells.size(); ++i) options.emplace_back(&Option(*cells[i], labels[i]));
    return options;
}

engine::InputField& FeedbackFormKit::TextField(engine::Node& parent, const std::string& name,
                                               const std::string& label) {
    return AccountFormKit::Field(parent, name, label, false, FeedbackForm::MaxTextLength);
}

UiFactory::PageParts FeedbackFormKit::Page(engine::Node& screen, const std::string& name, const std::string& title) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, title, true);
    // The flow is looked up when the button is pressed, so it need not exist while the page is
    // being built.
    page.header.back->onClick.AddListener([] { FeedbackPannelsFlow::Instance().SkipButton(); });
    return page;
}

// The number of names is also the number of columns, which keeps the buttons in one row. With a
// clear action there are two cells, Clear in front and Submit at the back; without one, front and
// back are the same cell and only Submit is made.
void FeedbackFormKit::Buttons(engine::Node& parent, std::function<void()> submit, std::function<void()> clear) {
    std::vector<std::string> names;
    if (clear) names.push_back("ClearButton");
    names.push_back("SubmitButton");
    const std::vector<engine::Node*> cells = UiFactory::Grid(parent, "Actions", names, static_cast<int>(names.size()));
    // The test reads the function before it is moved into the listener; after the move it must not
    // be used again.
    if (clear) UiFactory::Button(*cells.front(), ButtonKind::Secondary, "Clear").onClick.AddListener(std::move(clear));
    UiFactory::Button(*cells.back(), ButtonKind::Primary, "Submit").onClick.AddListener(std::move(submit));
}

}  // namespace vellora
