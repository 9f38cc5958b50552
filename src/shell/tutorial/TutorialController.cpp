/*
 * Runs a tutorial as a chain of delayed steps. BeginTutorial schedules the start, and ShowTask
 * announces a task and, after its start delay, sets it up, draws it, plays its voice and opens
 * input. A tap that OnInput accepts leads to TaskAccomplished, which shows the next task or
 * completes the tutorial. Release undoes what a task leaves behind: the waiting step, the event
 * listener and the blockers. The position is stored on completion alone, so a tutorial left
 * halfway resumes from where it was stored before.
 */
#include "shell/tutorial/TutorialController.h"

#include <utility>

#include "core/content/AssetManager.h"
#include "core/events/EventManager.h"
#include "core/singletons/WaitAndExecute.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "shell/sound/SoundManager.h"
#include "shell/tutorial/InputBlockerManager.h"
#include "shell/tutorial/TutorialUi.h"

namespace vellora {

namespace {
constexpr const char* PausedKey = "isTutorialPaused";

bool Inside(const engine::Ref<engine::Node>& area, engine::Vector2 point) {
    return area && area->WorldRect().Contains(point);
}
}  // namespace

bool TutorialController::IsTutorialPaused() { return platform::Settings::Current().GetInt(PausedKey, 0) != 0; }

void TutorialController::SetTutorialPaused(bool paused) {
    platform::Settings::Current().SetInt(PausedKey, paused ? 1 : 0);
}

void TutorialController::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Engine::Current().Destroy(static_cast<engine::Component&>(*this));
    }
}

void TutorialController::OnEnable() {
    if (instance.Get() != this) return;  // a second controller, on its way out
    input_ = InputManager::OnInputEvent.Subscribe(
        [this](InputManager::InputType type, float x, float y) { OnInput(type, x, y); });
}

void TutorialController::OnDisable() { input_.Reset(); }

