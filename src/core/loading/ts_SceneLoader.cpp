/*
 * Runs the loading screen frame by frame. LoadLevel finds the scene's entry, fills the screen and
 * starts StartLoad, which fades the screen in and only then begins the engine's load. From there
 * Update moves the progress until Finish applies the skip rule, and LoadNextScene has RevealScene
 * raise the cover and release the new scene. Fades, waits and the background and tip cycles are
 * routines that yield once a frame, so they run side by side on the same member state, and its
 * flags keep steps from happening twice.
 */
#include "core/loading/ts_SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/loading/LoadHelper.h"
#include "core/loading/ts_SceneLoaderManager.h"
#include "core/loading/ts_SceneLoaderUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioSource.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/settings/MusicSettingsManager.h"

namespace vellora {

namespace {

// The clamp lets the fades in TipCycle overshoot: a step past 0 or 1 lands exactly on the bound
// that ends the loop.
void SetTextAlpha(engine::Text& text, float alpha) {
    engine::Color color = text.GetColor();
    color.a = std::clamp(alpha, 0.0f, 1.0f);
    text.SetColor(color);
}

}  // namespace

SceneSkipType ts_SceneLoader::GetSkipType() const {
    if (CurrentLoadLevel.SkipType != SceneSkipType::None) return CurrentLoadLevel.SkipType;
    if (SkipType != SceneSkipType::None) return SkipType;
    return SceneSkipType::AnyKey;
}

// With unscaled time the screen keeps moving even while the game's time scale is 0.
float ts_SceneLoader::DeltaTime() const {
    return useTimeScale ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
}

void ts_SceneLoader::Start() {
    LoadHelper::IsLoading = false;
    for (const auto& hidden : {RootUI, ContinueUI, FlashImage, SkipKeyText}) {
        if (hidden) hidden->SetActive(false);
    }
    // Both groups are looked up once and may stay null; the fades test for that and are then
    // skipped.
    if (RootUI) RootAlpha = RootUI->GetComponent<engine::CanvasGroup>();
    if (BackgroundImage) BackgroundAlpha = BackgroundImage->GetNode().GetComponent<engine::CanvasGroup>();
    if (FadeImageCanvas) {
        // The new scene is revealed from behind the cover the last one raised.
        FadeImageCanvas->SetAlpha(1.0f);
        // At the default FadeOutSpeed of 2 the cover is gone in about half a second.
        StartRoutine(FadeOutCanvas(FadeImageCanvas, 0.0f));
    }
    // Without tips cacheTips stays empty, and SetUpScreen then starts no TipCycle.
    if (Manager && Manager->HasTips()) cacheTips = Manager->TipsList;
    if (FilledImage) {
        FilledImage->SetFilled(true);
        FilledImage->SetFillAmount(0.0f);
    }
    if (RootUI) RootUI->SetAsLastSibling();
}

void ts_SceneLoader::Update() {
    // A hidden spinner is not turned: turning it marks the frame changed, and the screen would be redrawn for
    // ever after the loading screen has gone.
    if (LoadingCircle && LoadingCircle->ActiveInHierarchy()) {
        LoadingCircle->Rect().rotation -= LoadingCircleSpeed * DeltaTime();
    }
    // StartLoad sets the flag only after its fade-in, so the progress stands still until then;
    // UpdateProgress reads `async` without a test of its own.
    if (!isOperationStarted || !async) return;
    UpdateProgress();
    // Tested after UpdateProgress, so a key pressed in the very frame that finishes the load
    // already counts.
    if (canSkipWithKey && engine::Input::AnyKeyDown()) LoadNextScene();
}

// levelLoadingStarted turns further calls away until Finish or EndRequest clears it. A missing
// list and a missing entry both leave `info` null and end the request.
void ts_SceneLoader::LoadLevel(const std::string& level) {
    if (levelLoadingStarted) return;
    levelLoadingStarted = true;
    const ts_SceneLoaderInfo* info = Manager ? Manager->GetSceneInfo(level) : nullptr;
    if (!Manager) engine::Log::Warning("The loading screen has no scene list; " + level + " is not loaded");
    if (!info) {
        EndRequest();
        return;
    }
    // A copy, because the progress and the skip rule read the entry over many later frames.
    CurrentLoadLevel = *info;
    SetUpScreen(CurrentLoadLevel);
    StartRoutine(StartLoad(level));
}

void ts_SceneLoader::EndRequest() {
    // Else no later request would ever be taken, and a screen already shown would cover the scene for good.
    levelLoadingStarted = false;
    LoadHelper::IsLoading = false;
    if (RootUI) RootUI->SetActive(false);
}

// Leaves levelLoadingStarted alone, so a LoadLevel that follows is still taken. An unknown scene
// leaves the screen as it was.
void ts_SceneLoader::CallPreStart(const std::string& level) {
    const ts_SceneLoaderInfo* info = Manager ? Manager->GetSceneInfo(level) : nullptr;
    if (!info) return;
    CurrentLoadLevel = *info;
    SetUpScreen(CurrentLoadLevel);
    if (BringToCenter && RootUI) RootUI->Rect().Stretch();
    StartRoutine(FadeInCanvas(RootAlpha, 0.0f));
}

void ts_SceneLoader::SetUpScreen(const ts_SceneLoaderInfo& info) {
    cacheBackgrounds = info.Backgrounds;
    if (BackgroundImage && useBackgrounds && !cacheBackgrounds.empty()) {
        BackgroundImage->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Two or more pictures take turns; a single one is set once and needs no routine.
        if (cacheBackgrounds.size() >= 2) {
            StartRoutine(BackgroundCycle());
        } else {
            BackgroundImage->SetSprite(cacheBackgrounds.front());
        }
    }
    if (SceneNameText) SceneNameText->SetText(info.DisplayName);
    if (DescriptionText) DescriptionText->SetText(ShowDescription ? info.Description : "");
    // Reset and drawn before the root is activated, so the bar does not appear with an older
    // value.
    lerpValue = 0.0f;
    ShowProgress();
    if (!cacheTips.empty() && TipText) {
        CurrentTip_ = RandomTips ? engine::Random::Current().NextInt(0, static_cast<int>(cacheTips.size())) : 0;
        TipText->SetText(cacheTips[static_cast<std::size_t>(CurrentTip_)]);
        StartRoutine(TipCycle());
    }
    // The alpha drops to 0 before activation; the other way round the screen could show at full
    // opacity before its fade-in.
    if (RootAlpha) RootAlpha->SetAlpha(0.0f);
    if (RootUI) RootUI->SetActive(true);
}

// `level` is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the first co_await.
engine::Routine ts_SceneLoader::StartLoad(std::string level) {
    // The clock starts before the fade-in, so the reported loading time includes it.
    stopwatchStart = engine::Time::RealTime();
    if (BringToCenter && RootUI) RootUI->Rect().Stretch();
    while (RootAlpha && RootAlpha->Alpha() < 1.0f) {
        RootAlpha->SetAlpha(RootAlpha->Alpha() + FadeInSpeed * DeltaTime());
        co_await engine::NextFrame{};
    }
    const engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
    // Both names are noted now for the analytics event that Finish sends.
    currentScene = active ? active->Name() : "";
    nextScene = level;
    async = ts_SceneLoaderUtils::LoadLevelAsync(level);
    // The screen is already visible here, so a load that cannot start must go through EndRequest
    // to hide it again.
    if (!async) {
        EndRequest();
        co_return;
    }
    const bool fake = CurrentLoadLevel.LoadingType == vellora::LoadingType::Fake;
    // Only an InstantComplete load may switch scenes by itself as soon as it is ready; the others
    // are held until RevealScene. A fake load is held under any rule, or the new scene could cut
    // its fixed time short.
    async->allowSceneActivation = GetSkipType() == SceneSkipType::InstantComplete && !fake;
    isOperationStarted = true;
    if (fake) lerpValue = 0.0f;
}

void ts_SceneLoader::UpdateProgress() {
    // A fake load adds its share of the time each frame: with a FakeLoadingTime of 4, a frame of
    // 0.1 s adds 0.025, so the bar is full after about 40 such frames.
    if (CurrentLoadLevel.LoadingType == vellora::LoadingType::Fake) {
        // A fake time of 0 or less has nothing to wait for.
        lerpValue = CurrentLoadLevel.FakeLoadingTime > 0.0f
                        ? std::min(1.0f, lerpValue + engine::Time::DeltaTime() / CurrentLoadLevel.FakeLoadingTime)
                        : 1.0f;
        // Update keeps calling after the end; FinishLoad keeps Finish to one run.
        if (lerpValue >= 1.0f && !FinishLoad) Finish();
    } else {
        // A held load stops at 0.9: what is added lets it reach the end.
        const float extra = GetSkipType() == SceneSkipType::InstantComplete ? 0.0f : 0.1f;
        const float p = async->progress + extra;
        // A long frame would carry the bar past the load.
        const float factor = std::clamp(DeltaTime() * SceneSmoothLoad, 0.0f, 1.0f);
        // Each frame closes part of the gap to `p`: at a SceneSmoothLoad of 3, a frame of 0.02 s
        // gives a factor of 0.06, which moves a bar at 0.5 towards 1 to 0.53. The end is judged by
        // `p`, so the bar may still trail when Finish runs.
        lerpValue += (p - lerpValue) * factor;
        // `p` includes the extra, so a held load gets here when the engine reports about 0.6.
        // isTriggered keeps the event and the hold to once.
        if (!isTriggered && p >= 0.7f) {
            isTriggered = true;
            ShowTransitionScreen.Invoke();
            StartRoutine(Hold());
        }
        // A held load ends at about 0.9 + 0.1; a threshold just below 1 leaves room for rounding.
        const bool loaded = async->isDone || p >= 0.99f;
        // Asked anew each frame, so the load finishes in the first frame in which nothing is left
        // to wait for.
        const bool waitsForGender = FirstLoginWaits && FirstLoginWaits();
        if (loaded && _holdDelay && !waitsForGender && !FinishLoad) Finish();
    }
    ShowProgress();
}

// Runs beside the load and does not slow it; UpdateProgress will not call Finish for an engine
// load before _holdDelay is set.
engine::Routine ts_SceneLoader::Hold() {
    for (float waited = 0.0f; waited < 1.0f; waited += DeltaTime()) co_await engine::NextFrame{};
    _holdDelay = true;
}

void ts_SceneLoader::ShowProgress() {
    const float shown = std::clamp(lerpValue, 0.0f, 1.0f);
    if (FilledImage) FilledImage->SetFillAmount(shown);
    if (!ProgressText) return;
    // Rounded to the nearest whole number: 0.746 shows as 75, and the format "{0}%" becomes "75%".
    const std::string percent = std::to_string(std::lround(shown * 100.0f));
    std::string text = LoadingTextFormat;
    // The search goes on behind the inserted number, so a format may hold the placeholder more
    // than once.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + percent.size())) {
        text.replace(at, 3, percent);
    }
    ProgressText->SetText(text);
}

