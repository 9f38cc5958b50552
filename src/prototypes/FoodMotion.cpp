/*
 * Tweens a node's position and scale, with two routines that chain such tweens by waiting between
 * them. Both routines test their node again after a wait, since the Ref may have emptied
 * meanwhile.
 */
#include "prototypes/FoodMotion.h"

#include "engine/tween/Tween.h"

namespace vellora {

void FoodMotion::MoveTo(engine::Node& node, engine::Vector2 to, float seconds, engine::Ease ease) {
    const engine::Vector2 from = node.Rect().anchoredPosition;
    engine::Ref<engine::Node> moved(node);
    engine::Tween::Value(node, 0.0f, 1.0f, seconds, ease, [moved, from, to](float f) {
        if (moved) moved->Rect().anchoredPosition = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    });
}

engine::Routine FoodMotion::Squash(engine::Ref<engine::Node> food) {
    if (!food) co_return;
    const engine::Vector2 scale = food->Rect().localScale;
    engine::Tween::ScaleTo(*food, {scale.x * 0.8f, scale.y * 0.8f}, 0.1f, engine::Ease::Linear);
    co_await engine::WaitForSeconds{0.1f};
    if (food) engine::Tween::ScaleTo(*food, scale, 0.1f, engine::Ease::Linear);
}

engine::Routine FoodMotion::Shake(engine::Ref<engine::Node> plate) {
    if (!plate) co_return;
    const engine::Vector2 p = plate->Rect().anchoredPosition;
    const float swing = ShakeMetres * CanvasUnitsPerMetre;
    MoveTo(*plate, {p.x + swing, p.y}, 0.02f);
    co_await engine::WaitForSeconds{0.02f};
    if (!plate) co_return;
    // The swing is 0.045 * 100 = 4.5 units, so this leg covers 9, from p.x + 4.5 to p.x - 4.5. The
    // 0.06 s wait outlasts the 0.04 s move, which holds the plate there briefly before it returns
    // to p.
    MoveTo(*plate, {p.x - swing, p.y}, 0.04f);
    co_await engine::WaitForSeconds{0.06f};
    if (plate) MoveTo(*plate, p, 0.02f);
}

}  // namespace vellora
