#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/loading/ts_SceneLoaderInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AsyncOperation;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class ts_SceneLoaderManager;

// The loading screen of a scene: fades in over it, shows the next scene's name, description, backgrounds and
// rotating tips, loads that scene in the background while the bar, fill and percentage follow the load
// smoothly, holds at least a second after passing 70 % (and, on a first login, until the player's gender is
// known), reports the loading time, then goes on by the scene's skip rule, fading the screen out before the
// new scene shows. (The music of the welcome and loading screens is the welcome scene's.) Each scene that can start a load has one; in the new scene it reveals the screen
// from behind its cover.
class ts_SceneLoader : public engine::Component {
public:
    // Raised once per load, when the progress passes 0.7.
    engine::Event<> ShowTransitionScreen;
    bool BringToCenter = true;
    SceneSkipType SkipType = SceneSkipType::Button;
    float SceneSmoothLoad = 3.0f;
    float FadeInSpeed = 2.0f;
    float FadeOutSpeed = 2.0f;
    bool useTimeScale = false;
    bool useBackgrounds = true;
    bool ShowDescription = true;
    float TimePerBackground = 5.0f;
    float FadeBackgroundSpeed = 2.0f;
    float TimeBetweenBackground = 0.5f;
    bool RandomTips = false;
    float TimePerTip = 5.0f;
    float FadeTipsSpeed = 2.0f;
    bool FadeLoadingBarOnFinish = false;
    float LoadingCircleSpeed = 300.0f;
    std::string LoadingTextFormat = "{0}%";
    float FinishSoundVolume = 0.5f;
    // Played once when loading finishes, while effects sound is on.
    std::shared_ptr<const platform::AudioClip> FinishSound;

    engine::Ref<engine::Text> SceneNameText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> TipText;
    // With a canvas group on its node: the background's opacity.
    engine::Ref<engine::Image> BackgroundImage;
    // The bar (or ring) the progress fills.
    engine::Ref<engine::Image> FilledImage;
    // The bar's opacity, faded out at the end with FadeLoadingBarOnFinish.
    engine::Ref<engine::CanvasGroup> LoadingBarAlpha;
    engine::Ref<engine::Node> ContinueUI;
    // With a canvas group: the whole screen's opacity.
    engine::Ref<engine::Node> RootUI;
    engine::Ref<engine::Node> FlashImage;
    engine::Ref<engine::Node> SkipKeyText;
    engine::Ref<engine::Node> LoadingCircle;
    engine::Ref<engine::CanvasGroup> LoadingCircleCanvas;
    // The full-screen cover of the fades between scenes.
    engine::Ref<engine::CanvasGroup> FadeImageCanvas;
    std::shared_ptr<const ts_SceneLoaderManager> Manager;
    // True while a first login waits for the player's gender (the profile's first-login flag is set and the
    // start-up gate has not learnt the gender yet); those stand above this room, so the scene wires the test.
    // Unset: no load waits.
    std::function<bool()> FirstLoginWaits;

    // Starts loading `level` behind the full screen. Ignored while a load of this loader runs; a scene without
    // an entry (or without a scene of that name) loads nothing and ends the request (logged).
    void LoadLevel(const std::string& level);
    // Shows the screen for `level` without loading it (while the game scene waits for its content).
    void CallPreStart(const std::string& level);
    // Fades the screen out, then lets the loaded scene show. The continue button's action.
    void LoadNextScene();

    // The skip rule of the load: the entry's, else the loader's, else AnyKey.
    SceneSkipType GetSkipType() const;
    // The frame time the screen animates with: scaled with useTimeScale, else real.
    float DeltaTime() const;

    // --- What the screen has come to (tests and the driver read it).
    bool IsOperationStarted() const { return isOperationStarted; }
    bool LevelLoadingStarted() const { return levelLoadingStarted; }
    bool IsFinished() const { return FinishLoad; }
    bool HoldIsOver() const { return _holdDelay; }
    float Progress() const { return lerpValue; }
    int CurrentTip() const { return CurrentTip_; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetUpScreen(const ts_SceneLoaderInfo& info);
    void UpdateProgress();
    void Finish();
    void ShowProgress();
    void NextTip();
    void EndRequest();
    engine::Routine StartLoad(std::string level);
    engine::Routine Hold();
    engine::Routine FadeInCanvas(engine::Ref<engine::CanvasGroup> alpha, float delay);
    engine::Routine FadeOutCanvas(engine::Ref<engine::CanvasGroup> alpha, float delay);
    engine::Routine RevealScene();
    engine::Routine BackgroundCycle();
    engine::Routine TipCycle();

    std::shared_ptr<engine::AsyncOperation> async;
    bool isOperationStarted = false;
    bool FinishLoad = false;
    engine::Ref<engine::CanvasGroup> RootAlpha;
    engine::Ref<engine::CanvasGroup> BackgroundAlpha;
    bool isTipFadeOut = false;
    int CurrentTip_ = 0;
    std::vector<std::string> cacheTips;
    int CurrentBackground = 0;
    std::vector<std::string> cacheBackgrounds;
    float lerpValue = 0.0f;
    bool canSkipWithKey = false;
    ts_SceneLoaderInfo CurrentLoadLevel;
    bool levelLoadingStarted = false;
    std::string currentScene;
    std::string nextScene;
    double stopwatchStart = 0.0;
    bool _holdDelay = false;
    bool isTriggered = false;
    bool nextSceneAsked_ = false;
};

}  // namespace vellora
