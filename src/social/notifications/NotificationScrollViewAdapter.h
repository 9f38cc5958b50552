#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/scrolllist/ScrollList.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/post/RetryBackOff.h"

namespace vellora {

// The player's "unread" and "read" notifications in a recycling list, newest first, page by page as the player
// scrolls near the end; a pull at the top reloads from the first page.
class NotificationScrollViewAdapter : public engine::Component {
public:
    static constexpr float ServiceWait = 1.0f;
    static inline const std::vector<std::string> _query{"unread", "read"};

    engine::Ref<platform::ScrollList> list;
    engine::Ref<engine::Node> noNotificationsPanel;
    std::vector<platform::SocialNotification> Data;
    int prefetchThreshold = 5;
    // Raised after each page answered: true when it held a notification.
    engine::Event<bool> OnNotificationsFetched;

    // Starts again from the first page; answers of an earlier start are dropped.
    void RefreshNotifications();
    // Negative: a pull at the bottom, which only hides the indicator.
    void OnPullReleased(float sign);
    std::vector<std::string> GetNotificationIds() const;
    void DataRefreshed();

    bool Fetching() const { return _fetchingNotifications; }
    bool FetchedAll() const { return _fetchedAllNotifications; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RetrieveNotificationsAndUpdate(bool replaceContent);
    engine::Routine FetchNotifications(bool replaceContent, std::uint64_t generation);
    void RequestPage(bool replaceContent, std::uint64_t generation);
    void PageFailed(const std::string& message);
    void Prefetch();
    void Bind(engine::Node& row, int index);

    int _lastVisibleItemIndex = -1;
    int _noOfItemsBelowLastVisible = 0;
    bool _fetchingNotifications = false;
    bool _fetchedAllNotifications = false;
    bool _startedFetchingNotifications = false;
    platform::PageRequest _pagingQuery;
    // Each refresh starts a new generation; pages of an earlier one are dropped.
    std::uint64_t generation_ = 0;
    RetryBackOff backOff_;
    // A first page that failed is asked again as a first page: the rows it replaces are still there.
    bool replaceOnRetry_ = false;
    engine::Subscription updated_;
    engine::Subscription pulled_;
};

}  // namespace vellora
