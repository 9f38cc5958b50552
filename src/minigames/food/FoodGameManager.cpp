/*
 * Leads the player through a three-course meal and turns it into a post. Per course, control runs
 * from SelectedTime and DisplayOption to FoodItemSelected, then topic by topic through the
 * carousel until PressContinue moves the built food to its table place. After the third course
 * SetupTable opens the table, where the bites are counted, and FinishEating stores the meal and
 * opens the upload panel. _foodNumber, _topicNumber and _itemNumber hold the position; the choices
 * in outputs and the visible nodes are both addressed by child position and must be changed
 * together.
 */
#include "minigames/food/FoodGameManager.h"

#include <algorithm>

#include "core/save/PlayerRecord.h"
#include "core/singletons/WaitAndExecute.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "minigames/food/FoodGameDataManager.h"
#include "minigames/food/FoodModelView.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {

using Food = FoodScriptableObject;
using PanelType = VLNavigationSystem::PanelType;

constexpr const char* BinName = "Discarded";

// Scene references may be unset; this helper and the two below then do nothing, so the flow goes
// on without that element.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

struct Course {
    const char* heading;
    Food::Type kind;
};

// Courses 2 and 3 by the meal time of course 1.
std::array<Course, 2> LaterCourses(int time) {
    // Times 0, 1, 3 and 5 end the meal with a drink as course 3. Times 2 and 4, like any other
    // number, take the default: main food, then dessert.
    switch (time) {
        case 0:
        case 5: return {{{"Select Fruit", Food::Type::Fruit}, {"Select Drink", Food::Type::Drink}}};
        case 1:
        case 3: return {{{"Select Dessert", Food::Type::Dessert}, {"Select Drink", Food::Type::Drink}}};
        default: return {{{"Select Main Food", Food::Type::Main}, {"Select Dessert", Food::Type::Dessert}}};
    }
}

}  // namespace

void FoodGameManager::Awake() { ClearCacheAndSetupPanel(); }

void FoodGameManager::Discard(engine::Node& node) {
    // Out of the way at once, so the next food is the holder's first child in this frame too.
    engine::Node* bin = GetNode().Find(BinName);
    // The bin is created on first use and kept inactive, so whatever is moved into it vanishes
    // from view at once, whenever Destroy takes effect.
    if (!bin) {
        bin = &GetNode().AddChild(BinName);
        bin->SetActive(false);
    }
    node.SetParent(*bin);
    engine::Engine::Current().Destroy(node);
}

// A paused tutorial counts as none, which puts the food buttons back to their normal meaning in
// FoodItemSelected.
bool FoodGameManager::InFoodTutorial() const {
    return !PlayerRecord::Current().Data().isFoodGameTutorialComplete && !TutorialController::IsTutorialPaused();
}

// The food id doubles as the index here, as it does in DisplayOption, so each item's FoodID must
// equal its position in AllFoods.
const Food::Item& FoodGameManager::CurrentFood() const { return AllFoodItems->AllFoods[static_cast<std::size_t>(_foodID)]; }

const Food::FoodComponent& FoodGameManager::CurrentTopic() const {
    return CurrentFood().Food_Components[static_cast<std::size_t>(_topicNumber)];
}

// _foodNumber is 4 once the third course is done. The clamp maps it to index 2, so a late call
// reaches the last course instead of running past the array.
FoodGameOutput::SelectedFoodData& FoodGameManager::CurrentCourse() {
    return outputs.UserSelected[static_cast<std::size_t>(std::clamp(_foodNumber, 1, 3) - 1)];
}

engine::Node* FoodGameManager::CurrentFoodNode() const { return FoodParent ? FoodParent->Child(0) : nullptr; }

// Walks from the food to the holder of the open topic and on to the slot for the next option. With
// one option already added _itemNumber is 1, so the next preview appears in slot 1. The slot's
// children are the options themselves.
engine::Node* FoodGameManager::CurrentSlot() const {
    engine::Node* food = CurrentFoodNode();
    engine::Node* holder = food ? food->Child(static_cast<std::size_t>(_topicChildID)) : nullptr;
    return holder ? holder->Child(static_cast<std::size_t>(_itemNumber)) : nullptr;
}

