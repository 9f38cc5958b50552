#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/audio/EventSounds.h"

namespace vellora {

class PostQueueManager;
class TopicPanelManager;
class Tutorial;
class UploadButtonManager;
class VLNavigationSystem;
class VLPlayerData;

// The upload hub: each time it is shown (but the first) its mini-game buttons look playable while the queue
// has a free slot and unavailable while it has none, and the first play's tutorial chain goes on (food game,
// first upload, travel game, dress-up game, closing words); it opens the meme, food and travel games, putting
// the hub and the bottom bar away first, and switches on the game's music.
class UploadPanelManager : public engine::Component {
public:
    static constexpr const char* FinalTutorialCompleteKey = "FinalTutorialComplete";
    static constexpr const char* TravelTutorialBeginKey = "TRAVEL_GAME_TUTORIAL_BEGIN";

    engine::Ref<PostQueueManager> queue;
    engine::Ref<VLNavigationSystem> navigation;
    engine::Ref<VLPlayerData> playerData;
    // Dress-up, meme, travel, food.
    std::vector<engine::Ref<UploadButtonManager>> uploadButtons;
    // The chain's tutorials; one not given is not begun (the chain stops there all the same).
    std::shared_ptr<const Tutorial> uploadPanelDressupTutorial, uploadPanelTravelTutorial, uploadFlowTutorial,
        tutorialCompleteTutorial, foodTutorial;
    bool isFirstTime = true;
    // The meme maker's first page, set up each time the meme game opens.
    engine::Ref<TopicPanelManager> topicPanelManager;
    // The games' music, enabled as each game opens; one not given plays nothing.
    engine::Ref<platform::EventSounds> foodMusic, memeMusic, travelMusic;

    void CheckUploadQueueStatus();
    // The next step of the first play's tutorial chain, if any.
    void CheckForTutorial();

    void UploadMeme();
    void UploadFood();
    void UploadTravel();

protected:
    void OnEnable() override;

private:
    // Hides the hub and the bottom bar at once, then shows the game's panel and enables its music.
    void OpenGame(int panel, const engine::Ref<platform::EventSounds>& music);
    // Begins `tutorial` now, or a moment later while another one plays.
    void StartTutorial(const std::shared_ptr<const Tutorial>& tutorial);
};

}  // namespace vellora
