/*
 * Answers advert and banner requests locally. A request is recorded and, where it has an answer,
 * submitted to control_ with a function that either throws a ServiceError or returns the step that
 * delivers the answer. Shows of both formats share Show, which gets an outcome from the script or
 * the presenter and passes it to Finished, where it becomes notifications. Banner calls change
 * banners_ and tell the banner view at once, inside the call.
 */
#include "platform/ads/LocalAdMediation.h"

#include <utility>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {

const char* FormatName(LocalAdMediation::Format format) {
    return format == LocalAdMediation::Format::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

const char* OutcomeName(LocalAdMediation::Outcome outcome) {
    switch (outcome) {
    case LocalAdMediation::Outcome::Watched: return "watched";
    case LocalAdMediation::Outcome::Skipped: return "skipped";
    case LocalAdMediation::Outcome::Failed: return "failed";
    }
    return "failed";
}

}  // namespace

std::shared_ptr<AdMediation> AdMediation::MakeDefault() {
    // The empty path leaves log_ null, which turns Record into a no-op and makes Records return an
    // empty list.
    return std::make_shared<LocalAdMediation>(std::filesystem::path());
}

// Configuration is read only here; afterwards readiness changes through SetReady alone.
LocalAdMediation::LocalAdMediation(const std::filesystem::path& deviceFolder)
    : rewardedReady_(Configuration::GetBool("ads.rewarded_video_ready", true)),
      interstitialReady_(Configuration::GetBool("ads.interstitial_ready", true)) {
    if (!deviceFolder.empty()) log_ = std::make_unique<AnalyticsCallLog>(deviceFolder / RecordFileName);
}

void LocalAdMediation::Init(const std::string& appKey) {
    (void)appKey;  // the game's key is configuration and never recorded
    Record("Init");
    // RequestControl::Secret stands in the argument list where the application key would be, so
    // the key itself is not handed on.
    control_.Submit(
        "Init", {RequestControl::Secret},
        [this]() -> std::function<void()> {
            return [this] { Announce("InitSucceeded", InitSucceeded); };
        },
        [this](const RequestFailure& failure) {
            Record("InitFailed", {{"message", failure.message}});
            InitFailed.Invoke(failure.message);
        });
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) { Show(Format::RewardedVideo, placement); }

void LocalAdMediation::ShowInterstitial(const std::string& placement) { Show(Format::Interstitial, placement); }

void LocalAdMediation::Show(Format format, const std::string& placement) {
    const std::string operation = std::string("Show") + FormatName(format);
    Record(operation, {{"placement", placement}});
    // Readiness and the scripted outcome are settled at the call, not when the request is served.
    // With Watched and Skipped scripted, the first ready show gets Watched and the second Skipped,
    // even if their answers are delayed. A show that is not ready leaves the script untouched.
    const bool ready = format == Format::RewardedVideo ? rewardedReady_ : interstitialReady_;
    std::optional<Outcome> scripted;
    if (ready && !scripted_.empty()) {
        scripted = scripted_.front();
        scripted_.pop_front();
    }
    // The order of the checks matters: an unready format fails even with outcomes scripted, and a
    // scripted outcome needs no presenter. The presenter is looked up only when this runs, so one
    // set after the request still counts.
    auto serve = [this, format, placement, ready, scripted]() -> std::function<void()> {
        if (!ready) throw ServiceError(404, "No ad is ready to show");
        if (scripted) return [this, format, outcome = *scripted] { Finished(format, outcome); };
        if (!presenter_) throw ServiceError(503, "There is no view to show the advert in");
        return [this, format, placement, presenter = presenter_] {
            // The flag is shared because Finish is a std::function and may be copied; whichever
            // copy answers first wins and the later answers are ignored.
            auto finished = std::make_shared<bool>(false);
            std::weak_ptr<int> alive = alive_;
            presenter(format, placement, [this, alive, format, finished](Outcome outcome) {
                if (*finished) return;
                *finished = true;
                // Posting keeps the notifications out of the presenter's own call, for instance
                // when AdScreen answers Failed straight from Present. The task may run after this
                // service is gone, so it checks alive before it touches this.
                engine::Dispatcher::Post([this, alive, format, outcome] {
                    if (alive.lock()) Finished(format, outcome);
                });
            });
        };
    };
    control_.Submit(operation, {placement}, serve, [this, format](const RequestFailure& failure) {
        Record(std::string(FormatName(format)) + "ShowFailed", {{"message", failure.message}});
        (format == Format::RewardedVideo ? RewardedVideoShowFailed : InterstitialShowFailed).Invoke(failure.message);
    });
}