// A counter appears only where two or more options can be taken: one added out of three reads
// "1/3", and a single choice shows nothing.
void FoodGameManager::ShowCounter(int max) {
    SetText(topicSelectedIndicator, max >= 2 ? std::to_string(_itemNumber) + "/" + std::to_string(max) : "");
}

// Shows one option and hides its siblings in the same pass. A number that matches no child leaves
// the slot blank.
void FoodGameManager::ShowOnly(engine::Node* slot, int option) {
    if (!slot) return;
    for (std::size_t i = 0; i < slot->ChildCount(); ++i) slot->Child(i)->SetActive(static_cast<int>(i) == option);
}

// Puts the game back to its first panel with an empty meal. It runs on waking, on going back and
// after a finished meal, so it has to undo what SetupTable and the bites changed, not just reset
// the counters.
void FoodGameManager::ClearCacheAndSetupPanel() {
    _postData = FoodPostData{};
    _foodNumber = 1;
    _topicNumber = 0;
    _itemNumber = 0;
    _finishedEating = false;

    SetActive(TimeSelectionPannel, true);
    SetActive(FoodSelectionPannel, false);
    SetActive(Customizepannel, false);
    SetActive(FoodTablePannel, false);
    SetInteractable(addButton, false);
    SetInteractable(ContinueBtn, false);
    SetInteractable(EatingFinishBtn, false);
    SetActive(RemoveAllBtn, false);
    SetText(topicSelectedIndicator, "");

    if (engine::Node* food = CurrentFoodNode()) Discard(*food);
    for (auto& course : outputs.UserSelected) course = {};
    for (std::size_t c = 0; c < FoodPlaces.size(); ++c) {
        engine::Node* place = FoodPlaces[c].Get();
        if (!place) continue;
        if (engine::Node* food = place->Child(0)) Discard(*food);
        // The first child of the plate is hidden when a drink is served, so it is shown again
        // here; the loop at the end does the same for the seat above the plate.
        if (engine::Node* plate = place->Parent()) {
            plate->Rect().localScale = {1.0f, 1.0f};
            if (plate->Child(0)) plate->Child(0)->SetActive(true);
        }
        if (auto* eating = FoodEating_Touch[c].Get()) {
            // Count and animator are reset together. A count left at 3 would make FoodBite ignore
            // taps in the next meal.
            eating->ClickCount = 0;
            if (auto* animator = eating->FoodObject.Get()) animator->SetInteger(EatingAnimationManager::ClickParameter, 0);
        }
    }
    for (const auto& place : FoodPlaces) {
        engine::Node* plate = place ? place->Parent() : nullptr;
        engine::Node* seat = plate ? plate->Parent() : nullptr;
        if (seat && seat->Child(0)) seat->Child(0)->SetActive(true);
    }
}

// Runs for course 1 with the button pressed and again from StartAgain for the later courses. Only
// course 1 filters by serving time; courses 2 and 3 take each food of the kind that LaterCourses
// gives for the remembered time.
void FoodGameManager::SelectedTime(int buttonId) {
    if (!AllFoodItems) return;
    _tempfoods.clear();
    SetActive(TimeSelectionPannel, false);
    SetActive(FoodSelectionPannel, true);
    SetActive(Customizepannel, false);
    _postData.foodTime = buttonId;
    const auto& foods = AllFoodItems->AllFoods;
    if (_foodNumber == 1) {
        _timeSelected = buttonId;
        for (const auto& item : foods) {
            if (item.FoodType != Food::Type::Appetizer || !item.ServedAt(buttonId)) continue;
            SetText(PannelTittle, "Select Appetizer");
            _tempfoods.push_back(item.FoodID);
        }
    } else {
        const Course course = LaterCourses(_timeSelected)[static_cast<std::size_t>(_foodNumber == 2 ? 0 : 1)];
        for (const auto& item : foods) {
            if (item.FoodType != course.kind) continue;
            SetText(PannelTittle, course.heading);
            _tempfoods.push_back(item.FoodID);
        }
    }
    DisplayOption();
}

