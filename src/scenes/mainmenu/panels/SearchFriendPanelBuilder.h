#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class UserListRows;
class VLNavigationSystem;

// The user search (view "SearchFriendPanel"): under the header the search bar ("Content/SearchBar": the field
// "Field", the round "ClearButton"), the list of users ("Content/Users/List") and, for a search without a
// match, "Content/NoFriendsFound".
class SearchFriendPanelBuilder {
public:
    static constexpr const char* Title = "Find Friends";
    static constexpr const char* Hint = "Search by name";
    static constexpr const char* NoneFoundText = "No players found";
    static constexpr float RowHeight = 96.0f;

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // A list of user rows as "List" under `parent` (its rows: "Card" with "Avatar", "Name", "AddFriend",
    // "Unfollow"), filled through `rows`.
    static void BuildUserList(engine::Node& parent, UserListRows& rows);
};

}  // namespace vellora