void ts_SceneLoader::Finish() {
    LoadHelper::IsLoading = false;
    // Rounded to whole milliseconds and sent as seconds: 2.34567 s is reported as 2.346.
    const auto elapsedMs = std::llround((engine::Time::RealTime() - stopwatchStart) * 1000.0);
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(ANALYTICS_EVENTS::LOADING_TIME,
                             AnalyticsParameters{{"initial_screen", currentScene},
                                                 {"final_screen", nextScene},
                                                 {"loading_time", static_cast<double>(elapsedMs) / 1000.0}});
    }
    stopwatchStart = engine::Time::RealTime();
    FinishLoad = true;
    levelLoadingStarted = false;
    if (FlashImage) FlashImage->SetActive(true);
    // Button and AnyKey only open the way and leave LoadNextScene to the player; the instant rules
    // call it here. GetSkipType falls back to AnyKey, so None does not actually arrive.
    switch (GetSkipType()) {
        case SceneSkipType::Button:
            if (ContinueUI) ContinueUI->SetActive(true);
            break;
        case SceneSkipType::Instant:
        case SceneSkipType::InstantComplete:
            LoadNextScene();
            break;
        case SceneSkipType::AnyKey:
        case SceneSkipType::None:
            canSkipWithKey = true;
            if (SkipKeyText) SkipKeyText->SetActive(true);
            break;
    }
    if (FinishSound && MusicSettingsManager::IsSoundActive()) {
        platform::AudioSource::PlayClipAtPoint(FinishSound, FinishSoundVolume);
    }
    // The spinner stays for half a second before it fades.
    StartRoutine(FadeOutCanvas(LoadingCircleCanvas, 0.5f));
    if (FadeLoadingBarOnFinish) StartRoutine(FadeOutCanvas(LoadingBarAlpha, 1.0f));
}

