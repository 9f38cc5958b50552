/*
 * Keeps the bottom bar's badges and highlight in step with the stored counts, the upload queue and
 * the view on show. Setting a count stores it and raises a static event, which an enabled panel
 * answers by redrawing that badge; uploads and slot status changes redraw the uploads badge. The
 * highlight is driven both by tab presses and by view events, and _lastVisibleView keeps a press
 * and the show that follows it from setting the trigger twice. The subscriptions last from
 * OnEnable to OnDisable.
 */
#include "shell/bars/BottomPanelManager.h"

#include "core/services/Global.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/settings/Settings.h"
#include "platform/views/ViewEvent.h"
#include "platform/views/Views.h"
#include "posting/queue/PostQueueManager.h"

namespace vellora {

namespace {

using Type = BottomPanelManager::BottomButtonTypes;

std::int32_t Stored(const char* key) { return platform::Settings::Current().GetInt(key, 0); }

void Store(const char* key, std::int32_t value, Type type) {
    // The value is stored before the event is raised, because the event carries only the type and
    // handlers read the count back from the settings.
    platform::Settings::Current().SetInt(key, value);
    BottomPanelManager::OnNotificationCountChanged.Invoke(type);
}

}  // namespace

std::int32_t BottomPanelManager::FeedNotificationCount() { return Stored("feedNotificationCount"); }
void BottomPanelManager::FeedNotificationCount(std::int32_t value) { Store("feedNotificationCount", value, Type::FEED); }
std::int32_t BottomPanelManager::HomeNotificationCount() { return Stored("homeNotificationCount"); }
void BottomPanelManager::HomeNotificationCount(std::int32_t value) { Store("homeNotificationCount", value, Type::HOME); }
std::int32_t BottomPanelManager::StatsNotificationCount() { return Stored("statsNotificationCount"); }
void BottomPanelManager::StatsNotificationCount(std::int32_t value) {
    Store("statsNotificationCount", value, Type::STATS);
}
std::int32_t BottomPanelManager::ShopNotificationCount() { return Stored("shopNotificationCount"); }
void BottomPanelManager::ShopNotificationCount(std::int32_t value) { Store("shopNotificationCount", value, Type::SHOP); }

// This count is not stored but asked of the queue each time; without a queue it is 0.
std::int32_t BottomPanelManager::UploadNotificationCount() const { return queue ? queue->GetReadySlotsCount() : 0; }

void BottomPanelManager::OnEnable() {
    countChanged_ = OnNotificationCountChanged.Subscribe(
        engine::Guard(*this, [this](Type type) { RefreshNotificationElements(type); }));
    uploaded_ = PostQueueManager::OnPostUploadComplete.Subscribe(
        engine::Guard(*this, [this](int slot) { OnPostUploaded(slot); }));
    viewChanged_ = platform::Views::Current().viewChanged.Subscribe(
        engine::Guard(*this, [this](const platform::ViewEvent& event) { UIViewChanged(event); }));
    // The slots are subscribed to only here, so a queue assigned while the panel is enabled is not
    // followed until the next enable.
    if (queue) {
        for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) {
            slotStatus_.push_back(queue->Slot(slot).OnStatusUpdated.Subscribe(
                engine::Guard(*this, [this](QueuedPost::QueuedPostStatus) { RefreshNotificationElements(Type::UPLOADS); })));
        }
    }
    // Counts may have changed while the panel was disabled and had no subscriptions, so all five
    // badges are redrawn.
    for (Type type : {Type::FEED, Type::HOME, Type::STATS, Type::SHOP, Type::UPLOADS}) RefreshNotificationElements(type);
}

void BottomPanelManager::OnDisable() {
    countChanged_ = {};
    uploaded_ = {};
    viewChanged_ = {};
    // OnEnable appends to this vector, so without the clear each further enable would add another
    // set of slot subscriptions.
    slotStatus_.clear();
}

