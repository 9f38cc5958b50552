/*
 * Switches the statistics screen between its tabs by marking the chosen one and then hiding and
 * showing views of one category. A tab that cannot open shows a popup instead and leaves the
 * current selection and view as they are.
 */
#include "progression/stats/StatsPanelManager.h"

#include <algorithm>

#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "platform/views/Views.h"
#include "shell/popups/ComingSoonManager.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {

namespace {

constexpr std::size_t BestShotCount = 3;

}  // namespace

void StatsPanelManager::OnPanelVisible(float visibility) {
    // Partial values during a transition are ignored; the exact 1 marks the panel as fully
    // visible.
    if (visibility == 1.0f) ShowLeaderboardPanel();
}

// Marks the given tab and unmarks the others in one pass. Markers that are not set are skipped.
void StatsPanelManager::Select(const engine::Ref<engine::Node>& tab) {
    for (const auto* each : {&leaderboardSelected, &achievementsSelected, &bestShotSelected}) {
        if (*each) (*each)->SetActive(each->Get() == tab.Get());
    }
}

void StatsPanelManager::ShowLeaderboardPanel() {
    Select(leaderboardSelected);
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, AchievementsView);
    views.Hide(Category, BestShotView);
    views.Show(Category, LeaderboardView);
}

void StatsPanelManager::ShowAchievementsPanel() {
    if (ComingSoonManager* comingSoon = ComingSoonManager::Instance.Get()) comingSoon->ShowComingSoonPopUp();
}

bool StatsPanelManager::HasBestShots() const { return playerData && HasAllBestShots(*playerData); }

bool StatsPanelManager::HasAllBestShots(const VLPlayerData& playerData) {
    const auto& shots = playerData.BestShots();
    // A record without a list counts as having none, and so does a list of any size other than
    // three.
    if (!shots || shots->size() != BestShotCount) return false;
    return std::none_of(shots->begin(), shots->end(),
                        [](const BestShotPost& shot) { return !shot.id || shot.id->empty(); });
}

void StatsPanelManager::ShowBestShotsPanel() {
    // Tested before Select, so a refusal does not move the marker.
    if (!HasBestShots()) {
        InGameNotificationManager::Instance().ShowPopUp(NoBestShotsText, GoBackText, nullptr, true);
        return;
    }
    Select(bestShotSelected);
    platform::Views& views = platform::Views::Current();
    views.Hide(Category, AchievementsView);
    views.Hide(Category, LeaderboardView);
    views.Show(Category, BestShotView);
}

}  // namespace vellora
