#pragma once
#include <string>
#include <vector>

#include "core/events/EVENTS.h"
#include "core/events/HotspotCallType.h"
#include "engine/Geometry.h"
#include "platform/contentpacks/PackReference.h"
#include "shell/tutorial/CustomRectData.h"

namespace vellora {

// The numbers of these enums are stored in tutorial data; never renumber.

// What a task waits for.
enum class TutorialTaskType : int {
    ClickAnywhere = 0,  // a tap inside the input receiver
    ClickHotspot = 1,   // a tap on the hotspot, which presses the control under it
    TriggerTask = 2,    // the game accomplishes the task; callers may begin another tutorial meanwhile
    isDone = 3,
    StartTutorial = 4,
    Unrestricted = 5,   // the player plays freely until an event-bus event, then taps
};

enum class TutorialCharacterType : int { None = 0, Men = 1, Woman = 2 };

enum class TutorialIndicatorType : int { None = 0, Finger = 1 };

enum class TutorialIndicatorDirection : int {
    Up = 0,
    UpAndRight = 1,
    Right = 2,
    DownAndRight = 3,
    Down = 4,
    DownAndLeft = 5,
    Left = 6,
    UpAndLeft = 7,
};

// One step of a tutorial, in the order tutorial data lists its fields.
struct TutorialTask {
    TutorialTaskType taskType = TutorialTaskType::ClickAnywhere;
    // On the last task: the overlay stays on screen (emptied) after the tutorial completes.
    bool doNotHideTutorialUI = false;
    bool hideSkipButton = true;
    // Carried in the data; nothing acts on it.
    bool pause = false;
    // Seconds between switching to the task and showing it; taps wait as long.
    float startDelay = 0.0f;
    bool showBGOverlay = false;
    CustomRectData inputHotspotAnchorData;
    // The input blockers of an unrestricted task.
    std::vector<CustomRectData> inputBlockersAnchorData;
    // The event that ends the free play of an unrestricted task.
    EVENTS eventToListenFor = EVENTS::NONE;
    TutorialCharacterType character = TutorialCharacterType::None;
    std::string text;
    // The voice clip in the content packs; its key is also its key in the asset cache.
    platform::PackReference audio;
    TutorialIndicatorType indicator = TutorialIndicatorType::None;
    TutorialIndicatorDirection indicatorDirection = TutorialIndicatorDirection::Up;
    bool indicatorPositionSameAsHotspot = false;
    // The finger's position from the hotspot when it sits on it, else from the middle of the screen.
    engine::Vector2 indicatorOffset;
    engine::Vector2 indicatorPosition;
    HotspotCallType hotspotCallType = HotspotCallType::None;
    std::string hotspotPanelName;
    int hotspotIndex = 0;
    // Carried in the data; nothing acts on it.
    std::string sceneName;
};

}  // namespace vellora
