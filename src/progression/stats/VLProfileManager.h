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
class VLTopPanel;

// The header of the player's own profile: avatar, name with the verified badge, bio and the post, follower and
// following counts. The change events write a new number at once; Refresh, after a collected reward, rolls the
// follower and post counts up from the values it last rolled to, which the change events leave alone.
class VLProfileManager : public engine::Component {
public:
    static constexpr const char* VerifiedBadge = "<sprite=0>";
    static constexpr const char* PopSound = "PopupSFX";

    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> postCountText;
    engine::Ref<engine::Text> followersCountText;
    engine::Ref<engine::Text> followingCountText;
    engine::Ref<VLPlayerData> playerData;
    // The avatar icons, art files by avatar number; icon 0 stands for a number outside them.
    std::vector<std::string> avatarSprite;
    // The top bar; unset, the main menu's.
    engine::Ref<VLTopPanel> TopPanel;
    std::uint64_t lastFollowerValue = 0;
    std::int32_t lastPostValue = 0;

    // The header of the loaded main menu; null while there is none.
    static VLProfileManager* Instance();

    void Refresh();
    void SetDescription();
    void AvatarImageChanged(std::int32_t id);
    void UsernameChanged(const std::string& name);
    void UpdatePostCount(std::int32_t count);
    void UpdateFollowerCount(std::uint64_t count);
    void UpdateFollowingCount(std::int32_t count);
    void BioChanged(const std::string& bio);

    // The name line: the name, a blank and the badge when verified.
    static std::string NameLine(const std::string& name, bool verified);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Fields set after the component was added are heard from its start on.
    void Listen();

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vellora
