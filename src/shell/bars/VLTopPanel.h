#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace vellora {

class VLPlayerData;

// The top bar's numbers: the level, the coins, the money, the followers still needed for the next level with
// a progress bar, and the avatar. Whenever the player's numbers change it shows the bar (the view "TopPanel" of
// "MainMenu") for a moment and rolls the currencies up or down to their new values.
//
// It lives on a node that stays active while the bar's view is hidden, so it hears every change. Refreshes may
// overlap: each rolls only what the ones before it have not, and the bar is hidden when the last one ends.
class VLTopPanel : public engine::Component {
public:
    static constexpr int MaxLevel = 15;
    static constexpr const char* PopSound = "PopupSFX";

    engine::Ref<VLPlayerData> playerData;
    // The avatar icons, art files by avatar number.
    std::vector<std::string> avatarSprite;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> creditText;
    engine::Ref<engine::Text> premiumText;
    engine::Ref<engine::Text> followerRemainingText;
    engine::Ref<engine::Slider> followerProgressBar;
    engine::Ref<engine::Image> avatarImage;
    std::int32_t lastLevelValue = 0;
    std::int32_t lastCreditValue = 0;
    std::int32_t lastPremiumValue = 0;
    // The bar's view.
    std::string category = "MainMenu";
    std::string viewName = "TopPanel";

    // The component of the loaded main menu; null while there is none.
    static VLTopPanel* Instance();

    // RefreshPanel(0.3, 1.2).
    void Refresh();
    // Shows the bar, rolls the numbers after `startDelay` seconds and hides the bar `endDelay` seconds later.
    void RefreshPanel(float startDelay, float endDelay);
    void UpdateAvatar(std::int32_t ignored = 0);
    void UpdateProgressBar(std::int32_t playerLevel);
    void ShowPanel();
    void HidePanel();

    // The bar's value for `followers` at `level`: min + (max − min) × progress ÷ span, truncated.
    static std::uint64_t ProgressValue(std::int32_t level, std::uint64_t followers, std::uint64_t min,
                                       std::uint64_t max);
    // The followers text: the shortened number still needed for the next level and " more to go".
    static std::string FollowersToGo(std::int32_t level, std::uint64_t followers);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Refreshing(float startDelay, float endDelay);
    // The followers text and bar; at the last level the text is hidden and the bar left as it was.
    void ShowFollowers();
    void Roll(const engine::Ref<engine::Text>& text, std::int32_t& last, std::int32_t now);

    std::shared_ptr<int> refreshing_ = std::make_shared<int>(0);
    engine::Subscription avatarChanged_;
    engine::Subscription updated_;
    static inline engine::Ref<VLTopPanel> instance_;
};

}  // namespace vellora
