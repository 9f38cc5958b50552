#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "social/search/BasicUserStruct.h"
#include "social/search/SearchFriendsProfileManager.h"

namespace vellora {

// A row of a user list: it holds the row's user component, found when the row is made.
class SearchFriendItemViewsHolder : public engine::Component {
public:
    engine::Ref<SearchFriendsProfileManager> _friendsProfileManager;

    void UpdateViews(const BasicUserStruct& model, std::optional<bool> assumeAsFriend) {
        if (_friendsProfileManager) {
            _friendsProfileManager->InitProfile(model.Username, model.Avatar, model.UserId, assumeAsFriend);
        }
    }

protected:
    void OnInstantiated(const engine::CloneMap& map) override {
        _friendsProfileManager = map.Remap(_friendsProfileManager);
    }
};

}  // namespace vellora
