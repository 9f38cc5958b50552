#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

class PostQueueManager;
class UploadButtonManager;
class VLNavigationSystem;

// The upload hub: each time it is shown (but the first) its mini-game buttons look playable while the queue
// has a free slot and unavailable while it has none; and it opens the meme, food and travel games, putting
// the hub and the bottom bar away first.
class UploadPanelManager : public engine::Component {
public:
    engine::Ref<PostQueueManager> queue;
    engine::Ref<VLNavigationSystem> navigation;
    // Dress-up, meme, travel, food.
    std::vector<engine::Ref<UploadButtonManager>> uploadButtons;
    bool isFirstTime = true;

    void CheckUploadQueueStatus();

    void UploadMeme();
    void UploadFood();
    void UploadTravel();

protected:
    void OnEnable() override;

private:
    // Hides the hub and the bottom bar at once, then shows the game's panel.
    void OpenGame(int panel);
};

}  // namespace vellora
