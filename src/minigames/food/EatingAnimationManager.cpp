/*
 * Turns a tap on a plate into a sound, an animator state and a click count, announces the bite as
 * an event, and a second later has the game check the table. ClickCount is shared with
 * FoodGameManager, which compares it with Eaten or Sipped and sets it back to 0 for a new meal.
 */
#include "minigames/food/EatingAnimationManager.h"

#include "core/events/EventManager.h"
#include "minigames/food/FoodGameManager.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

void PlayEffect(const char* clip) {
    if (platform::Settings::Current().GetInt("SFXToggle", 1) == 1) platform::AudioManager::Current().PlaySound(clip, 1.0f);
}

}  // namespace

void EatingAnimationManager::Start() {
    ClickCount = 0;
    if (!FoodObject) FoodObject = GetNode().GetComponent<engine::Animator>();
}

void EatingAnimationManager::FoodBite() {
    // An eaten plate holds 3 and stops here. A sipped drink holds 1, passes this line and is
    // stopped by the test for 1 in the drink branch.
    if (ClickCount > 2) return;
    if (GetNode().Name() == DrinkPlate) isDrink = true;
    const auto& third = _output ? _output->UserSelected[2] : FoodGameOutput::SelectedFoodData{};
    const auto* food = AllFoods ? AllFoods->Find(third.FoodID) : nullptr;
    if (isDrink && food && food->FoodType == FoodScriptableObject::Type::Drink) {
        if (ClickCount == 1) return;
        PlayEffect("VELL_FoodDrinking");
        if (engine::Animator* layer = FoodGameManager::DrinkLayerAnimator(FoodModels[2].Get(), *food, third)) {
            layer->SetSpeed(1.0f);
            layer->SetInteger(ClickParameter, Sipped);
        }
        ClickCount = Sipped;
    } else {
        PlayEffect("VELL_FoodEating");
        if (auto* plate = FoodObject.Get()) plate->SetInteger(ClickParameter, Eaten);
        ClickCount = Eaten;
    }
    if (auto* events = EventManager::Instance()) events->TriggerEvent(EVENTS::ON_FOOD_BITE);
    StartRoutine(CheckLater());
}

engine::Routine EatingAnimationManager::CheckLater() {
    co_await engine::WaitForSeconds{CheckDelay};
    if (auto* game = DataFlow.Get()) game->CheckingFoodTable();
}

}  // namespace vellora
