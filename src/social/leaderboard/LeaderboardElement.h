#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/backend/BackendTypes.h"

namespace vellora {

// One ranked player of the follower leaderboard, a list row or a podium place, drawn from the player's public
// backend statistics. Those are written by the other player's own client: the alias is escaped, the avatar
// number checked, and an empty social id leaves the profile button doing nothing. Every part may be unset.
class LeaderboardElement : public engine::Component {
public:
    static constexpr const char* AnonName = "Anon User";

    using Done = std::function<void()>;
    using Failed = std::function<void(const platform::BackendError&)>;

    // The avatar pictures by number.
    std::vector<std::string> avatarIconData;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Button> profileButton;

    // Asks for the entry's statistics and fills the element with them; `onDone` once filled, `onFailed` when the
    // statistics could not be had.
    void Apply(const platform::LeaderboardEntry& entry, Done onDone, Failed onFailed);

    // A follower count as the board shows it: "999", "1000", "1K", "999K", "2M".
    static std::string BeautifyCount(double n);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void Fill(const platform::LeaderboardEntry& entry, const platform::BackendStats& stats);
};

}  // namespace vellora