// The continue button, a key press and Finish can all call this. nextSceneAsked_ lets the first
// call through; a second RevealScene would set the cover back to 0 in the middle of its fade.
void ts_SceneLoader::LoadNextScene() {
    if (!async || nextSceneAsked_) return;
    nextSceneAsked_ = true;
    canSkipWithKey = false;
    StartRoutine(RevealScene());
}

// The cover must be opaque before activation: the new scene's Start begins with its own cover at
// 1, so the change happens behind it.
engine::Routine ts_SceneLoader::RevealScene() {
    if (FadeImageCanvas) {
        FadeImageCanvas->SetAlpha(0.0f);
        // The reference is tested again each round because the cover may be gone after a frame's
        // wait.
        while (FadeImageCanvas && FadeImageCanvas->Alpha() < 1.0f) {
            FadeImageCanvas->SetAlpha(FadeImageCanvas->Alpha() + FadeInSpeed * DeltaTime());
            co_await engine::NextFrame{};
        }
    }
    async->allowSceneActivation = true;
}

// Fades from whatever alpha the group has now, without setting it to 0 first. A null group just
// ends the routine after the delay.
engine::Routine ts_SceneLoader::FadeInCanvas(engine::Ref<engine::CanvasGroup> alpha, float delay) {
    for (float waited = 0.0f; waited < delay; waited += DeltaTime()) co_await engine::NextFrame{};
    while (alpha && alpha->Alpha() < 1.0f) {
        alpha->SetAlpha(alpha->Alpha() + FadeInSpeed * DeltaTime());
        co_await engine::NextFrame{};
    }
}

