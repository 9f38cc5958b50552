#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace vellora {

class PostQueueManager;

// The bottom bar's number badges: feed, home, statistics and shop count what is new there (stored settings, kept
// across runs, zeroed by their tab), and the uploads badge counts the queue's posts ready to collect. A badge is
// opaque while its count is above 0 and clear otherwise; its text is the shortened count.
class BottomPanelManager : public engine::Component {
public:
    enum class BottomButtonTypes : std::int32_t { FEED = 0, HOME = 1, STATS = 2, SHOP = 3, UPLOADS = 4 };
    static constexpr std::size_t BadgeCount = 5;

    // Indexed by BottomButtonTypes.
    std::array<engine::Ref<engine::CanvasGroup>, BadgeCount> notificationBadges;
    std::array<engine::Ref<engine::Text>, BadgeCount> notificationTexts;
    engine::Ref<PostQueueManager> queue;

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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription countChanged_;
    engine::Subscription uploaded_;
};

}  // namespace vellora
