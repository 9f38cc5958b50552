#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class CanvasGroup;
class Node;
class Text;
}  // namespace engine

namespace platform {
struct ViewEvent;
}

namespace vellora {

class PostQueueManager;

// The bottom bar's number badges: feed, home, statistics and shop count what is new there (stored settings, kept
// across runs, zeroed by their tab), and the uploads badge counts the queue's posts ready to collect. A badge is
// opaque while its count is above 0 and clear otherwise; its text is the shortened count. The bar's highlight
// animation follows whichever main view shows: the animator's trigger "Profile", "Achivement", "Shop", "Feed"
// or "Idle", each set once per view shown (a highlight already showing is not set again).
class BottomPanelManager : public engine::Component {
public:
    enum class BottomButtonTypes : std::int32_t { FEED = 0, HOME = 1, STATS = 2, SHOP = 3, UPLOADS = 4 };
    static constexpr std::size_t BadgeCount = 5;

    engine::Ref<engine::Animator> animator;
    // The highlights under the feed, home, shop and statistics tabs; the one active shows.
    engine::Ref<engine::Node> FeedCylinder, ProfileCylinder, ShopCylinder, AchivementCylinder;

    // Indexed by BottomButtonTypes.
    std::array<engine::Ref<engine::CanvasGroup>, BadgeCount> notificationBadges;
    std::array<engine::Ref<engine::Text>, BadgeCount> notificationTexts;
    engine::Ref<PostQueueManager> queue;
    // The view category whose shows the highlight follows.
    std::string category = "MainMenu";

    // Raised by each setter of a count with its kind.
    static inline engine::Event<BottomButtonTypes> OnNotificationCountChanged;

    static std::int32_t FeedNotificationCount();
    static void FeedNotificationCount(std::int32_t value);
    static std::int32_t HomeNotificationCount();
    static void HomeNotificationCount(std::int32_t value);
    static std::int32_t StatsNotificationCount();
    static void StatsNotificationCount(std::int32_t value);
    static std::int32_t ShopNotificationCount();
    static void ShopNotificationCount(std::int32_t value);
    // The queue's slots ready to collect.
    std::int32_t UploadNotificationCount() const;

    // Redraws the badge of `type`; a value outside the five logs "Invalid Type provided!".
    void RefreshNotificationElements(BottomButtonTypes type);
    // The tabs zero their counts.
    void ProfileButtonClicked();
    void ShopButtonClicked();
    void FeedButtonClicked();
    void StatsButtonClicked();
    // A slot finished uploading: redraws the uploads badge.
    void OnPostUploaded(int slot);
    void IdleAnimation();
    // The view event's handler: a show of a main view sets its highlight's trigger.
    void UIViewChanged(const platform::ViewEvent& event);
    // The view name handled last; empty before the first.
    const std::string& LastVisibleView() const { return _lastVisibleView; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sets `trigger` unless `cylinder` shows already; a tab press moves the highlight at once.
    void Trigger(const char* trigger, const engine::Ref<engine::Node>& cylinder = {});
    void TabPressed(const char* trigger, const char* view);

    std::string _lastVisibleView;
    engine::Subscription countChanged_;
    engine::Subscription uploaded_;
    engine::Subscription viewChanged_;
    // Every slot's status: a collected (freed) slot leaves the uploads badge too.
    std::vector<engine::Subscription> slotStatus_;
};

}  // namespace vellora
