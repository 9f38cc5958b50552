/*
 * Answers a tap on a food with two routines side by side: Bounce shrinks the food, then makes it
 * hop and regrow, while TableMove waits its turn and slides the dishes. Distances set in metres
 * are turned into canvas units before they reach a node.
 */
#include "prototypes/Selector.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "prototypes/FoodMotion.h"

namespace vellora {
namespace {

engine::Vector2 Canvas(engine::Vector2 metres) {
    return {metres.x * FoodMotion::CanvasUnitsPerMetre, metres.y * FoodMotion::CanvasUnitsPerMetre};
}

}  // namespace

void Selector::Update() {
    if (engine::Input::PointerPressedThisFrame()) Tapped(engine::Input::RaycastTopmost(engine::Input::PointerPosition()));
}

void Selector::Tapped(engine::Node* hit) {
    // Climbing from the hit node to the root lets a tap on a food's child find the food. The
    // nearest one wins, and the return limits a tap to one food.
    for (engine::Node* node = hit; node; node = node->Parent()) {
        for (const auto& food : foods) {
            if (food.Get() != node) continue;
            StartRoutine(Bounce(food));
            StartRoutine(TableMove());
            return;
        }
    }
}

void Selector::ResetTable() {
    // By default one table move is 5.9 * 100 = 590 units, so each dish gets 2360 added to its x,
    // the opposite of what four runs of TableMove subtract.
    const engine::Vector2 back = Canvas(tableMove);
    for (std::size_t i = 0; i < Dishes.size() && i < 4; ++i) {
        if (auto* dish = Dishes[i].Get()) {
            auto& at = dish->Rect().anchoredPosition;
            at = {at.x + 4.0f * back.x, at.y + 4.0f * back.y};
        }
    }
}

engine::Routine Selector::Bounce(engine::Ref<engine::Node> food) {
    if (!food) co_return;
    const engine::Vector2 position = food->Rect().anchoredPosition;
    const engine::Vector2 scale = food->Rect().localScale;
    engine::Tween::ScaleTo(*food, {scale.x * reducedScale, scale.y * reducedScale}, 0.3f, engine::Ease::Linear);
    co_await engine::WaitForSeconds{0.3f};
    if (!food) co_return;
    const engine::Vector2 up = Canvas(jumpDirection);
    // The jump starts from the position read before the shrink and, by default, ends 0.2 * 100 =
    // 20 units above it.
    Jump(*food, position, {position.x + up.x, position.y + up.y});
    engine::Tween::ScaleTo(*food, scale, scaletime, engine::Ease::Linear);
    co_await engine::WaitForSeconds{0.5f};
}

void Selector::Jump(engine::Node& food, engine::Vector2 from, engine::Vector2 to) {
    // Along the straight way from `from` to `to`, lifted by `jumpPower` in arcs, `numberOfJumps` of them.
    const float height = jumpPower * FoodMotion::CanvasUnitsPerMetre;
    // A count below one still gives one arc.
    const float jumps = static_cast<float>(std::max(numberOfJumps, 1));
    // The tween goes on after this method returns, so the lambda holds copies of the Ref and the
    // numbers, and skips a food that is gone.
    engine::Ref<engine::Node> jumping(food);
    engine::Tween::Value(food, 0.0f, 1.0f, jumpDuration, engine::Ease::Linear, [=](float t) {
        if (!jumping) return;
        // arc is the fraction of the current jump done, and 4 * arc * (1 - arc) is 0 at its ends
        // and 1 halfway. With the defaults, t = 0.5 lifts the food by 4 * 50 * 0.5 * 0.5 = 50
        // units.
        const float arc = t >= 1.0f ? 0.0f : t * jumps - std::floor(t * jumps);
        jumping->Rect().anchoredPosition = {from.x + (to.x - from.x) * t,
                                            from.y + (to.y - from.y) * t + 4.0f * height * arc * (1.0f - arc)};
    });
}

engine::Routine Selector::TableMove() {
    // This equals Bounce's two waits, 0.3 + 0.5 s, so the table slides once the bounce is over.
    co_await engine::WaitForSeconds{0.8f};
    const engine::Vector2 step = Canvas(tableMove);
    for (std::size_t i = 0; i < Dishes.size() && i < 4; ++i) {
        if (auto* dish = Dishes[i].Get()) {
            const engine::Vector2 at = dish->Rect().anchoredPosition;
            FoodMotion::MoveTo(*dish, {at.x - step.x, at.y - step.y}, tablemoveTime, engine::Ease::OutBack);
        }
    }
}

}  // namespace vellora