// Buttons reach a food in two steps: _list holds shuffled positions in _tempfoods, which holds
// food ids. With _tempfoods {4, 9, 12} and _list {2, 0, 1}, button 0 offers food 12.
// FoodItemSelected follows the same two steps, so both lists must stay unchanged between the two
// calls.
void FoodGameManager::DisplayOption() {
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(_tempfoods.size()); ++i) positions.push_back(i);
    // A course with fewer candidates offers what it has.
    _list = ShuffleAndGenerateRandomItems(positions, std::min<int>(Food::Offered, static_cast<int>(positions.size())));
    for (std::size_t i = 0; i < Foodbtn.size(); ++i) {
        const bool offered = i < _list.size();
        SetActive(FoodButtons[i], offered);
        if (!offered) continue;
        const auto& item = AllFoodItems->AllFoods[static_cast<std::size_t>(_tempfoods[static_cast<std::size_t>(_list[i])])];
        SetText(Foodbtn[i], item.FoodName);
        if (FoodIcons[i]) FoodIcons[i]->SetArtFile(item.FoodDisplayIcons);
    }
}

void FoodGameManager::StartTutorialMeal() { FoodItemSelected(TutorialMeal[0]); }

// The argument has two meanings: normally it is a button position looked up through _list, but
// during the tutorial it is a food id, as StartTutorialMeal and StartAgain pass it.
void FoodGameManager::FoodItemSelected(int foodBtnID) {
    if (!AllFoodItems || !FoodPictures) return;
    if (!InFoodTutorial()) {
        if (foodBtnID < 0 || static_cast<std::size_t>(foodBtnID) >= _list.size()) {
            engine::Log::Error("FoodGameManager: no food offered on button " + std::to_string(foodBtnID));
            return;
        }
        _foodID = AllFoodItems->AllFoods[static_cast<std::size_t>(_tempfoods[static_cast<std::size_t>(_list[static_cast<std::size_t>(foodBtnID)])])].FoodID;
    } else {
        if (!AllFoodItems->Find(foodBtnID)) {
            engine::Log::Error("FoodGameManager: no food " + std::to_string(foodBtnID) + " for the tutorial meal");
            return;
        }
        _foodID = foodBtnID;
        SetActive(TimeSelectionPannel, false);
    }
    SetActive(FoodSelectionPannel, false);
    SetActive(Customizepannel, true);
    CurrentCourse().FoodID = _foodID;
    const Food::Item& food = CurrentFood();
    SetText(FoodName_Customizepannel, food.FoodName);
    if (FoodParent) {
        // The old food leaves first so that the newly built one can be child 0 of FoodParent,
        // which is where CurrentFoodNode looks.
        if (engine::Node* old = CurrentFoodNode()) Discard(*old);
        FoodModelView::Build(*FoodParent, food, *FoodPictures);
    }
    RadialDataController* carousel = radialController.Get();
    if (carousel) carousel->ItemDatas.clear();
    // A fruit offers nothing to customize, so the topic controls are hidden and Continue is open
    // right away.
    if (food.FoodType == Food::Type::Fruit) {
        if (carousel) carousel->GetNode().SetActive(false);
        SetText(topicSelectedIndicator, "");
        if (CurrentTopicname) CurrentTopicname->GetNode().SetActive(false);
        if (addButton) addButton->GetNode().SetActive(false);
        SetActive(RemoveAllBtn, false);
        SetInteractable(ContinueBtn, true);
    } else {
        OpenTopic();
    }
    if (!TutorialController::IsTutorialPaused()) CheckForTutorial(foodCustomizationTutorial);
}

void FoodGameManager::FillCarousel() {
    RadialDataController* carousel = radialController.Get();
    const auto& topic = CurrentTopic();
    SetText(CurrentTopicname, Food::TopicName(topic.Type));
    if (CurrentTopicname) CurrentTopicname->GetNode().SetActive(true);
    _topicChildID = topic.Child_ID;
    if (!carousel) return;
    carousel->ItemDatas.clear();
    for (std::size_t i = 0; i < topic.Item.size(); ++i) {
        carousel->ItemDatas.push_back({static_cast<std::int32_t>(i), topic.Item[i].DisplayImage, topic.Item[i].Name});
    }
    carousel->PrepareRadial();
}

