#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "account/profile/VLAvatarIconData.h"
#include "core/events/QEvent.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/socialservice/SocialTypes.h"

namespace vellora {

// Keeps the outside world in step with the player's state while it is enabled: followers, posts, level, icon and
// username go to the social profile and the backend's public statistics; the friends count and likes given come
// back into the record; published posts enter the best shots; a lost connection leaves only "Quit"; skipping
// the tutorials marks all seven done. It owns no data.
class GameDataSocialBridge : public engine::Component {
public:
    static constexpr const char* ConnectionLostText = "Connection Lost!";
    static constexpr const char* QuitText = "Quit";

    VLPlayerData* playerData = nullptr;
    const VLAvatarIconData* avatarIcons = nullptr;

    // The listener of the new post the player published: inserts it into the best shots (gold, silver,
    // bronze, ordered by likes), which are created empty the first time. A text that is not a post is skipped.
    void PostCreated(const platform::Activity& activity);
    void SetTutorialVariablesToTrue();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void IconChanged(std::int32_t id);
    void LevelChanged(std::int32_t level);
    static void ConnectionLost();

    std::vector<engine::Subscription> subscriptions_;
    QAction skipTutorial_;
};

}  // namespace vellora
