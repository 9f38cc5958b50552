#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

// The developer panel, in runs with the developer tools (DeveloperMode): a "Developer" button on the settings
// panel opens the view "DeveloperPanel" over it, a page with a scrolling column of sections, one tool each.
class DeveloperPanelBuilder {
public:
    // What builds a section: `section` is an empty column inside the panel's scrolling content, `screen` the
    // main menu's screen, where a section may find what it works on.
    using SectionBuilder = void (*)(engine::Node& section, engine::Node& screen);

    // Adds the "DeveloperButton" to the settings panel's `settingsContent` and the panel, hidden, on
    // `settingsPanel`, and registers its view.
    static void Build(engine::Node& settingsPanel, engine::Node& settingsContent, engine::Node& screen);

private:
    // A card titled `title` in `column`, with the section `build` fills.
    static void AddSection(engine::Node& column, engine::Node& screen, const std::string& title,
                           SectionBuilder build);
};

}  // namespace vellora
