#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/post/RetryBackOff.h"
#include "social/search/UserListRows.h"

namespace vellora {

// The user search's list: with no search text the service's suggested friends (one page), else the users whose
// names hold the text, twenty a page, the next page asked for as the player nears the end. A new search does
// not wait for the one before; only the newest request fills the list or moves its paging.
class SearchFriendsScrollViewAdapter : public engine::Component {
public:
    static constexpr int PrefetchThreshold = 3;
    static constexpr int PageLimit = 20;
    static constexpr float ServiceWait = 1.0f;

    UserListRows rows;
    // Raised after every answer: true when it held at least one user.
    engine::Event<bool> OnSearchComplete;

    void FetchSuggestedUsers();
    void FetchSearchedUsers(const std::string& searchString);

    const std::string& SearchString() const { return _searchString; }
    bool FetchingUsers() const { return _fetchingUsers; }
    const RetryBackOff& BackOff() const { return backOff_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartFetchingUsers(bool replaceContent, bool isPriority);
    engine::Routine FetchUsers(bool replaceContent);
    void RequestSuggestions(bool replaceContent);
    void RequestPage(bool replaceContent);
    void Answered(const platform::Page<platform::SocialUser>& page, bool replaceContent);
    void Failed(const std::string& warning);
    // Asks again once the back-off has passed, unless another request was made meanwhile.
    engine::Routine RetryLater(std::uint64_t request);
    void OnDataRetrieved(const std::vector<platform::SocialUser>& newItems, bool replaceContent);
    void Prefetch();

    bool _fetchingUsers = false;
    bool _fetchedAllUsers = false;
    bool _fetchedAllSuggestedUsers = false;
    std::string _searchString;
    engine::RoutineHandle _searchFriendsRoutine = 0;
    platform::PageRequest _userPagingQuery{PageLimit, {}};
    RetryBackOff backOff_;
    engine::Subscription updated_;
};

}  // namespace vellora
