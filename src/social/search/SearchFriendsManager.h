#pragma once
#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "social/search/SearchFriendsScrollViewAdapter.h"

namespace engine {
class Node;
}

namespace vellora {

// The user search panel: a search field over the list of users. An empty field lists the suggested friends;
// more than two characters search by name; one or two leave the list as it is.
class SearchFriendsManager : public engine::Component {
public:
    static constexpr std::size_t SearchLength = 3;

    static inline engine::Ref<SearchFriendsManager> Instance;

    SearchFriendsManager() { Instance = this; }

    engine::Ref<engine::Button> clearSearchButton;
    engine::Ref<engine::InputField> searchField;
    engine::Ref<SearchFriendsScrollViewAdapter> scrollViewAdapter;
    engine::Ref<engine::Node> noFriendsFoundPanel;
    engine::Ref<engine::Node> friendListPanel;

    // The length of `text` in UTF-16 code units, as the field counts it.
    static std::size_t Length(const std::string& text);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SearchForFriends(const std::string& searchString);
    void ClearSearch();
    void OnSearchComplete(bool entriesFound);

    engine::Subscription searched_;
};

}  // namespace vellora