void BottomPanelManager::RefreshNotificationElements(BottomButtonTypes type) {
    std::int32_t count = 0;
    switch (type) {
        case Type::FEED: count = FeedNotificationCount(); break;
        case Type::HOME: count = HomeNotificationCount(); break;
        case Type::STATS: count = StatsNotificationCount(); break;
        case Type::SHOP: count = ShopNotificationCount(); break;
        case Type::UPLOADS: count = UploadNotificationCount(); break;
        // Returns before the index is used: a type of 7, say, would lie outside the five-element
        // arrays.
        default: engine::Log::Error("Invalid Type provided!"); return;
    }
    const auto index = static_cast<std::size_t>(type);
    // A damaged store's negative count shows no badge, like none.
    if (const auto& badge = notificationBadges[index]) badge->SetAlpha(count > 0 ? 1.0f : 0.0f);
    if (const auto& text = notificationTexts[index]) text->SetText(LargeNumberHelper::LargeNumberShortner(count));
}

// Passes no cylinder, so the trigger is set even if the highlight is active. Recording the view in
// advance makes UIViewChanged skip its show: after a press on the shop tab, the show of
// "ShopPanel" finds its name already recorded.
void BottomPanelManager::TabPressed(const char* trigger, const char* view) {
    Trigger(trigger);
    _lastVisibleView = view;
}

void BottomPanelManager::ProfileButtonClicked() {
    TabPressed("Profile", "HomeScreenPanel");
    // Going through the setter raises the count event, which redraws the badge, so no redraw is
    // called here.
    HomeNotificationCount(0);
}
void BottomPanelManager::ShopButtonClicked() {
    TabPressed("Shop", "ShopPanel");
    ShopNotificationCount(0);
}
void BottomPanelManager::FeedButtonClicked() {
    TabPressed("Feed", "FeedPanel");
    FeedNotificationCount(0);
}
void BottomPanelManager::StatsButtonClicked() {
    // UIViewChanged uses the same trigger spelling for this tab, so the two must change together.
    TabPressed("Achivement", "GameStatsPanel");
    StatsNotificationCount(0);
}

void BottomPanelManager::OnPostUploaded(int) { RefreshNotificationElements(Type::UPLOADS); }

void BottomPanelManager::IdleAnimation() { Trigger("Idle"); }

void BottomPanelManager::Trigger(const char* trigger, const engine::Ref<engine::Node>& cylinder) {
    // An active cylinder means the highlight is already showing. With the default empty reference
    // the test is skipped and the trigger is set.
    if (cylinder && cylinder->ActiveInHierarchy()) return;
    if (animator) animator->SetTrigger(trigger);
}

void BottomPanelManager::UIViewChanged(const platform::ViewEvent& event) {
    if (event.kind != platform::ViewEventKind::Show) return;
    // The bar's own show is not a main view and must not replace the recorded name: the shows
    // "FeedPanel", "BottomPanel", "FeedPanel" set "Feed" once.
    if (event.name == "BottomPanel" || event.name == _lastVisibleView) return;
    // Recorded ahead of the branches, so a view that only leads to "Idle" counts as handled too.
    _lastVisibleView = event.name;
    if (Global::Debug()) engine::Log::Debug("Showing View: " + event.name);
    const std::string& name = event.name;
    if (name == "HomeScreenPanel" || name == "StatsPanel") {
        // Both views share one highlight: going from "HomeScreenPanel" to "StatsPanel" sets no
        // second trigger while ProfileCylinder is active.
        Trigger("Profile", ProfileCylinder);
    } else if (name == "LeaderboardPanel" || name == "AchievementsPanel" || name == "GameStatsPanel" ||
               name == "BestShotPanel") {
        Trigger("Achivement", AchivementCylinder);
    } else if (name == "ShopPanel") {
        Trigger("Shop");
    } else if (name == "FeedPanel") {
        Trigger("Feed");
    } else {
        Trigger("Idle");
    }
}

}  // namespace vellora
