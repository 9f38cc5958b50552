/*
 * Runs a panel of three cards and remembers which card is chosen. SetupChoicePanel fills the cards
 * with random memes or templates, SetupChoice with the fixed pictures of a reward kind, and both
 * end by choosing card 1. Clicks go through Choose, which stores the card number and passes it to
 * the animation controller. UploadButtonClicked turns that number into the card's Id and moves
 * from the template step to the meme step, and from there to the topic panel.
 */
#include "prototypes/ChoiceSelectionController.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace vellora {

void ChoiceSelectionController::SetupChoicePanel(std::optional<ChoicePanelType> type) {
    _currentChoiceType = type;
    // An empty optional equals neither value, so a missing type throws here, before a card is
    // touched.
    if (type != ChoicePanelType::memeTemplateSelection && type != ChoicePanelType::memeSelection) {
        throw std::out_of_range("type");
    }
    const bool templates = type == ChoicePanelType::memeTemplateSelection;
    const std::vector<int> picks = !memeData ? std::vector<int>{}
                                   : templates ? memeData->GetRandomMemeTemplate(NumberOfChoices)
                                               : memeData->GetRandomMemeIndex(NumberOfChoices);
    for (std::size_t i = 0; i < uploadImages.size(); ++i) {
        // With fewer picks than cards, or no meme data, the cards left over get Id 0 and no
        // picture.
        uploadImages[i].Id = i < picks.size() ? picks[i] : 0;
        if (!uploadImages[i].Image) continue;
        // The new picture arrives through a callback and may fail to come; without this the card
        // would go on showing its former one.
        uploadImages[i].Image->SetArtFile("");
        if (!memeData || i >= picks.size()) continue;
        // A meme is drawn over its template, so both steps show template pictures.
        const int templateIndex = templates ? picks[i] : memeData->CurrentMemeTemplateIndex();
        try {
            // In the meme step the three cards ask for the same template picture and differ in
            // their Id alone.
            memeData->GetTemplateImage(memeData->CurrentMemeGenre(), templateIndex,
                                       engine::Guard(*this, [image = uploadImages[i].Image](auto sprite) {
                                           if (sprite && image) image->SetArtFile(sprite->file);
                                       }));
        } catch (const std::out_of_range& fault) {
            // The fault is caught per card, so the others are still filled and the panel still
            // opens.
            engine::Log::Warning(std::string("No meme template picture: ") + fault.what());
        }
    }
    Show(PanelType::ChoicePanel, true);
    if (titleText) titleText->SetText(templates ? TemplateTitle : MemeTitle);
    ShowKind(memeGo);
    // Card 1 is the middle one of cards 0 to 2.
    ChoiceObjectClickedForChoicePanel(1);
}

void ChoiceSelectionController::SetupChoice(RewardType rewardType) {
    _currentRewardType = rewardType;
    // Whole-number division groups the types in fives: 7 gives 1, food, and 15 to 19 give 3,
    // travel.
    const int kind = static_cast<int>(rewardType) / 5;
    const auto found = pictureLists.find(kind);
    for (std::size_t i = 0; i < uploadImages.size(); ++i) {
        const bool offered = found != pictureLists.end() && i < found->second.size();
        uploadImages[i].Id = offered ? found->second[i].Id : 0;
        if (uploadImages[i].Image) uploadImages[i].Image->SetArtFile(offered ? found->second[i].Sprite : "");
    }
    Show(PanelType::ProfilePanel, false);
    Show(PanelType::ChoicePanel, true);
    // Stays unset for a kind without a case, and ShowKind then hides the three groups and shows
    // none.
    engine::Ref<engine::Node> shown;
    switch (kind) {
        case 0:
            if (titleText) titleText->SetText(MemeTitle);
            shown = memeGo;
            break;
        case 1:
            if (titleText) titleText->SetText(FoodTitle);
            shown = foodGo;
            break;
        case 3:
            if (titleText) titleText->SetText(TravelTitle);
            shown = travelGo;
            break;
        default:
            engine::Log::Error("Reward Type Cannot be Selfie for Choice Display");
            break;
    }
    ShowKind(shown);
    ChoiceObjectClickedForChoicePanel(1);
}

void ChoiceSelectionController::ChoiceObjectClickedForChoicePanel(int id) { Choose(PanelType::ChoicePanel, id); }

void ChoiceSelectionController::ChoiceObjectClickedForBestShotPanel(int id) { Choose(PanelType::BestShotPanel, id); }

void ChoiceSelectionController::UploadButtonClicked() {
    if (!_currentChoiceType) {
        engine::Log::Error("Reward Type is Set to Null");
        return;
    }
    // -1 stands for no choice and is passed over silently; other numbers outside 0 to 2 are
    // logged. Both checks must come before the number is used as an index.
    if (_currentChoiceId == -1) return;
    if (_currentChoiceId < 0 || _currentChoiceId >= NumberOfChoices) {
        engine::Log::Error("No choice " + std::to_string(_currentChoiceId) + " on the choice panel");
        return;
    }
    // The card number becomes the picked item's number: if card 1 holds Id 42, then 42 is stored
    // below.
    const int chosen = uploadImages[static_cast<std::size_t>(_currentChoiceId)].Id;
    if (*_currentChoiceType == ChoicePanelType::memeTemplateSelection) {
        // Has to be stored before SetupChoicePanel runs, which reads the template index back to
        // draw the meme cards.
        MemeExcelDataContainer::CurrentMemeTemplateIndex(chosen);
        SetupChoicePanel(ChoicePanelType::memeSelection);
    } else {
        MemeExcelDataContainer::CurrentMemeIndex(chosen);
        Show(PanelType::TopicSelectionPanel, true);
    }
}

void ChoiceSelectionController::Show(PanelType panel, bool shown) {
    // A panel missing from the map, or mapped to an unset node, is skipped.
    const auto found = panels.find(panel);
    if (found != panels.end() && found->second) found->second->SetActive(shown);
}

void ChoiceSelectionController::ShowKind(const engine::Ref<engine::Node>& kind) {
    // Hiding the three first leaves at most one group visible, whichever was shown before.
    for (const auto* go : {&memeGo, &foodGo, &travelGo}) {
        if (*go) (*go)->SetActive(false);
    }
    if (kind) kind->SetActive(true);
}

void ChoiceSelectionController::Choose(PanelType panel, int id) {
    // The choice panel and the best-shot panel share this one number, so the latest click on
    // either counts. Its range is checked later, in UploadButtonClicked.
    _currentChoiceId = id;
    if (selectionPanelAnimationController) selectionPanelAnimationController->PanelSelected(panel, id);
}

}  // namespace vellora