// The notifications of a show are raised back to back once its outcome is known, not while the
// advert plays. An interstitial answers the same for Watched and Skipped; only the recorded
// outcome differs.
void LocalAdMediation::Finished(Format format, Outcome outcome) {
    Record(std::string(FormatName(format)) + "Outcome", {{"outcome", OutcomeName(outcome)}});
    if (outcome == Outcome::Failed) {
        const std::string message = "The advert could not be played";
        (format == Format::RewardedVideo ? RewardedVideoShowFailed : InterstitialShowFailed).Invoke(message);
        return;
    }
    if (format == Format::Interstitial) {
        Announce("InterstitialShowed", InterstitialShowed);
        Announce("InterstitialClosed", InterstitialClosed);
        return;
    }
    Announce("RewardedVideoShowed", RewardedVideoShowed);
    Announce("RewardedVideoStarted", RewardedVideoStarted);
    // The reward comes before the close, so a listener acting on RewardedVideoClosed already knows
    // whether the video paid.
    if (outcome == Outcome::Watched) {
        Announce("RewardedVideoEnded", RewardedVideoEnded);
        Announce("RewardedVideoRewarded", RewardedVideoRewarded);
    }
    Announce("RewardedVideoClosed", RewardedVideoClosed);
}

void LocalAdMediation::LoadBanner(const std::string& placementId, BannerPosition position) {
    Record("LoadBanner", {{"placement", placementId}, {"position", static_cast<int>(position)}});
    // The banner counts as shown from the request on, before BannerLoaded arrives. Loading an id
    // again replaces its entry, so a hidden banner becomes visible again and takes the new
    // position.
    banners_[placementId] = Banner{position, true};
    BannerChanged(placementId);
    control_.Submit(
        "LoadBanner", {placementId},
        [this]() -> std::function<void()> { return [this] { Announce("BannerLoaded", BannerLoaded); }; },
        [this](const RequestFailure& failure) {
            Record("BannerLoadFailed", {{"message", failure.message}});
            BannerLoadFailed.Invoke(failure.message);
        });
}

void LocalAdMediation::DestroyBanner(const std::string& placementId) {
    Record("DestroyBanner", {{"placement", placementId}});
    // Erased before the view is told, so that the view receives nullopt, its sign that the banner
    // is gone.
    banners_.erase(placementId);
    BannerChanged(placementId);
}

void LocalAdMediation::DisplayBanner(const std::string& placementId) {
    Record("DisplayBanner", {{"placement", placementId}});
    // An id that was not loaded gets no entry here; the view is then told nullopt for it.
    if (auto banner = banners_.find(placementId); banner != banners_.end()) banner->second.shown = true;
    BannerChanged(placementId);
}

void LocalAdMediation::HideBanner(const std::string& placementId) {
    Record("HideBanner", {{"placement", placementId}});
    if (auto banner = banners_.find(placementId); banner != banners_.end()) banner->second.shown = false;
    BannerChanged(placementId);
}

void LocalAdMediation::SetReady(Format format, bool ready) {
    bool& held = format == Format::RewardedVideo ? rewardedReady_ : interstitialReady_;
    // Setting the value already held raises no notification, so listeners hear of real changes
    // only.
    if (held == ready) return;
    held = ready;
    (format == Format::RewardedVideo ? RewardedVideoAvailabilityChanged : InterstitialAvailabilityChanged).Invoke(ready);
}

std::optional<LocalAdMediation::Banner> LocalAdMediation::BannerOf(const std::string& placementId) const {
    auto banner = banners_.find(placementId);
    if (banner == banners_.end()) return std::nullopt;
    return banner->second;
}

std::vector<AnalyticsCall> LocalAdMediation::Records() const {
    return log_ ? log_->Calls() : std::vector<AnalyticsCall>{};
}

void LocalAdMediation::Record(const std::string& call, nlohmann::ordered_json arguments) {
    if (log_) log_->Record(call, std::move(arguments));
}

void LocalAdMediation::Announce(const char* name, engine::Event<>& event) {
    // Recorded before the listeners run, so a request made by a listener appears in the record
    // after the notification that caused it.
    Record(name);
    event.Invoke();
}

void LocalAdMediation::BannerChanged(const std::string& placementId) {
    if (bannerView_) bannerView_(placementId, BannerOf(placementId));
}

}  // namespace platform
