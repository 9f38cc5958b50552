#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeExcelDataContainer.h"
#include "progression/rewards/RewardType.h"
#include "prototypes/SelectionPanelAnimationController.h"

namespace vellora {

// The earlier choice panel: three cards to choose from, first a meme template and then a meme of it, or one
// picture of a post's kind. Its panels are its own page's.
class ChoiceSelectionController : public engine::Component {
public:
    using PanelType = VLNavigationSystem::PanelType;
    enum class ChoicePanelType { memeTemplateSelection = 0, memeSelection = 1 };

    static constexpr int NumberOfChoices = 3;
    static constexpr const char* TemplateTitle = "Select Meme\nTemplate";
    static constexpr const char* MemeTitle = "Select Meme\nPicture";
    static constexpr const char* FoodTitle = "Select Food\nPicture";
    static constexpr const char* TravelTitle = "Select Travel\nPicture";

    struct UploadImage {
        int Id = 0;
        engine::Ref<engine::Image> Image;
    };
    struct UploadSprite {
        int Id = 0;
        std::string Sprite;  // an art file; empty for none
    };

    std::map<PanelType, engine::Ref<engine::Node>> panels;  // ChoicePanel, ProfilePanel, TopicSelectionPanel
    MemeExcelDataContainer* memeData = nullptr;
    engine::Ref<SelectionPanelAnimationController> selectionPanelAnimationController;
    engine::Ref<engine::Node> memeGo, foodGo, travelGo;
    engine::Ref<engine::Text> titleText;
    std::array<UploadImage, NumberOfChoices> uploadImages;
    // The pictures offered for a post of each kind (the reward type's number / 5: meme 0, food 1, travel 3).
    std::map<int, std::vector<UploadSprite>> pictureLists;

    int _currentChoiceId = 1;
    std::optional<RewardType> _currentRewardType;
    std::optional<ChoicePanelType> _currentChoiceType;

    // Offers three templates or three memes; a missing type throws std::out_of_range naming "type".
    void SetupChoicePanel(std::optional<ChoicePanelType> type);
    // Offers three pictures of the kind of `rewardType`; a dress-up type is logged and offers none.
    void SetupChoice(RewardType rewardType);
    void ChoiceObjectClickedForChoicePanel(int id);
    void ChoiceObjectClickedForBestShotPanel(int id);
    // Takes the chosen card: the template leads to its memes, the meme to the topics.
    void UploadButtonClicked();

private:
    void Show(PanelType panel, bool shown);
    void ShowKind(const engine::Ref<engine::Node>& kind);
    void Choose(PanelType panel, int id);
};

}  // namespace vellora