// Opens the first topic of a food. The order matters: FillCarousel sets _topicChildID, which the
// new topic entry records, and SelectFoodOption may at once add a choice to that last entry, so it
// has to come after the push.
void FoodGameManager::OpenTopic() {
    if (radialController) radialController->GetNode().SetActive(true);
    ShowCounter(CurrentTopic().MaxSelect);
    FillCarousel();
    CurrentCourse().topics.push_back({_topicChildID, {}});
    SelectFoodOption(1);
}

// Opens a later topic of the same food. Unlike OpenTopic it pushes no topic entry, because
// PressContinue has already done so.
void FoodGameManager::SetupTopicScreen() {
    if (radialController) radialController->ItemDatas.clear();
    _itemNumber = 0;
    const int max = CurrentTopic().MaxSelect;
    ShowCounter(max);
    if (max <= 1) SetInteractable(ContinueBtn, true);
    FillCarousel();
    SelectFoodOption(1);
}

// Reacts to the option in front of the carousel. Where several can be taken, it merely previews
// the option in the next slot and waits for AddBtnPress; where one can be taken, it records the
// option directly.
void FoodGameManager::SelectFoodOption(int itemID) {
    if (!AllFoodItems || _foodNumber > 3 || CurrentFood().Food_Components.empty()) return;
    SetInteractable(addButton, false);
    const auto& topic = CurrentTopic();
    _maxItemNumber = topic.MaxSelect;
    _topicChildID = topic.Child_ID;
    if (_itemNumber < _maxItemNumber) {
        _btnItemID = itemID;
        ShowCounter(_maxItemNumber);
    } else if (_maxItemNumber > 1) {
        return;  // the topic is full
    } else {
        _btnItemID = itemID;
        SetText(topicSelectedIndicator, "");
    }
    // RemoveAllPress sets _itemNumber back to 0, without which CurrentSlot would point at slot 1
    // and AddBtnPress would refuse. Moving from option 2 to option 3 thus turns the recorded {2}
    // into {} and then {3}.
    if (_maxItemNumber <= 1 || _itemNumber >= _maxItemNumber) {
        // One choice: the option in front is the choice, replacing the one before.
        RemoveAllPress();
        if (addButton) addButton->GetNode().SetActive(false);
        SetActive(RemoveAllBtn, false);
        ShowOnly(CurrentSlot(), itemID);
        AddBtnPress();
        return;
    }
    // For these foods an option may be taken once per topic. The slots filled so far are searched
    // for it, and on a match the method returns with the add button still disabled from above.
    // Other foods may repeat an option.
    if (CurrentFood().isCustom && _itemNumber > 0) {
        engine::Node* food = CurrentFoodNode();
        engine::Node* holder = food ? food->Child(static_cast<std::size_t>(_topicChildID)) : nullptr;
        for (int k = 0; holder && k < _itemNumber; ++k) {
            engine::Node* slot = holder->Child(static_cast<std::size_t>(k));
            engine::Node* layer = slot ? slot->Child(static_cast<std::size_t>(itemID)) : nullptr;
            if (layer && layer->ActiveSelf()) return;  // chosen already
        }
        ShowOnly(CurrentSlot(), itemID);
        SetInteractable(addButton, true);
        return;
    }
    ShowOnly(CurrentSlot(), itemID);
    SetInteractable(addButton, true);
    SetActive(RemoveAllBtn, true);
}

void FoodGameManager::AddBtnPress() {
    if (_foodNumber > 3 || _itemNumber >= _maxItemNumber) return;
    auto& topics = CurrentCourse().topics;
    if (topics.empty()) return;
    // The option's index in this list equals the slot it was previewed in, because both follow
    // _itemNumber. The table picture reads the list the same way, so the order must be kept.
    topics.back().Item_ChildID.push_back(_btnItemID);
    ++_itemNumber;
    ShowCounter(_maxItemNumber);
    SetInteractable(addButton, false);
    // Continue opens only when the topic is full: one that takes three options needs three.
    if (_itemNumber == _maxItemNumber) {
        TopChecker();
        SetInteractable(ContinueBtn, true);
    }
}

