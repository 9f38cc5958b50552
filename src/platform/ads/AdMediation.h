#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/ServiceSlot.h"

namespace platform {

// Where a banner sits on the screen.
enum class BannerPosition : std::int32_t { Bottom = 0, Top = 1 };

// The ad-mediation service: initialised with the game's application key, it shows rewarded videos and
// interstitials when it has one ready, and loads, shows, hides and destroys banners (standard size) by
// placement id. Outcomes arrive through the notifications below, later on the main thread, never inside the
// call. It also holds the player's GDPR consent flag, which it passes on to its ad networks (unset until the
// game sets it in this run). Main thread only.
class AdMediation : public engine::ServiceSlot<AdMediation> {
public:
    virtual ~AdMediation() = default;

    void SetGDPRConsent(bool consent) { gdprConsent_ = consent; }
    std::optional<bool> GDPRConsent() const { return gdprConsent_; }

    virtual void Init(const std::string& appKey) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void LoadBanner(const std::string& placementId, BannerPosition position) = 0;
    virtual void DestroyBanner(const std::string& placementId) = 0;
    virtual void DisplayBanner(const std::string& placementId) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;

    // --- Notifications; the ones with text carry the service's message.
    engine::Event<> InitSucceeded;
    engine::Event<const std::string&> InitFailed;
    engine::Event<bool> RewardedVideoAvailabilityChanged;
    engine::Event<> RewardedVideoShowed, RewardedVideoRewarded, RewardedVideoClosed, RewardedVideoStarted,
        RewardedVideoEnded, RewardedVideoClicked;
    engine::Event<const std::string&> RewardedVideoShowFailed;
    engine::Event<bool> InterstitialAvailabilityChanged;
    engine::Event<> InterstitialClicked, InterstitialShowed, InterstitialClosed;
    engine::Event<const std::string&> InterstitialShowFailed;
    engine::Event<> BannerLoaded, BannerClicked;
    engine::Event<const std::string&> BannerLoadFailed;

    // A LocalAdMediation that keeps no record on disk.
    static std::shared_ptr<AdMediation> MakeDefault();

private:
    std::optional<bool> gdprConsent_;
};

}  // namespace platform
