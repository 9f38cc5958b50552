/*
 * Builds the welcome screen as one tree: a stretched root with the canvas, then the background,
 * then the placeholder with title, button and status line. The only behaviour is the button's
 * listener, which counts presses and rewrites the status text. Nothing is kept in the builder
 * itself, so the count lives and ends with the listener.
 */
#include "scenes/WelcomeSceneBuilder.h"

#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellora {

namespace {
constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Pale{0.85f, 0.82f, 0.92f, 1.0f};

engine::Text& AddText(engine::Node& node, const std::string& text, int fontSize, engine::Color color) {
    auto& label = node.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    return label;
}

// Sets only position and size; anchors and pivot stay as the new node has them, so y counts from
// there, upwards.
void Place(engine::Node& node, float y, float width, float height) {
    auto& rect = node.Rect();
    rect.anchoredPosition = {0.0f, y};
    rect.sizeDelta = {width, height};
}

// Gives "Not pressed yet" for 0, "Pressed 1 time" for 1 and "Pressed 2 times" for 2.
std::string PressesText(int presses) {
    if (presses == 0) return "Not pressed yet";
    return "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times");
}
}  // namespace

void WelcomeSceneBuilder::Build(engine::Scene& scene) {
    auto& screen = scene.CreateRoot("WelcomeScreen");
    screen.Rect().Stretch();
    screen.AddComponent<engine::Canvas>();
    // The background is added before the placeholder because later siblings are drawn over earlier
    // ones.
    BuildBackground(screen);
    BuildPlaceholder(screen);
}

void WelcomeSceneBuilder::BuildBackground(engine::Node& screen) {
    auto& background = screen.AddChild("Background");
    background.Rect().Stretch();
    background.AddComponent<engine::Image>().SetColor(BackgroundColor);
}

void WelcomeSceneBuilder::BuildPlaceholder(engine::Node& screen) {
    auto& placeholder = screen.AddChild("Placeholder");
    placeholder.Rect().Stretch();

    auto& title = placeholder.AddChild("Title");
    Place(title, 200.0f, 480.0f, 120.0f);
    AddText(title, "Vellora", 72, White).SetBold(true);

    auto& button = placeholder.AddChild("StartButton");
    Place(button, 0.0f, 280.0f, 90.0f);
    button.AddComponent<engine::Image>().SetColor(ButtonColor);
    auto& start = button.AddComponent<engine::Button>();
    auto& label = button.AddChild("Label");
    label.Rect().Stretch();
    AddText(label, "Start", 36, White);

    auto& status = placeholder.AddChild("Status");
    Place(status, -120.0f, 480.0f, 60.0f);
    // The listener outlives this call, so it holds the text through a Ref by value, not through a
    // local reference, and tests it before each write.
    engine::Ref<engine::Text> statusText(AddText(status, PressesText(0), 28, Pale));
    // The lambda must be mutable because it changes its own captured counter, which starts at 0 to
    // match the first status text.
    start.onClick.AddListener([statusText, presses = 0]() mutable {
        ++presses;
        if (statusText) statusText->SetText(PressesText(presses));
    });
}

}  // namespace vellora