engine::Routine ts_SceneLoader::FadeOutCanvas(engine::Ref<engine::CanvasGroup> alpha, float delay) {
    for (float waited = 0.0f; waited < delay; waited += DeltaTime()) co_await engine::NextFrame{};
    while (alpha && alpha->Alpha() > 0.0f) {
        alpha->SetAlpha(alpha->Alpha() - FadeOutSpeed * DeltaTime());
        co_await engine::NextFrame{};
    }
}

// Fades a picture in, holds it, fades it out and pauses, then moves to the next. It has no end of
// its own and stops only when the image or the list is missing.
engine::Routine ts_SceneLoader::BackgroundCycle() {
    for (;;) {
        if (!BackgroundImage || cacheBackgrounds.empty()) co_return;
        // SetUpScreen may have put in a shorter list since the last round: index 3 in a list of 2
        // becomes 1.
        CurrentBackground %= static_cast<int>(cacheBackgrounds.size());
        BackgroundImage->SetSprite(cacheBackgrounds[static_cast<std::size_t>(CurrentBackground)]);
        while (BackgroundAlpha && BackgroundAlpha->Alpha() < 1.0f) {
            // Fading in is a little slower than fading out: at the default speed of 2 it takes
            // 0.625 s against 0.5 s.
            BackgroundAlpha->SetAlpha(BackgroundAlpha->Alpha() + 0.8f * FadeBackgroundSpeed * DeltaTime());
            co_await engine::NextFrame{};
        }
        for (float waited = 0.0f; waited < TimePerBackground; waited += DeltaTime()) co_await engine::NextFrame{};
        while (BackgroundAlpha && BackgroundAlpha->Alpha() > 0.0f) {
            BackgroundAlpha->SetAlpha(BackgroundAlpha->Alpha() - FadeBackgroundSpeed * DeltaTime());
            co_await engine::NextFrame{};
        }
        CurrentBackground = (CurrentBackground + 1) % static_cast<int>(cacheBackgrounds.size());
        for (float waited = 0.0f; waited < TimeBetweenBackground; waited += DeltaTime()) {
            co_await engine::NextFrame{};
        }
    }
}

// Each pass does one half of the change, chosen by isTipFadeOut: fade out, swap the text and stay
// blank for 0.75 s, or fade in and hold for TimePerTip. The text is swapped only at alpha 0, so
// the change is not seen.
engine::Routine ts_SceneLoader::TipCycle() {
    for (;;) {
        if (!TipText) co_return;
        if (!isTipFadeOut) {
            while (TipText && TipText->GetColor().a > 0.0f) {
                SetTextAlpha(*TipText, TipText->GetColor().a - FadeTipsSpeed * DeltaTime());
                co_await engine::NextFrame{};
            }
            isTipFadeOut = true;
            NextTip();
            for (float waited = 0.0f; waited < 0.75f; waited += DeltaTime()) co_await engine::NextFrame{};
        } else {
            while (TipText && TipText->GetColor().a < 1.0f) {
                SetTextAlpha(*TipText, TipText->GetColor().a + FadeTipsSpeed * DeltaTime());
                co_await engine::NextFrame{};
            }
            isTipFadeOut = false;
            for (float waited = 0.0f; waited < TimePerTip; waited += DeltaTime()) co_await engine::NextFrame{};
        }
    }
}

void ts_SceneLoader::NextTip() {
    const int count = static_cast<int>(cacheTips.size());
    // An empty list must return here, since the modulo below would divide by 0.
    if (count == 0 || !TipText) return;
    if (RandomTips) {
        // With one tip there is no other to draw: it stays.
        if (count > 1) {
            // Draws again until the tip differs from the current one, which ends only because
            // there are at least two.
            int next = CurrentTip_;
            while (next == CurrentTip_) next = engine::Random::Current().NextInt(0, count);
            CurrentTip_ = next;
        }
    } else {
        // In order and round again: with three tips, 2 is followed by 0.
        CurrentTip_ = (CurrentTip_ + 1) % count;
    }
    TipText->SetText(cacheTips[static_cast<std::size_t>(CurrentTip_)]);
}

}  // namespace vellora
