#pragma once

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace vellora {

class UserNameAndBioDrawerManager;

// The drawer of generated usernames or bios ("UsernameAndBioDrawerPanel") and the shade behind it
// ("OverlayBackgroundPanel"): four choices, "OK", "Refresh" and "Back"; a tap on the shade closes it too. The
// shade is shared: the comment drawer shows over it as well, so it lies on the screen's layer below that drawer,
// and this drawer on the popups layer above both. Both views are built hidden and registered in the main menu's
// category.
class UsernameAndBioDrawerPanelBuilder {
public:
    // The shade under `screen`, above what is built there before it; its button.
    static engine::Button& BuildShade(engine::Node& screen);
    // The drawer under `layer` (the popups layer), closed by a tap on `shade` too.
    static UserNameAndBioDrawerManager& Build(engine::Node& layer, engine::Button& shade);
};

}  // namespace vellora