// Empties the recorded options and hides the shown ones in the same call, so that data and picture
// stay in step. Continue closes again because the topic is now incomplete.
void FoodGameManager::RemoveAllPress() {
    if (_foodNumber > 3) return;
    auto& topics = CurrentCourse().topics;
    if (!topics.empty()) topics.back().Item_ChildID.clear();
    SetActive(RemoveAllBtn, false);
    _itemNumber = 0;
    ShowCounter(_maxItemNumber);
    SetInteractable(ContinueBtn, false);
    SetInteractable(addButton, false);
    engine::Node* food = CurrentFoodNode();
    if (!food) return;
    if (engine::Node* holder = food->Child(static_cast<std::size_t>(_topicChildID))) {
        for (const auto& slot : holder->Children()) {
            for (const auto& layer : slot->Children()) layer->SetActive(false);
        }
    }
    const Food::Item& item = CurrentFood();
    // The top lies outside the topic's holder, so the loop above does not reach it when the first
    // topic is undone.
    if (item.isTop && _topicNumber == 0) {
        if (engine::Node* top = food->Child(static_cast<std::size_t>(item.Top_ChildCount))) top->SetActive(false);
    }
}

// Shows the food's top once no later layer belongs beneath it. With Top_ChildCount 3, a next topic
// at child 2 holds it back, while one at child 4 lets it appear. After the last topic there is no
// next one, so it appears then.
void FoodGameManager::TopChecker() {
    const Food::Item& item = CurrentFood();
    if (!item.isTop) return;
    const std::size_t next = static_cast<std::size_t>(_topicNumber) + 1;
    if (next < item.Food_Components.size() && item.Top_ChildCount >= item.Food_Components[next].Child_ID) return;
    engine::Node* food = CurrentFoodNode();
    if (engine::Node* top = food ? food->Child(static_cast<std::size_t>(item.Top_ChildCount)) : nullptr) top->SetActive(true);
}

void FoodGameManager::PressContinue() {
    if (!AllFoodItems || _foodNumber > 3) return;
    // A single-choice topic hides the add button, and the next topic may need it.
    if (addButton) addButton->GetNode().SetActive(true);
    const Food::Item& food = CurrentFood();
    const std::size_t next = static_cast<std::size_t>(_topicNumber) + 1;
    if (!food.Food_Components.empty() && next < food.Food_Components.size()) {
        _topicNumber = static_cast<int>(next);
        _topicChildID = food.Food_Components[next].Child_ID;
        // The entry must exist before SetupTopicScreen, whose closing SelectFoodOption can record
        // a choice in the last entry straight away.
        CurrentCourse().topics.push_back({_topicChildID, {}});
        SetInteractable(ContinueBtn, false);
        SetupTopicScreen();
        return;
    }
    // Keeps the number of the course just finished for its table place, while _foodNumber already
    // names the next. After the third it becomes 4, which the guards above 3 in the selection
    // methods treat as closed.
    const int course = _foodNumber++;
    engine::Node* built = CurrentFoodNode();
    engine::Node* place = FoodPlaces[static_cast<std::size_t>(course - 1)].Get();
    // Moving the node, rather than building it again, keeps the chosen options visible on the
    // table and leaves FoodParent free for the next course.
    if (built && place) built->SetParent(*place);
    if (_foodNumber <= 3) {
        StartAgain();
    } else {
        SetupTable();
    }
}

void FoodGameManager::StartAgain() {
    _itemNumber = 0;
    _topicNumber = 0;
    SetInteractable(addButton, false);
    SetInteractable(ContinueBtn, false);
    SetActive(RemoveAllBtn, false);
    if (!InFoodTutorial()) {
        SelectedTime(_timeSelected);
    } else if (_foodID == TutorialMeal[0]) {
        FoodItemSelected(TutorialMeal[1]);
        BeginTutorial(foodBurgerTutorial);
    } else if (_foodID == TutorialMeal[1]) {
        FoodItemSelected(TutorialMeal[2]);
        BeginTutorial(foodBobaTutorial);
    } else {
        SelectedTime(_timeSelected);
    }
    ShowCounter(_maxItemNumber);
}

