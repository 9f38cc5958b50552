/*
 * Plays scale pops on a node, with or without a new text. Each pop first completes the tweens
 * running on the node, then records its scale, then starts a new tween whose end callback puts
 * that scale back. The PopText overloads differ just in where the text comes from and which node
 * is scaled; they share Punch.
 */
#include "shell/widgets/PopEffect.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace vellora {

namespace {

engine::Tween::Callback RestoreScale(engine::Node& node) {
    const engine::Vector2 scale = std::as_const(node).Rect().localScale;
    return engine::Guard(node, [&node, scale] { node.Rect().localScale = scale; });
}

}  // namespace

void PopEffect::PopTransform(engine::Node& transform2Pop, float duration) {
    engine::Tween::KillAll(transform2Pop, true);
    // Must follow KillAll: a scale read in the middle of an earlier pop would be restored as the
    // resting one.
    engine::Tween::Callback restore = RestoreScale(transform2Pop);
    if (std::isinf(duration)) throw std::invalid_argument("Pop Transform Duration is Infinity");
    if (std::isnan(duration)) throw std::invalid_argument("Pop Transform Duration is NaN");
    if (!transform2Pop.ActiveInHierarchy()) return;
    engine::Tween::ShakeScale(transform2Pop, duration, 0.15f, 10, 90.0f, true, engine::Ease::InOutBack,
                              std::move(restore));
}

void PopEffect::PopText(int intToShow, engine::Node& textTransform) {
    Punch(textTransform, textTransform.GetComponent<engine::Text>(), std::to_string(intToShow));
}

void PopEffect::PopText(const std::string& stringToShow, engine::Node& textTransform) {
    Punch(textTransform, textTransform.GetComponent<engine::Text>(), stringToShow);
}

void PopEffect::PopText(const std::string& stringToShow, engine::Text& text2Change, engine::Node& popPanel) {
    Punch(popPanel, &text2Change, stringToShow);
}

void PopEffect::Punch(engine::Node& target, engine::Text* text, const std::string& stringToShow) {
    engine::Tween::KillAll(target, true);
    engine::Tween::Callback restore = RestoreScale(target);
    // A node without a text component is still punched; the string is then dropped.
    if (text) text->SetText(stringToShow);
    engine::Tween::PunchScale(target, {0.125f, 0.125f}, 0.3f, 1, 0.5f, engine::Ease::InOutBack, std::move(restore));
}

}  // namespace vellora