engine::Routine TutorialController::CallAfterSomeDelay(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

// The step still waiting is stopped before the new one starts, so an older task's display cannot
// run over a newer one.
void TutorialController::RunLater(float seconds, std::function<void()> action) {
    StopRoutine(pending_);
    pending_ = StartRoutine(CallAfterSomeDelay(seconds, std::move(action)));
}

void TutorialController::BeginWhenFree(const engine::Object& owner, std::shared_ptr<const Tutorial> tutorial,
                                       float retryDelay) {
    TutorialController* controller = Instance();
    if (!tutorial || !controller) return;
    if (controller->IsTutorialPlaying()) {
        // The retry looks the controller up afresh, as the scene's may have gone by then. It does
        // not ask again whether a tutorial plays: it waits once, then takes over whatever is on
        // screen.
        WaitAndExecute::Instance().ExecuteAfterDelay(retryDelay, engine::Guard(owner, [tutorial] {
            if (TutorialController* later = Instance()) later->BeginTutorial(tutorial);
        }));
        return;
    }
    controller->BeginTutorial(std::move(tutorial));
}

void TutorialController::BeginTutorial(std::shared_ptr<const Tutorial> tutorial) {
    if (IsTutorialPaused() || !tutorial) return;
    if (tutorial->tasks.empty()) {
        engine::Log::Error("Tutorial " + tutorial->tutorialName + " has no tasks");
        return;
    }
    // A tutorial begun over another takes the other's overlay, blockers and listener away first, so nothing
    // of it outlives it.
    if (currentTutorial) {
        Release();
        HideOverlay();
    }
    currentTutorial = std::move(tutorial);
    currentTask = nullptr;
    // Closes input until the first task has shown. Otherwise a tap in between could pass OnInput
    // with no current task and a completed flag left by the tutorial before.
    enableInput = false;
    isCurrentTutorialComplete = false;
    currentTaskIndex = currentTutorial->CurrentTaskIndex();
    RunLater(0.0f, [this] { ResumeAtStoredPosition(); });
}

// With 3 tasks, a stored 0 starts at the first and 2 shows the last; 3 is what CompleteTutorial
// stores after the last task, and it counts as finished.
void TutorialController::ResumeAtStoredPosition() {
    if (currentTaskIndex <= 0) {
        ShowTask(0);
    } else if (currentTaskIndex >= currentTutorial->TaskCount()) {
        engine::Log::Debug("Tutorial already finished!");
    } else {
        // A position kept from a shorter tutorial of the same name: the task there plays as any other.
        ShowTask(currentTaskIndex);
    }
}

void TutorialController::ShowTask(int index) {
    // Release and an unrestricted task both hide the blocker, so every task puts it back.
    if (inputBlocker) inputBlocker->SetActive(true);
    isTutorialPlaying = true;
    enableInput = false;
    currentTaskIndex = index;
    // Points into the tutorial's own task list, so it is good only as long as that tutorial is
    // held.
    currentTask = &currentTutorial->GetTask(index);
    const TutorialTask& task = *currentTask;
    // Keeps the tutorial, and `task` with it, alive through TaskChanged, where a listener may
    // begin another one; it also lets the check below notice that.
    const std::shared_ptr<const Tutorial> shown = currentTutorial;
    TaskChanged.Invoke(*this, task);
    if (currentTutorial != shown || currentTask != &task) return;  // a listener moved on meanwhile
    if (tutorialUi) tutorialUi->HideContent();
    StopVoice();
    // The order matters: SetUpTask places the hotspot that ShowTaskUi may use as its anchor, and
    // input opens last, so taps during the start delay do nothing. `task` is held by reference,
    // which works because BeginTutorial stops this step through Release before it lets the old
    // tutorial go.
    RunLater(task.startDelay, [this, &task] {
        SetUpTask(task);
        ShowTaskUi(task);
        HandelSound(task);
        enableInput = true;
    });
}

void TutorialController::SetUpTask(const TutorialTask& task) {
    switch (task.taskType) {
    case TutorialTaskType::ClickAnywhere:
        break;
    case TutorialTaskType::ClickHotspot:
        if (hotspot) task.inputHotspotAnchorData.ApplyTo(hotspot->Rect());
        break;
    case TutorialTaskType::TriggerTask:
    case TutorialTaskType::isDone:
    case TutorialTaskType::StartTutorial:
        // The game finishes these; a caller waiting to begin its own tutorial may do so now.
        isTutorialPlaying = false;
        break;
    case TutorialTaskType::Unrestricted: {
        // OnInput ignores taps while this is set; the awaited event clears it, and so does
        // Release.
        isTutorialPaused = true;
        if (inputBlocker) inputBlocker->SetActive(false);
        if (InputBlockerManager* blockers = InputBlockerManager::Instance()) {
            blockers->SetInputBlockers(task.inputBlockersAnchorData);
        }
        EventManager* bus = EventManager::Instance();
        if (!bus) {
            engine::Log::Error("An unrestricted tutorial task has no event bus to wait on");
            break;
        }
        // The bus calls it only while this controller lives.
        unrestrictedListener_ = QAction([this] { OnUnrestrictedTaskComplete(); });
        // Kept beside the action because RemoveListener needs both to take the listener off again.
        listenedEvent_ = task.eventToListenFor;
        bus->AddListener(listenedEvent_, *this, unrestrictedListener_);
        break;
    }
    }
}

void TutorialController::ShowTaskUi(const TutorialTask& task) {
    engine::Node* anchor = nullptr;
    if (task.indicatorPositionSameAsHotspot && hotspot) {
        // A ClickHotspot task has had its hotspot placed by SetUpTask; for the other types it is
        // placed here, as the anchor for the overlay.
        if (task.taskType != TutorialTaskType::ClickHotspot) task.inputHotspotAnchorData.ApplyTo(hotspot->Rect());
        anchor = hotspot.Get();
    }
    if (tutorialUi) tutorialUi->ShowTask(task, anchor);
}

void TutorialController::HandelSound(const TutorialTask& task) {
    // A task without a character is silent, even when it names a clip.
    if (task.character == TutorialCharacterType::None) {
        StopVoice();
        return;
    }
    assetKey = task.audio.key;
    AssetManager& cache = AssetManager::Instance();
    if (cache.HasSound(assetKey)) {
        SoundManager::Instance().PlaySound(cache.GetSound(assetKey));
        return;
    }
    AsyOp = platform::ContentPacks::Current().LoadAudioClip(task.audio);
    // The request raises its own event, so it is alive whenever this runs.
    platform::ContentPacks::ClipRequest* request = AsyOp.get();
    // The key is captured by value, since assetKey may belong to another task by the time the clip
    // arrives.
    request->completed.AddListener(engine::Guard(*this, [this, request, key = assetKey] {
        LoadAndPlayAudio(key, request->Value());
    }));
}

void TutorialController::LoadAndPlayAudio(const std::string& key,
                                          const std::shared_ptr<const platform::AudioClip>& clip) {
    if (!clip) {
        engine::Log::Warning("No audio Loaded!");
        return;
    }
    // Kept under the key it was loaded for, even when the next task's voice is on its way by now.
    AssetManager::Instance().CacheObject(clip, key);
    // A voice that arrives after its task has gone stays silent.
    if (key == assetKey) SoundManager::Instance().PlaySound(clip);
}

void TutorialController::StopVoice() {
    // Clearing the key also affects a voice still loading: LoadAndPlayAudio no longer finds its
    // key current, so it caches the clip without playing it.
    assetKey.clear();
    SoundManager::Instance().PlaySound(nullptr);
}

void TutorialController::OnInput(InputManager::InputType, float x, float y) {
    // IsTutorialPaused() is the stored device switch, while isTutorialPaused is an unrestricted
    // task waiting for its event; either one stops the tap here.
    if (IsTutorialPaused() || !enableInput || isTutorialPaused || isCurrentTutorialComplete) return;
    const engine::Vector2 point{x, y};
    if (currentTask) {
        const TutorialTask& task = *currentTask;
        if (task.taskType == TutorialTaskType::ClickHotspot && !Inside(hotspot, point)) return;
        isTaskCompleted = false;
        // An unrestricted task with call type OnClick presses its control on a tap made after its
        // event has come; with None that tap can only end the task.
        const bool presses = task.taskType == TutorialTaskType::ClickHotspot ||
                             (task.taskType == TutorialTaskType::Unrestricted &&
                              task.hotspotCallType != HotspotCallType::None);
        if (EventManager* bus = EventManager::Instance(); presses && bus && bus->OnHotspotClicked.ListenerCount() > 0) {
            bus->OnHotspotClicked.Invoke(task.hotspotPanelName, task.hotspotIndex, task.hotspotCallType);
        }
        isTaskCompleted = true;
    }
    // The bound control has been pressed by now, wherever the receiver lies; the task itself ends
    // only for a tap inside it.
    if (Inside(tutorialInputReciever, point) && isTaskCompleted) TaskAccomplished();
}

// The event does not end the task. It brings the blocker back and lifts the wait, so that a later
// tap can.
void TutorialController::OnUnrestrictedTaskComplete() {
    if (inputBlocker) inputBlocker->SetActive(true);
    isTutorialPaused = false;
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(listenedEvent_, unrestrictedListener_);
    unrestrictedListener_ = {};
}

void TutorialController::TaskAccomplished() {
    isTutorialPlaying = false;
    if (IsTutorialPaused() || !currentTutorial) return;
    ++currentTaskIndex;
    if (currentTaskIndex < currentTutorial->TaskCount()) {
        ShowTask(currentTaskIndex);
    } else {
        CompleteTutorial();
        // CompleteTutorial leaves the tutorial and its last task in place, so this flag is what
        // keeps a later tap from running the ending again.
        isCurrentTutorialComplete = true;
    }
}

void TutorialController::CompleteTutorial() {
    if (!currentTutorial) return;
    StopVoice();
    Release();
    if (tutorialUi) {
        tutorialUi->ResetUI();
        const TutorialTask& last = currentTutorial->GetTask(currentTutorial->TaskCount() - 1);
        if (!last.doNotHideTutorialUI) tutorialUi->Hide();
    }
    isTaskCompleted = false;
    isTutorialPlaying = false;
    if (currentTaskIndex != -1) {
        // With saveProgress off, both calls store nothing, and the next start reads the same
        // position as before.
        currentTutorial->SetPanelToResume("");
        currentTutorial->SetCurrentTaskIndex(currentTaskIndex);
    }
}

void TutorialController::SkipTutorial() {
    // Set before the event goes out, so a listener of ON_SKIP_TUTORIAL that calls BeginTutorial
    // starts nothing.
    SetTutorialPaused(true);
    StopVoice();
    Release();
    HideOverlay();
    // Nothing waits any more; a caller retrying its own tutorial must not wait on this one.
    isTutorialPlaying = false;
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(EVENTS::ON_SKIP_TUTORIAL);
}

void TutorialController::HideOverlay() {
    if (!tutorialUi) return;
    tutorialUi->ResetUI();
    tutorialUi->Hide();
}

void TutorialController::Release() {
    // Otherwise a task still in its start delay would show itself after its tutorial was taken
    // down.
    StopRoutine(pending_);
    pending_ = 0;
    // Still set only when the awaited event never came, as OnUnrestrictedTaskComplete removes the
    // listener and empties it.
    if (unrestrictedListener_) {
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(listenedEvent_, unrestrictedListener_);
        unrestrictedListener_ = {};
    }
    isTutorialPaused = false;
    if (inputBlocker) inputBlocker->SetActive(false);
    if (InputBlockerManager* blockers = InputBlockerManager::Instance()) blockers->SetInputBlockers({});
}

}  // namespace vellora
