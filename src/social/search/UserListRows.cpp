/*
 * Turns pages of users into display rows, keeping Data and the optional scroll list in step; Bind
 * then reads those rows by index.
 */
#include "social/search/UserListRows.h"

#include "core/services/GetSocialManager.h"
#include "engine/Node.h"
#include "platform/socialservice/SocialService.h"
#include "social/feed/PostAuthor.h"
#include "social/search/SearchFriendItemViewsHolder.h"

namespace vellora {

void UserListRows::InsertData(const std::vector<platform::SocialUser>& users) {
    const std::string& player = GetSocialManager::Instance().User().id;
    int added = 0;
    for (const platform::SocialUser& user : users) {
        if (user.id == player) continue;
        Data.push_back({PostAuthor::Name(user), PostAuthor::Avatar(user, avatarSprite), user.id});
        ++added;
    }
    // Data has already grown here, so a row bound during Append finds its item. A page holding
    // only the player appends nothing.
    if (list && added > 0) list->Append(added);
}

void UserListRows::Clear() {
    Data.clear();
    if (list) list->Clear();
}

void UserListRows::Bind(engine::Node& row, int index, std::optional<bool> assumeAsFriend) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Data.size()) return;
    if (auto* holder = row.GetComponent<SearchFriendItemViewsHolder>()) {
        holder->UpdateViews(Data[static_cast<std::size_t>(index)], assumeAsFriend);
    }
}

int UserListRows::RowsBelowLastVisible() const {
    // Without a list, last is -1 and every row counts: 20 rows give 20 - 1 + 1 = 20, while a last
    // visible index of 16 gives 3.
    const int last = list ? list->LastVisibleIndex() : -1;
    return static_cast<int>(Data.size()) - 1 - last;
}

}  // namespace vellora
