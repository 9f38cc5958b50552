#pragma once
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/food/EatingAnimationManager.h"
#include "minigames/food/FoodGameOutput.h"
#include "minigames/food/FoodItemsDatabase.h"
#include "minigames/food/FoodScriptableObject.h"
#include "minigames/food/RadialDataController.h"
#include "posting/capture/PictureClick.h"
#include "posting/records/FoodPostData.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The food table game: a meal time, then three courses, each a food chosen from three offered and customised
// topic by topic on the option carousel, then the table where the meal is photographed and eaten. The eaten
// meal is stored for the compose panel as a FoodPostData record, and the game starts afresh.
class FoodGameManager : public engine::Component {
public:
    static constexpr const char* TutorialBeginKey = "FOOD_GAME_TUTORIAL_BEGIN";
    static constexpr float TutorialRetryDelay = 0.5f;
    static constexpr float PhotoDelay = 2.5f;
    static constexpr float PhotoLength = 1.3f;
    static constexpr float FinishDelay = 1.0f;
    static constexpr float DrinkSetupSpeed = 20.0f;
    // The tutorial meal: its three foods, in course order.
    static constexpr std::array<int, 3> TutorialMeal{8, 7, 26};

    FoodGameOutput outputs;
    std::shared_ptr<const Tutorial> foodCustomizationTutorial, foodBurgerTutorial, foodBobaTutorial, foodTableTutorial;
    std::array<engine::Ref<engine::Text>, 3> Foodbtn;
    std::array<engine::Ref<engine::Image>, 3> FoodIcons;
    // The offer buttons, hidden beyond the candidates a course has.
    std::array<engine::Ref<engine::Node>, 3> FoodButtons;
    std::array<engine::Ref<engine::Node>, 3> FoodPlaces;
    std::array<engine::Ref<EatingAnimationManager>, 3> FoodEating_Touch;
    engine::Ref<engine::Text> PannelTittle;
    engine::Ref<engine::Node> TimeSelectionPannel, FoodSelectionPannel, Customizepannel, FoodTablePannel;
    const FoodScriptableObject* AllFoodItems = nullptr;
    const FoodItemsDatabase* FoodPictures = nullptr;
    engine::Ref<engine::Node> FoodParent;
    engine::Ref<engine::Text> FoodName_Customizepannel, CurrentTopicname, topicSelectedIndicator;
    engine::Ref<engine::Button> addButton, ContinueBtn, EatingFinishBtn;
    engine::Ref<engine::Node> RemoveAllBtn, PhotoAnimationObject, CoverImage;
    // Takes the table photo shown on the photo object's phone.
    engine::Ref<PictureClick> screenshotCode;
    engine::Ref<RadialDataController> radialController;

    // A meal-time button (0 Breakfast … 5 Supper) of the first course; also the next courses' offer.
    void SelectedTime(int buttonId);
    // An offer button (0 to 2); in the food tutorial a catalogue index.
    void FoodItemSelected(int foodBtnID);
    // The option `itemID` came to the front of the carousel.
    void SelectFoodOption(int itemID);
    void AddBtnPress();
    void RemoveAllPress();
    void PressContinue();
    void BackToTimeSelectionPanel();
    void CloseFoodGamePanel();
    // Opens the game on the tutorial meal: the first of its foods, customised at once.
    void StartTutorialMeal();

    void CheckingFoodTable();
    void FinishEating();

    // The record of the meal built, as stored.
    FoodPostData CreateJsonFromOutput();
    void ClearCacheAndSetupPanel();

    // The first `length` (all when none) of `options` after shuffling them in place.
    template <class T>
    static std::vector<T> ShuffleAndGenerateRandomItems(std::vector<T>& options, std::optional<int> length = {}) {
        const int count = static_cast<int>(options.size());
        const int taken = length.value_or(count);
        if (taken > count || taken < 0) throw std::invalid_argument("Invalid Length Parameter!");
        engine::RandomSource& random = engine::Random::Current();
        for (int n = count; n >= 2; --n) {
            const int k = random.NextInt(0, n);
            std::swap(options[static_cast<std::size_t>(k)], options[static_cast<std::size_t>(n - 1)]);
        }
        return std::vector<T>(options.begin(), options.begin() + taken);
    }

    // The sip animator of a drink's chosen layer in the food on `place` (first topic, slot 0).
    static engine::Animator* DrinkLayerAnimator(engine::Node* place, const FoodScriptableObject::Item& drink,
                                                const FoodGameOutput::SelectedFoodData& course);

    // --- what the screens show (for scripts and tests)
    int FoodNumber() const { return _foodNumber; }
    int TopicNumber() const { return _topicNumber; }
    int ItemNumber() const { return _itemNumber; }
    int FoodID() const { return _foodID; }
    bool FinishedEating() const { return _finishedEating; }
    const std::vector<int>& Candidates() const { return _tempfoods; }
    const std::vector<int>& Offered() const { return _list; }

protected:
    void Awake() override;

private:
    bool InFoodTutorial() const;
    const FoodScriptableObject::Item& CurrentFood() const;
    const FoodScriptableObject::FoodComponent& CurrentTopic() const;
    engine::Node* CurrentFoodNode() const;
    engine::Node* CurrentSlot() const;
    FoodGameOutput::SelectedFoodData& CurrentCourse();
    void Discard(engine::Node& node);
    void DisplayOption();
    void OpenTopic();
    void SetupTopicScreen();
    void FillCarousel();
    void ShowCounter(int max);
    void ShowOnly(engine::Node* slot, int option);
    void TopChecker();
    void StartAgain();
    void SetupTable();
    engine::Routine PhotoAnimationPlay();
    engine::Routine FinishLater();
    void CheckForTutorial(const std::shared_ptr<const Tutorial>& tutorial);
    void CheckForFoodTableTutorial(const std::shared_ptr<const Tutorial>& tutorial);
    void BeginTutorial(const std::shared_ptr<const Tutorial>& tutorial);

    std::vector<int> _tempfoods;
    std::vector<int> _list;
    int _foodID = 0;
    int _timeSelected = 0;
    int _foodNumber = 1;
    int _topicNumber = 0;
    int _topicChildID = 0;
    int _itemNumber = 0;
    int _maxItemNumber = 0;
    int _btnItemID = 0;
    bool _finishedEating = false;
    std::optional<engine::RoutineHandle> finishedEatingRoutine;
    FoodPostData _postData;
    bool isCustomizationTutorialShown = false;
};

}  // namespace vellora
