/*
 * Turns edits of the search field into requests to the list adapter and switches between the list
 * and the nothing-found panel. Text changes reach SearchForFriends, which picks suggestions, a
 * search or neither by length; the adapter later reports through OnSearchComplete whether anything
 * was found. Each time the panel is enabled it starts again from the suggestions.
 */
#include "social/search/SearchFriendsManager.h"

#include "engine/Guard.h"
#include "engine/Node.h"

namespace vellora {

// "né" takes three bytes but counts 2, too short to search; "n" with a four-byte emoji counts 1 +
// 2 = 3 and does search.
std::size_t SearchFriendsManager::Length(const std::string& text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // inside a character
        units += byte >= 0xF0 ? 2 : 1;        // four-byte characters take a surrogate pair
    }
    return units;
}

void SearchFriendsManager::Start() {
    if (searchField) {
        searchField->onValueChanged.AddListener(
            engine::Guard(*this, [this](const std::string& text) { SearchForFriends(text); }));
    }
    if (clearSearchButton) {
        clearSearchButton->onClick.AddListener(engine::Guard(*this, [this] { ClearSearch(); }));
        clearSearchButton->GetNode().SetActive(false);
    }
    if (friendListPanel) friendListPanel->SetActive(true);
    if (noFriendsFoundPanel) noFriendsFoundPanel->SetActive(false);
}

void SearchFriendsManager::OnEnable() {
    if (scrollViewAdapter) {
        searched_ = scrollViewAdapter->OnSearchComplete.Subscribe([this](bool found) { OnSearchComplete(found); });
    }
    // Runs after the subscription above, so the answer to the fetch it starts is heard.
    ClearSearch();
}

void SearchFriendsManager::OnDisable() { searched_ = {}; }

void SearchFriendsManager::SearchForFriends(const std::string& searchString) {
    const std::size_t length = Length(searchString);
    if (length == 0) {
        if (scrollViewAdapter) scrollViewAdapter->FetchSuggestedUsers();
    } else if (length >= SearchLength) {
        if (scrollViewAdapter) scrollViewAdapter->FetchSearchedUsers(searchString);
        // Brings the list back if an earlier search had hidden it; the adapter's answer then
        // decides again.
        OnSearchComplete(true);
    }
    if (clearSearchButton) clearSearchButton->GetNode().SetActive(length > 0);
}

void SearchFriendsManager::ClearSearch() {
    // Emptying the field asks for the suggestions through its change; an empty field is asked here.
    if (searchField && !searchField->GetText().empty()) {
        searchField->SetText("");
    } else if (scrollViewAdapter) {
        scrollViewAdapter->FetchSuggestedUsers();
    }
    if (friendListPanel) friendListPanel->SetActive(true);
    if (noFriendsFoundPanel) noFriendsFoundPanel->SetActive(false);
}

void SearchFriendsManager::OnSearchComplete(bool entriesFound) {
    if (friendListPanel) friendListPanel->SetActive(entriesFound);
    if (noFriendsFoundPanel) noFriendsFoundPanel->SetActive(!entriesFound);
}

}  // namespace vellora
