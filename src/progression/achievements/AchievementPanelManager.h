#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vellora {

class VLPlayerData;

// The header of the achievements panel: the player's avatar, name and level, kept up to date while shown.
class AchievementPanelManager : public engine::Component {
public:
    engine::Ref<engine::Image> userAvatar;
    engine::Ref<engine::Text> usernameText;
    engine::Ref<engine::Text> userLevelText;
    engine::Ref<VLPlayerData> playerData;

    void ShowPlayerData();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Fields set after the component was added are heard from its start on.
    void Listen();
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vellora
