#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/scrolllist/ScrollList.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/search/BasicUserStruct.h"

namespace vellora {

// The rows of a paged list of users (the search and the friends list) and what both do with their pages: the
// rows are built from other players' profiles (names escaped, icon numbers checked), only the answer of the
// newest request counts, and a failed page is asked for again only after a back-off.
class UserListRows {
public:
    engine::Ref<platform::ScrollList> list;
    // The profile icons by number, as art files.
    std::vector<std::string> avatarSprite;
    std::vector<BasicUserStruct> Data;

    // Appends one row per user of `users` in page order, leaving out the current user.
    void InsertData(const std::vector<platform::SocialUser>& users);
    void Clear();
    // Binds `row` to item `index` through its SearchFriendItemViewsHolder.
    void Bind(engine::Node& row, int index, std::optional<bool> assumeAsFriend) const;
    // Rows after the last visible one (every row when none is visible).
    int RowsBelowLastVisible() const;

    // A new request: answers of every earlier one are stale from now on. Returns the request's number.
    std::uint64_t NewRequest() { return ++request_; }
    bool IsCurrent(std::uint64_t request) const { return request == request_; }

private:
    std::uint64_t request_ = 0;
};

}  // namespace vellora
