#pragma once
#include <string>

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace vellora {

// The pop of a number on screen: a short scale shake, or a punch with a new text.
class PopEffect {
public:
    // Completes every running tween of the node first (so an earlier pop ends at its restored scale), then
    // shakes its scale for `duration` seconds and restores it. Nothing happens on a node that is not active
    // in the scene. Throws std::invalid_argument for an infinite ("Pop Transform Duration is Infinity") or
    // non-number ("Pop Transform Duration is NaN") duration.
    static void PopTransform(engine::Node& transform2Pop, float duration);

    // Writes the number or the text into the node's text (or into `text2Change`) and punches the node's scale
    // (or `popPanel`'s) for 0.3 seconds, restoring it at the end.
    static void PopText(int intToShow, engine::Node& textTransform);
    static void PopText(const std::string& stringToShow, engine::Node& textTransform);
    static void PopText(const std::string& stringToShow, engine::Text& text2Change, engine::Node& popPanel);

private:
    static void Punch(engine::Node& target, engine::Text* text, const std::string& stringToShow);
};

}  // namespace vellora
