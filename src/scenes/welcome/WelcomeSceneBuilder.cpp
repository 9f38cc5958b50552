#include "scenes/welcome/WelcomeSceneBuilder.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Object.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {
std::string PressesText(int presses) {
    if (presses == 0) return "Not pressed yet";
    return "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times");
}
}  // namespace

void WelcomeSceneBuilder::Build(engine::Scene& scene) {
    auto& screen = scene.CreateRoot("WelcomeScreen");
    screen.Rect().Stretch();
    screen.AddComponent<engine::Canvas>();
    BuildBackground(screen);
    BuildPlaceholder(screen);
}

void WelcomeSceneBuilder::BuildBackground(engine::Node& screen) {
    UiFactory::Picture(UiFactory::Fill(screen, "Background"), Theme::Current().welcome.background);
}

void WelcomeSceneBuilder::BuildPlaceholder(engine::Node& screen) {
    const Theme& look = Theme::Current();
    const Theme::Welcome& style = look.welcome;
    engine::Node& placeholder = UiFactory::Fill(screen, "Placeholder", engine::Padding::All(2.0f * look.panel.padding));
    UiFactory::Column(placeholder, look.spacing.large).SetChildAlignment(engine::Alignment::MiddleCenter);

    engine::Text& title = UiFactory::Label(placeholder.AddChild("Title"), "Vellora", TextStyle::Title, style.titleColor);
    title.SetFontSize(style.titleSize);
    title.SetBold(true);

    engine::Button& start = UiFactory::Button(placeholder.AddChild("StartButton"), ButtonKind::Primary, "Start");
    engine::Text& statusText =
        UiFactory::Label(placeholder.AddChild("Status"), PressesText(0), TextStyle::Body, style.textColor);
    start.onClick.AddListener(engine::Guard(statusText, [&statusText, presses = 0]() mutable {
        ++presses;
        statusText.SetText(PressesText(presses));
    }));
}

}  // namespace vellora
