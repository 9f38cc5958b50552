#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "social/friends/FriendsListScrollViewAdapter.h"

namespace vellora {

// The friends list panel: the list is reloaded each time the panel shows.
class FriendsListPanelManager : public engine::Component {
public:
    engine::Ref<FriendsListScrollViewAdapter> scrollViewAdapter;

    void RefreshList() {
        if (scrollViewAdapter) scrollViewAdapter->LoadFriends();
    }

protected:
    void OnEnable() override { RefreshList(); }
};

}  // namespace vellora
