#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/events/QEvent.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/audio/AudioClip.h"
#include "platform/contentpacks/ContentPacks.h"
#include "shell/tutorial/InputManager.h"
#include "shell/tutorial/Tutorial.h"
#include "shell/tutorial/TutorialTask.h"

namespace vellora {

class TutorialUi;

// Plays guided tutorials task by task over the normal screens, one tutorial at a time. Features begin their
// tutorials here after checking their own completion flag; while IsTutorialPlaying() they retry once a moment
// later. A device-wide switch ("isTutorialPaused") turns every guided tutorial off for good; skipping sets it.
//
// While a task shows, the full-screen `inputBlocker` keeps taps off the game; a tap inside
// `tutorialInputReciever` accomplishes the task (for a hotspot task, a tap on `hotspot`, which also presses the
// control bound to it). An unrestricted task takes the blocker away, fences the screen with the pool of input
// blockers instead and waits for its event-bus event before a tap may accomplish it.
//
// The first controller to wake is the scene's; a further one removes itself.
class TutorialController : public engine::Component {
public:
    using TaskChangedEventHandler = engine::Event<TutorialController&, const TutorialTask&>;

    // The scene's controller; null while there is none.
    static TutorialController* Instance() { return instance.Get(); }
    // The device switch: true once guided tutorials are off on this device.
    static bool IsTutorialPaused();
    static void SetTutorialPaused(bool paused);

    engine::Ref<TutorialUi> tutorialUi;
    engine::Ref<engine::Node> inputBlocker;
    engine::Ref<engine::Node> tutorialInputReciever;
    engine::Ref<engine::Node> hotspot;

    // Raised when a task is switched to, before it shows.
    TaskChangedEventHandler TaskChanged;

    // A task is on screen and waiting for the player.
    bool IsTutorialPlaying() const { return isTutorialPlaying; }
    // The tutorial begun last, and the position in it (-1 before any).
    const Tutorial* CurrentTutorial() const { return currentTutorial.get(); }
    int CurrentTaskIndex() const { return currentTaskIndex; }

    // Starts `tutorial` over whatever plays (nothing while guided tutorials are off). Nothing shows in this
    // frame: in the next, the tutorial resumes at its stored position (task 0 when none; nothing, logged,
    // when it is already finished).
    void BeginTutorial(std::shared_ptr<const Tutorial> tutorial);
    // Begins `tutorial` on the scene's controller; while another is still on screen, `retryDelay` seconds later
    // instead (only while `owner` lives), so the one on screen gets a moment to finish. Nothing without a
    // tutorial or a controller.
    static void BeginWhenFree(const engine::Object& owner, std::shared_ptr<const Tutorial> tutorial, float retryDelay);
    // Ends the task on screen and shows the next one, or completes the tutorial after the last.
    void TaskAccomplished();
    // Turns guided tutorials off on this device, takes the tutorial off the screen and announces
    // ON_SKIP_TUTORIAL on the event bus. Bound to the overlay's skip button.
    void SkipTutorial();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CallAfterSomeDelay(float seconds, std::function<void()> action);
    void ResumeAtStoredPosition();
    void ShowTask(int index);
    void SetUpTask(const TutorialTask& task);
    void ShowTaskUi(const TutorialTask& task);
    // Plays the task's voice from the asset cache, or loads it from the content packs first.
    void HandelSound(const TutorialTask& task);
    void LoadAndPlayAudio(const std::string& key, const std::shared_ptr<const platform::AudioClip>& clip);
    void OnInput(InputManager::InputType type, float x, float y);
    void OnUnrestrictedTaskComplete();
    void CompleteTutorial();
    void HideOverlay();
    void Release();
    void StopVoice();
    void RunLater(float seconds, std::function<void()> action);

    static inline engine::Ref<TutorialController> instance;

    std::shared_ptr<const Tutorial> currentTutorial;
    int currentTaskIndex = -1;
    const TutorialTask* currentTask = nullptr;
    // An unrestricted task waits for its event (not the device switch).
    bool isTutorialPaused = false;
    bool isTaskCompleted = false;
    bool enableInput = false;
    bool isTutorialPlaying = false;
    bool isCurrentTutorialComplete = true;
    // The voice of the task on screen: its cache key, and its load while it runs.
    std::string assetKey;
    std::shared_ptr<platform::ContentPacks::ClipRequest> AsyOp;

    // The delayed start or task display waiting to run; one at a time.
    engine::RoutineHandle pending_ = 0;
    // The listener of the unrestricted task waiting for its event, and that event.
    QAction unrestrictedListener_;
    EVENTS listenedEvent_ = EVENTS::NONE;
    engine::Subscription input_;
};

}  // namespace vellora
