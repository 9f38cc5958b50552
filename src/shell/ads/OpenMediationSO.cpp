/*
 * Puts the game's ad calls and ad events in front of the platform's AdMediation service. Load
 * reads the settings from a data file; Loaded then subscribes to the service, starts it and, if
 * the settings ask for it, lets GameTune decide how often interstitials show. Service events are
 * passed on through this object's own events, with per-show actions for rewarded videos. After an
 * upload, OnUploaded decides whether an interstitial is due, using a window whose size comes from
 * the GameTune answer.
 */
#include "shell/ads/OpenMediationSO.h"

#include <algorithm>
#include <charconv>

#include "core/data/DataFile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/config/Configuration.h"
#include "platform/settings/Settings.h"
#include "shell/tuning/DisplayInterstitialGameTune.h"

namespace vellora {

namespace {

// The player's choice is stored under this key; a new name would lose the choices already saved.
constexpr const char* ConsentKey = "RewardedAdsConsent";
constexpr EnumName<platform::BannerPosition> BannerPositionNames[] = {{platform::BannerPosition::Bottom, "Bottom"},
                                                                      {platform::BannerPosition::Top, "Top"}};

// The service is looked up on each call and not kept.
platform::AdMediation& Service() { return platform::AdMediation::Current(); }

}  // namespace

OpenMediationSO::OpenMediationSO()
    : appKey(platform::Configuration::GetString(AppKeySetting, DefaultAppKey)),
      bannerPlacementId(platform::Configuration::GetString(BannerPlacementSetting, DefaultBannerPlacementId)) {}

std::shared_ptr<OpenMediationSO> OpenMediationSO::Load(const std::filesystem::path& file) {
    auto asset = std::make_shared<OpenMediationSO>();
    DataFile::Load(file, [&asset](DataReader& root) {
        // The key is spelled as the data file must spell it.
        asset->bannerPostion = root.EnumByName("bannerPostion", BannerPositionNames);
        asset->loadAndShowBannerAtStart = root.Bool("loadAndShowBannerAtStart");
        asset->useGameTuneInterstitial = root.Bool("useGameTuneInterstitial");
        asset->enableAdsAfterUpload = root.Bool("enableAdsAfterUpload");
        return true;
    });
    return asset;
}

void OpenMediationSO::Loaded() {
    // Subscribing comes before Init, so an event raised during the start is not missed.
    Subscribe();
    Init();
    if (!useGameTuneInterstitial) return;
    _usingGameTuneInterstitial = true;
    DisplayInterstitialGameTune& question = DisplayInterstitialGameTune::Instance();
    // The question object is shared, so old listeners are removed before this one is added;
    // otherwise a repeated call would handle each answer twice.
    question.m_GameTuneAnswer.RemoveAllListeners();
    // The question can outlast this object, so the listener checks a Ref before using it.
    engine::Ref<OpenMediationSO> self(this);
    question.m_GameTuneAnswer.AddListener([self](const std::string& answer) {
        if (self) self->SetInterstitialShowingTimes(answer);
    });
    question.AskQuestion();
}

void OpenMediationSO::Subscribe() {
    platform::AdMediation& service = Service();
    // Dropping the old subscriptions first keeps a second call from passing each event on twice.
    subscriptions_.clear();
    auto forward = [this](engine::Event<>& from, engine::Event<>& to) {
        // The target event is captured by reference, so `to` must be a member of this object and
        // not a local.
        subscriptions_.push_back(from.Subscribe([&to] { to.Invoke(); }));
    };
    subscriptions_.push_back(service.InitSucceeded.Subscribe([this] {
        IsAdsReady = true;
        if (_usingGameTuneInterstitial) DisplayInterstitialGameTune::Instance().AskQuestion();
        if (loadAndShowBannerAtStart) LoadBanner(bannerPostion);
    }));
    subscriptions_.push_back(service.InitFailed.Subscribe([this](const std::string& message) {
        engine::Log::Error("The ad service could not start: " + message);
        IsAdsReady = false;
    }));
    subscriptions_.push_back(service.RewardedVideoAvailabilityChanged.Subscribe([this](bool available) {
        (available ? onRewardedVideoAvailable : onRewardedVideoUnavailable).Invoke();
    }));
    forward(service.RewardedVideoShowed, onRewardedVideoAdShowed);
    subscriptions_.push_back(service.RewardedVideoRewarded.Subscribe([this] {
        // The action is taken out before it runs, so it runs at most once for a show.
        if (Action rewarded = std::exchange(showRewarded_, nullptr)) rewarded();
        onRewardedVideoRewarded.Invoke();
    }));
    subscriptions_.push_back(service.RewardedVideoClosed.Subscribe([this] {
        // The close action is saved before EndShow clears both. EndShow comes before the call so
        // that a close action which starts another video does not have its new actions wiped, and
        // an unused reward action cannot carry over to a later show.
        Action closed = std::exchange(showClosed_, nullptr);
        EndShow();
        if (closed) closed();
        onRewardedVideoClosed.Invoke();
    }));
    forward(service.RewardedVideoStarted, onRewardedVideoStarted);
    forward(service.RewardedVideoEnded, onRewardedVideoEnded);
    forward(service.RewardedVideoClicked, onRewardedVideoAdClicked);
    subscriptions_.push_back(service.RewardedVideoShowFailed.Subscribe([this](const std::string& message) {
        engine::Log::Error("RewardedVideoAdShowFailedEvent, Error: " + message);
        // On a failed show neither action runs; callers learn of it from onRewardedVideoFailed.
        EndShow();
        onRewardedVideoFailed.Invoke();
    }));
    subscriptions_.push_back(service.InterstitialAvailabilityChanged.Subscribe([this](bool available) {
        (available ? onInterstitialAvailable : onInterstitialUnavailable).Invoke();
    }));
    forward(service.InterstitialClicked, onInterstitialClicked);
    forward(service.InterstitialShowed, onInterstitialShowed);
    forward(service.InterstitialClosed, onInterstitialClosed);
    subscriptions_.push_back(service.InterstitialShowFailed.Subscribe([this](const std::string& message) {
        engine::Log::Warning("InterstitialAdShowFailedEvent, Error: " + message);
        onInterstitialFailed.Invoke();
    }));
    forward(service.BannerLoaded, onBannerLoad);
    forward(service.BannerClicked, onBannerClicked);
    subscriptions_.push_back(service.BannerLoadFailed.Subscribe([this](const std::string& message) {
        engine::Log::Error("BannerLoadFailedEvent, Error: " + message);
        onBannerLoadFailed.Invoke();
    }));
}

void OpenMediationSO::Init() { Service().Init(appKey); }

bool OpenMediationSO::ShowRewardedVideoAd() {
    if (!IsRewardedVideoReady()) return false;
    Service().ShowRewardedVideo(RewardedPlacement);
    return true;
}

bool OpenMediationSO::ShowRewardedVideoAd(Action onRewarded, Action onClosed) {
    if (!IsRewardedVideoReady()) return false;
    // The actions are stored before the show starts, as the service may raise its events during
    // the call. When no video is ready, the method returns false and neither action will run.
    showRewarded_ = std::move(onRewarded);
    showClosed_ = std::move(onClosed);
    Service().ShowRewardedVideo(RewardedPlacement);
    return true;
}

void OpenMediationSO::EndShow() {
    showRewarded_ = nullptr;
    showClosed_ = nullptr;
}

bool OpenMediationSO::ShowInterstitial() {
    if (!IsInterstitialReady()) return false;
    Service().ShowInterstitial(InterstitialPlacement);
    if (_usingGameTuneInterstitial) {
        DisplayInterstitialGameTune& question = DisplayInterstitialGameTune::Instance();
        // The shown ad is credited to the current answer before the next question is asked.
        question.Reward();
        question.AskQuestion();
    }
    return true;
}

bool OpenMediationSO::IsRewardedVideoReady() const { return Service().IsRewardedVideoReady(); }

bool OpenMediationSO::IsInterstitialReady() const { return Service().IsInterstitialReady(); }

void OpenMediationSO::LoadBanner() { LoadBanner(bannerPostion); }

void OpenMediationSO::LoadBanner(BannerPos pos) {
    // The old banner is destroyed first, so a new position replaces it. The flag below is set by
    // the request itself, not by the BannerLoaded event.
    if (IsBannerLoaded) DestroyBanner();
    Service().LoadBanner(bannerPlacementId, pos);
    IsBannerLoaded = true;
}

void OpenMediationSO::DestroyBanner() {
    IsBannerLoaded = false;
    Service().DestroyBanner(bannerPlacementId);
}

void OpenMediationSO::ShowBanner() {
    if (IsBannerLoaded) Service().DisplayBanner(bannerPlacementId);
}

void OpenMediationSO::HideBanner() {
    if (IsBannerLoaded) Service().HideBanner(bannerPlacementId);
}

void OpenMediationSO::DrawInterstitialUpload() {
    _nextInterstitialShowTime = engine::Random::Current().NextInt(0, _showInterstitialAfter);
}

// With GameTune, uploads are counted in windows and one upload in each window is drawn for the ad.
// With a window of 4 and a draw of 2, the uploads at counts 0 and 1 show nothing, the one at 2
// tries the ad, the one at 3 shows nothing, and the next resets the count to 0 and draws again.
bool OpenMediationSO::OnUploaded() {
    if (!enableAdsAfterUpload) return false;
    if (!_usingGameTuneInterstitial) return ShowInterstitial();
    if (_uploadTimes >= _showInterstitialAfter) {
        _uploadTimes = 0;
        DrawInterstitialUpload();
    } else if (_uploadTimes == 0) {
        DrawInterstitialUpload();
    }
    if (_nextInterstitialShowTime != _uploadTimes) {
        ++_uploadTimes;
        return false;
    }
    const bool shown = ShowInterstitial();
    // The count is never -1, so no further upload in this window matches. The turn is used up even
    // if no ad was ready.
    _nextInterstitialShowTime = -1;
    ++_uploadTimes;
    return shown;
}

// Turns the answer into a window size by dividing by 25: "100" gives 4, "50" gives 2, and "10"
// gives 0, which is raised to 1. The whole text must be a number, so "50%" and an empty answer
// both take the default.
void OpenMediationSO::SetInterstitialShowingTimes(const std::string& probability) {
    int value = 0;
    const char* end = probability.data() + probability.size();
    const auto parsed = std::from_chars(probability.data(), end, value);
    if (parsed.ec != std::errc() || parsed.ptr != end) {
        engine::Log::Error("Failed parsing to int, setting _showInterstitialAfter to default: 2");
        _showInterstitialAfter = DefaultWindowAfterBadAnswer;
        return;
    }
    // A window of no uploads, or fewer, is one upload long: every upload may show one.
    _showInterstitialAfter = std::max(1, value / 25);
}

// With nothing stored the default of 1 counts as consent, so a player has consented until a
// refusal is saved.
bool OpenMediationSO::RewardedAdsConsent() { return platform::Settings::Current().GetInt(ConsentKey, 1) == 1; }

void OpenMediationSO::RewardedAdsConsent(bool value) { platform::Settings::Current().SetInt(ConsentKey, value ? 1 : 0); }

}  // namespace vellora
