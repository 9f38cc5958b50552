#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/singletons/SingletonDataAsset.h"
#include "engine/Event.h"
#include "platform/ads/AdMediation.h"

namespace vellora {

// The game's one door to the ad-mediation service: initialises it with the game's key, shows rewarded videos
// and interstitials when one is ready, loads, shows and hides the banner, and turns the service's
// notifications into callbacks the screens subscribe to. It also paces the interstitials after uploads: one
// after every upload, or, paced by the tuning answer, one at a random upload of each window of uploads.
//
// The composition root loads it (Load), registers it as a data asset and calls Loaded, which subscribes it to
// the service for as long as it lives. Main thread only.
class OpenMediationSO : public SingletonDataAsset<OpenMediationSO> {
public:
    using BannerPos = platform::BannerPosition;
    using Action = std::function<void()>;

    static constexpr const char* DataFile = "ads/OpenMediationSO.json";
    static constexpr const char* AppKeySetting = "ads.app_key";
    static constexpr const char* DefaultAppKey = "Rt4QwZe8Nb2XcMs7Gh5JkPa3Yu6Fd9Lo";
    static constexpr const char* BannerPlacementSetting = "ads.banner_placement_id";
    static constexpr const char* DefaultBannerPlacementId = "9044";
    static constexpr const char* RewardedPlacement = "Popup Panel";
    static constexpr const char* InterstitialPlacement = "Home";
    static constexpr int DefaultWindowAfterBadAnswer = 2;

    // From the configuration (never logged).
    std::string appKey;
    BannerPos bannerPostion = BannerPos::Bottom;
    std::string bannerPlacementId;
    bool loadAndShowBannerAtStart = false;
    bool useGameTuneInterstitial = false;
    bool enableAdsAfterUpload = false;

    engine::Event<> onRewardedVideoAvailable, onRewardedVideoUnavailable, onRewardedVideoAdShowed,
        onRewardedVideoRewarded, onRewardedVideoClosed, onRewardedVideoStarted, onRewardedVideoEnded,
        onRewardedVideoFailed, onRewardedVideoAdClicked, onInterstitialAvailable, onInterstitialUnavailable,
        onInterstitialShowed, onInterstitialClosed, onInterstitialFailed, onInterstitialClicked, onBannerLoad,
        onBannerLoadFailed, onBannerClicked;

    bool IsAdsReady = false;
    bool IsBannerLoaded = false;
    int _uploadTimes = 0;
    int _nextInterstitialShowTime = -1;
    int _showInterstitialAfter = 1;
    bool _usingGameTuneInterstitial = false;

    OpenMediationSO();

    // The asset's settings from `file` (bannerPostion "Bottom" or "Top", and the three switches); the key and
    // placement id from the configuration. Throws DataError naming the file and the entry at fault.
    static std::shared_ptr<OpenMediationSO> Load(const std::filesystem::path& file);
    // The asset is in use: subscribes to the service, initialises it and, with tuning, asks the interstitial
    // question.
    void Loaded();

    void Init();
    bool ShowRewardedVideoAd();
    // The same, with callbacks of this show alone: `onRewarded` when the video paid off (always before
    // `onClosed`), `onClosed` when it closed; both are dropped after it closed or failed. False, and neither
    // runs, when no video is ready.
    bool ShowRewardedVideoAd(Action onRewarded, Action onClosed);
    bool ShowInterstitial();
    bool IsRewardedVideoReady() const;
    bool IsInterstitialReady() const;
    void LoadBanner();
    void LoadBanner(BannerPos pos);
    void DestroyBanner();
    void ShowBanner();
    void HideBanner();
    // The upload interstitial; true when one was shown.
    bool OnUploaded();
    // The tuning answer: the window is the answer / 25 uploads, at least 1; an answer that is no integer
    // gives windows of DefaultWindowAfterBadAnswer.
    void SetInterstitialShowingTimes(const std::string& probability);

    // The player's consent to be offered rewarded ads (stored "RewardedAdsConsent", 1 by default).
    static bool RewardedAdsConsent();
    static void RewardedAdsConsent(bool value);

private:
    void Subscribe();
    void DrawInterstitialUpload();
    void EndShow();

    Action showRewarded_;
    Action showClosed_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vellora
