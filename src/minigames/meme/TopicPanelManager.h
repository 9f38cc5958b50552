#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace vellora {

class MemeExcelDataContainer;
class PhotoSelectionPanelManager;
class Tutorial;
class TopicButtonManager;
class VLNavigationSystem;

// The meme maker's first screen (view "TopicPanel"): four genres drawn at random, one chosen, then on to the
// template panel. Each opening draws new genres and empties the sprite cache; a new player's first meme game
// plays the meme tutorial.
class TopicPanelManager : public engine::Component {
public:
    enum class TOPIC_PANEL_TYPE { MEME_TOPICS = 0 };

    static constexpr const char* ViewName = "TopicPanel";
    static constexpr const char* Title = "Select Topic";
    static constexpr const char* TutorialBeginKey = "MEME_GAME_TUTORIAL_BEGIN";
    static constexpr int NumberOfChoices = 4;
    // How long the meme tutorial waits for one already on screen.
    static constexpr float TutorialDelay = 1.0f;

    int currentOptionID = 0;
    std::shared_ptr<const Tutorial> memeTutorialSO;
    engine::Ref<PhotoSelectionPanelManager> photoSelectionPanelManager;
    engine::Ref<MemeExcelDataContainer> memeData;
    engine::Ref<engine::Text> titleText;
    std::array<engine::Ref<TopicButtonManager>, NumberOfChoices> topicButtons;
    engine::Ref<VLNavigationSystem> navigation;
    std::optional<TOPIC_PANEL_TYPE> currentRewardType;

    // Draws four genres onto the buttons; a type other than MEME_TOPICS throws std::out_of_range("type") and
    // sets nothing up.
    void SetupTopicPanel(TOPIC_PANEL_TYPE type);
    // Next: stores the chosen genre and opens the template step.
    void OnSelectionDone();
    // Back to the upload hub.
    void CloseTopicPanel();

private:
    void CheckForTutorial();

    // Counts the set-ups, so that an icon load begun by an earlier one does not fill a button.
    int setups_ = 0;
};

}  // namespace vellora
