/*
 * Switches the tabs of the home panel and keeps the player's post counters in step with the grid.
 * Start makes the first load through InitUserPosts; later enables go through OpenGalleryView,
 * which reloads only when the cached post count differs or the assets are not marked as cached.
 * The adapter's onPostsLoaded event leads to OnPostLoaded, which either restarts an unexpectedly
 * empty grid or chooses between posts and message and then corrects the counters from the grid's
 * cells.
 */
#include "social/profile/HomeScreenPanelManager.h"

#include <array>
#include <exception>

#include "core/content/AssetManager.h"
#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "posting/records/UserPostType.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/ComingSoonManager.h"

namespace vellora {

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void HomeScreenPanelManager::OnEnable() {
    // Start does the loading the first time, so opening the gallery here too would ask for the
    // posts twice.
    if (isFirstTime) {
        isFirstTime = false;
        return;
    }
    OpenGalleryView();
    if (userPostAdapter) {
        postsLoaded_ = userPostAdapter->onPostsLoaded.Subscribe(
            engine::Guard(*this, [this](bool postsFound) { OnPostLoaded(postsFound); }));
    }
}

void HomeScreenPanelManager::OnDisable() { postsLoaded_.Reset(); }

void HomeScreenPanelManager::Start() {
    InitUserPosts();
    if (playerData) _cachedPostCount = playerData->post();
}

void HomeScreenPanelManager::InitUserPosts() {
    OnPostLoaded(true);
    if (userPostAdapter) userPostAdapter->InitPosts(true, "", "ProfilePanel");
}

void HomeScreenPanelManager::OpenGalleryView() {
    SetActive(galleryViewParent, true);
    SetActive(tagedPostParent, false);
    SetActive(statsParent, false);
    SetActive(galleryViewIndicator, true);
    SetActive(tagedPostViewIndicator, false);
    SetActive(statsViewIndicator, false);
    AssetManager& assets = AssetManager::Instance();
    const int posts = playerData ? playerData->post() : 0;
    // Start and each reload store the count, so a post made since then shows as a difference: 7
    // cached against 8 now refreshes the grid, 8 against 8 leaves it.
    if (_cachedPostCount != posts || !assets.AssetsCached()) {
        if (userPostAdapter) userPostAdapter->RefreshPosts(GetSocialManager::Instance().User().id);
        assets.SetAssetsCached(true);
        _cachedPostCount = posts;
    }
    TabColors(postsButtonImage);
}

void HomeScreenPanelManager::OpenTagedPost() {
    if (ComingSoonManager* comingSoon = ComingSoonManager::Instance.Get()) comingSoon->ShowComingSoonPopUp();
}

void HomeScreenPanelManager::OpenStats() {
    SetActive(galleryViewParent, false);
    SetActive(tagedPostParent, false);
    SetActive(statsParent, true);
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::StatsPanel);
    }
    SetActive(statsViewIndicator, true);
    SetActive(galleryViewIndicator, false);
    SetActive(tagedPostViewIndicator, false);
    TabColors(statsButtonImage);
}

void HomeScreenPanelManager::TabColors(const engine::Ref<engine::Image>& active) {
    for (const auto* image : {&postsButtonImage, &tagsButtonImage, &statsButtonImage}) {
        if (*image) (*image)->SetColor(image->Get() == active.Get() ? ActiveColor : InactiveColor);
    }
}

void HomeScreenPanelManager::OnPostLoaded(bool postsFound) {
    // The restart's own start event is no answer.
    if (restarting_) return;
    // With 3 posts cached, the first empty answer raises emptyRestarts_ to 1 and refreshes; the
    // second finds 1 < 1 false and shows the message.
    if (!postsFound && _cachedPostCount != 0 && emptyRestarts_ < EmptyRestarts) {
        // The player has posted, yet the answer held none: ask again from the first page.
        ++emptyRestarts_;
        // RefreshPosts raises onPostsLoaded(true) before it fetches, which comes straight back
        // into this method. Without the flag that event would set emptyRestarts_ to 0, and empty
        // answers would restart the grid without end.
        restarting_ = true;
        if (userPostAdapter) userPostAdapter->RefreshPosts(GetSocialManager::Instance().User().id);
        restarting_ = false;
        return;
    }
    if (postsFound) emptyRestarts_ = 0;
    SetActive(noPostsMessage, !postsFound);
    SetActive(postsContainer, postsFound);
    FixUserPostCount();
}

void HomeScreenPanelManager::FixUserPostCount() {
    if (!playerData || !userPostAdapter) return;
    try {
        const auto& cells = userPostAdapter->Data;
        const int n = static_cast<int>(cells.size());
        // Cells count only posts the grid could read. A stored 12 against 9 cells stays 12 while
        // pages are missing and becomes 9 after the last page; a stored 5 becomes 9 in either
        // case.
        const bool all = userPostAdapter->fetchedAllPosts;
        if (playerData->post() < n || all) playerData->post(n);

        struct Counter {
            UserPostType type;
            std::uint32_t (VLPlayerData::*get)() const;
            void (VLPlayerData::*set)(std::uint32_t);
        };
        // Each counter's getter and setter share a name; the member pointer types in Counter pick
        // the overload.
        const std::array<Counter, 4> counters{{
            {UserPostType::dressup, &VLPlayerData::DressupPostCount, &VLPlayerData::DressupPostCount},
            {UserPostType::meme, &VLPlayerData::MemePostCount, &VLPlayerData::MemePostCount},
            {UserPostType::food, &VLPlayerData::FoodPostCount, &VLPlayerData::FoodPostCount},
            {UserPostType::travel, &VLPlayerData::TravelPostCount, &VLPlayerData::TravelPostCount},
        }};
        for (const Counter& counter : counters) {
            std::uint32_t c = 0;
            for (const auto& cell : cells) {
                if (cell.PostContent.type == counter.type) ++c;
            }
            const std::uint32_t stored = (playerData->*counter.get)();
            if (stored != c && (stored < c || all)) (playerData->*counter.set)(c);
        }
    } catch (const std::exception& error) {
        // Counters already corrected keep their new values; the rest wait for the next call.
        engine::Log::Debug(std::string("Post count correction stopped: ") + error.what());
    }
}

}  // namespace vellora