// Finds the animator of the option chosen for the drink: first child of the place, holder of the
// first topic, slot 0, then the first recorded option. A gap anywhere on that path gives null,
// which the caller has to test.
engine::Animator* FoodGameManager::DrinkLayerAnimator(engine::Node* place, const Food::Item& drink,
                                                      const FoodGameOutput::SelectedFoodData& course) {
    if (!place || drink.Food_Components.empty() || course.topics.empty() || course.topics[0].Item_ChildID.empty()) {
        return nullptr;
    }
    engine::Node* food = place->Child(0);
    engine::Node* holder = food ? food->Child(static_cast<std::size_t>(drink.Food_Components[0].Child_ID)) : nullptr;
    engine::Node* slot = holder ? holder->Child(0) : nullptr;
    engine::Node* layer = slot ? slot->Child(static_cast<std::size_t>(course.topics[0].Item_ChildID[0])) : nullptr;
    return layer ? layer->GetComponent<engine::Animator>() : nullptr;
}

void FoodGameManager::SetupTable() {
    const auto& third = outputs.UserSelected[2];
    const Food::Item* drink = AllFoodItems->Find(third.FoodID);
    engine::Node* place = FoodPlaces[2].Get();
    // A drink is served without the first child of its plate and of the seat above it;
    // ClearCacheAndSetupPanel brings both back.
    if (drink && drink->FoodType == Food::Type::Drink && place) {
        engine::Node* plate = place->Parent();
        if (plate && plate->Child(0)) plate->Child(0)->SetActive(false);
        engine::Node* food = place->Child(0);
        engine::Node* holder = food ? food->Child(static_cast<std::size_t>(drink->Food_Components[0].Child_ID)) : nullptr;
        if (engine::Node* slot = holder ? holder->Child(0) : nullptr) {
            // Each option in the slot gets the setup speed, not just the chosen one. FoodBite
            // later sets the chosen layer to speed 1 for the sip.
            for (const auto& layer : slot->Children()) {
                if (auto* animator = layer->GetComponent<engine::Animator>()) animator->SetSpeed(DrinkSetupSpeed);
            }
        }
        engine::Node* seat = plate ? plate->Parent() : nullptr;
        if (seat && seat->Child(0)) seat->Child(0)->SetActive(false);
    }
    for (const auto& p : FoodPlaces) SetActive(p, true);
    SetActive(FoodTablePannel, true);
    SetActive(Customizepannel, false);
    StartRoutine(PhotoAnimationPlay());
    if (!TutorialController::IsTutorialPaused()) CheckForFoodTableTutorial(foodTableTutorial);
}

// The cover stays up for PhotoDelay plus PhotoLength, and the finish button is enabled only after
// the picture was requested and its animation has ended.
engine::Routine FoodGameManager::PhotoAnimationPlay() {
    SetActive(CoverImage, true);
    co_await engine::WaitForSeconds{PhotoDelay};
    SetActive(PhotoAnimationObject, true);
    if (PictureClick* camera = screenshotCode.Get()) camera->TakePicture();
    co_await engine::WaitForSeconds{PhotoLength};
    SetActive(PhotoAnimationObject, false);
    SetInteractable(EatingFinishBtn, true);
    SetActive(CoverImage, false);
}

// Called a second after a bite, it returns until the three plates are done: counts of 3, 3 and 1
// suffice with a drink on the third, otherwise 3, 3 and 3. A plate without its component counts as
// 0 and so holds the meal open.
void FoodGameManager::CheckingFoodTable() {
    const auto count = [this](std::size_t plate) {
        const auto* eating = FoodEating_Touch[plate].Get();
        return eating ? eating->ClickCount : 0;
    };
    const auto* drinkPlate = FoodEating_Touch[2].Get();
    const int needed = drinkPlate && drinkPlate->isDrink ? EatingAnimationManager::Sipped : EatingAnimationManager::Eaten;
    if (count(0) < EatingAnimationManager::Eaten || count(1) < EatingAnimationManager::Eaten || count(2) < needed) return;
    _finishedEating = true;
    // Plates tapped in quick succession can each pass the check above. Stopping the earlier wait
    // restarts the delay, so the meal finishes once.
    if (finishedEatingRoutine) StopRoutine(*finishedEatingRoutine);
    finishedEatingRoutine = StartRoutine(FinishLater());
}

