#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/post/RetryBackOff.h"
#include "social/search/UserListRows.h"

namespace vellora {

// The player's friends in a recycling list, reloaded from the first page each time and paged on as the player
// scrolls. Every row shows the unfollow button at once. Only the newest reload fills the list: a page of an
// earlier one is dropped, and a reload that finds no friends empties it.
class FriendsListScrollViewAdapter : public engine::Component {
public:
    static constexpr int PrefetchThreshold = 3;
    static constexpr float ServiceWait = 1.0f;

    UserListRows rows;

    // Reloads the list from the first page.
    void LoadFriends();

    bool FetchingFriends() const { return _fetchingFriends; }
    bool FetchedAllFriends() const { return _fetchedAllFriends; }
    const RetryBackOff& BackOff() const { return backOff_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartFetchingFriends(bool replaceContent);
    engine::Routine FetchFriends(bool replaceContent);
    void RequestPage(bool replaceContent);
    void OnDataRetrieved(const std::vector<platform::SocialUser>& newItems, bool replaceContent);
    void Prefetch();

    bool _fetchingFriends = false;
    bool _fetchedAllFriends = false;
    engine::RoutineHandle _fetchFriendsRoutine = 0;
    platform::PageRequest _pagingQuery;
    RetryBackOff backOff_;
    engine::Subscription updated_;
};

}  // namespace vellora
