#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The toast: a banner across the top of the screen with a type icon, a head line and a body text, on the view
// "MessagePopup Panel" of the "WelcomeScreen" category that the toast's manager shows and hides. It starts
// hidden.
class ToastViewBuilder {
public:
    static void Build(engine::Node& layer);
};

}  // namespace vellora