engine::Routine FoodGameManager::FinishLater() {
    co_await engine::WaitForSeconds{FinishDelay};
    // The handle is dropped first, or FinishEating would stop the very routine that is calling it.
    finishedEatingRoutine.reset();
    FinishEating();
}

void FoodGameManager::FinishEating() {
    // Reached when the finish is asked for before the plates are done: the player gets a hint and
    // the meal stays as it is.
    if (!_finishedEating) {
        engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup("WarningMessagePopUp");
        if (!popup) return;
        popup->SetLabels({"Tap on the food to eat first", "Eat Food"});
        popup->SetButtonActions({[popup] { if (popup) popup->Hide(); }, [popup] { if (popup) popup->Hide(); }});
        popup->Show();
        return;
    }
    if (finishedEatingRoutine) {
        StopRoutine(*finishedEatingRoutine);
        finishedEatingRoutine.reset();
    }
    // The meal must be stored before the reset, which empties both outputs and _postData. The
    // event below carries no meal, so the stored text is what remains of it.
    CreateJsonFromOutput();
    ClearCacheAndSetupPanel();
    if (auto* navigation = VLNavigationSystem::Instance()) navigation->ShowPanel(PanelType::UploadImagePanel, false);
    if (UploadImagePanelManager::onSetupUploadPanelManager.ListenerCount() > 0) {
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(UserPostType::food, nullptr);
    }
}

// Copies each course's choices into the post record, keeping the option order because it encodes
// the slots. A fruit gives an empty topping list. The meal time is not set here; SelectedTime has
// put it into _postData.
FoodPostData FoodGameManager::CreateJsonFromOutput() {
    for (std::size_t c = 0; c < 3; ++c) {
        SelectedFoodData selected;
        selected.id = outputs.UserSelected[c].FoodID;
        for (const auto& topic : outputs.UserSelected[c].topics) {
            selected.toppings.push_back({topic.Topic_ChildID, topic.Item_ChildID});
        }
        _postData.selectedFoods[c] = selected;
    }
    FoodGameDataManager::StorePostData(_postData.ToJsonText());
    return _postData;
}

void FoodGameManager::BackToTimeSelectionPanel() { ClearCacheAndSetupPanel(); }

void FoodGameManager::CloseFoodGamePanel() {
    if (auto* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(PanelType::UploadPanel, false);
        platform::Views::Current().Show(navigation->Category, "BottomPanel");
    }
}

// If another tutorial is playing, one retry follows after the delay. The lambda holds its own
// share of the tutorial and looks the controller up again, since that may be gone by then.
void FoodGameManager::BeginTutorial(const std::shared_ptr<const Tutorial>& tutorial) {
    TutorialController* controller = TutorialController::Instance();
    if (!tutorial || !controller) return;
    if (!controller->IsTutorialPlaying()) {
        controller->BeginTutorial(tutorial);
        return;
    }
    WaitAndExecute::Instance().ExecuteAfterDelay(TutorialRetryDelay, [tutorial] {
        if (auto* later = TutorialController::Instance()) later->BeginTutorial(tutorial);
    });
}

void FoodGameManager::CheckForTutorial(const std::shared_ptr<const Tutorial>& tutorial) {
    if (PlayerRecord::Current().Data().isFoodGameTutorialComplete || isCustomizationTutorialShown) return;
    BeginTutorial(tutorial);
    isCustomizationTutorialShown = true;
    platform::SettingsStore& settings = platform::Settings::Current();
    // This flag lives in the settings, unlike isCustomizationTutorialShown, so the begin event is
    // not sent again in a later run while the setting is kept.
    if (settings.GetInt(TutorialBeginKey) == 0) {
        if (auto* analytics = QAnalyticsController::Instance()) analytics->SendEvent(ANALYTICS_EVENTS::FOOD_GAME_TUTORIAL_BEGIN);
        settings.SetInt(TutorialBeginKey, 1);
    }
}

void FoodGameManager::CheckForFoodTableTutorial(const std::shared_ptr<const Tutorial>& tutorial) {
    if (PlayerRecord::Current().Data().isFoodGameTutorialComplete) return;
    BeginTutorial(tutorial);
}

}  // namespace vellora
