#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// The ad-mediation service on this machine, with no network. Initialising answers a frame later. Whether a
// rewarded video or an interstitial is ready is a setting per format (configuration "ads.rewarded_video_ready",
// "ads.interstitial_ready", both on by default; SetReady in tests). A show that is not ready fails. A ready
// one takes the first scripted outcome, else is handed to the presenter, the full-screen view the scene layer
// draws ("Advertisement", a countdown, "Skip", "Close"), whose first outcome counts; with neither the show
// fails. A rewarded video watched to the end answers showed, started, ended, rewarded, then closed; skipped,
// showed, started and closed, never rewarded. An interstitial answers showed and closed. Banners are kept by
// placement id with their place and visibility, which the banner view (the strip the scene layer draws) is
// told of at each change.
//
// Every request and every answer is recorded in `deviceFolder`/ads.jsonl; the application key never is.
class LocalAdMediation final : public AdMediation {
public:
    static constexpr const char* RecordFileName = "ads.jsonl";

    enum class Format { RewardedVideo, Interstitial };
    enum class Outcome { Watched, Skipped, Failed };
    using Finish = std::function<void(Outcome)>;
    using Presenter = std::function<void(Format format, const std::string& placement, Finish finish)>;
    struct Banner {
        BannerPosition position = BannerPosition::Bottom;
        bool shown = false;
    };
    using BannerView = std::function<void(const std::string& placementId, const std::optional<Banner>& banner)>;

    // An empty folder keeps no record on disk.
    explicit LocalAdMediation(const std::filesystem::path& deviceFolder);

    void Init(const std::string& appKey) override;
    bool IsRewardedVideoReady() const override { return rewardedReady_; }
    void ShowRewardedVideo(const std::string& placement) override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial(const std::string& placement) override;
    void LoadBanner(const std::string& placementId, BannerPosition position) override;
    void DestroyBanner(const std::string& placementId) override;
    void DisplayBanner(const std::string& placementId) override;
    void HideBanner(const std::string& placementId) override;

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void SetBannerView(BannerView view) { bannerView_ = std::move(view); }

    // --- Test control.
    // Readiness of a format; a change is announced through its availability notification.
    void SetReady(Format format, bool ready);
    // Outcomes for the next shows, in order: each ready show takes one.
    void ScriptOutcome(Outcome outcome) { scripted_.push_back(outcome); }
    std::optional<Banner> BannerOf(const std::string& placementId) const;
    // The requests as operations ("Init", "ShowRewardedVideo", "LoadBanner", …): delayed, held or failed here.
    RequestControl& Control() { return control_; }
    std::vector<AnalyticsCall> Records() const;

private:
    void Show(Format format, const std::string& placement);
    void Finished(Format format, Outcome outcome);
    void Record(const std::string& call, nlohmann::ordered_json arguments = nlohmann::ordered_json::object());
    void Announce(const char* name, engine::Event<>& event);
    void BannerChanged(const std::string& placementId);

    bool rewardedReady_;
    bool interstitialReady_;
    Presenter presenter_;
    BannerView bannerView_;
    std::deque<Outcome> scripted_;
    std::map<std::string, Banner> banners_;
    std::unique_ptr<AnalyticsCallLog> log_;
    RequestControl control_;
    // Outlives nothing: presenter answers that arrive after this service is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
