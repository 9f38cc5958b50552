/*
 * Turns a tutorial data file into a Tutorial. Load hands Read to DataFile as the callback for the
 * root object; Read takes the tutorial's own fields and runs ReadTask for each entry of the task
 * array, which in turn uses ReadRect for placements and Vector for pairs of numbers. The name
 * tables tie enum values to text for EnumByNumber. Faults found here are reported through the
 * reader's Fail, under the key they belong to.
 */
#include "shell/tutorial/TutorialReader.h"

#include <string>
#include <string_view>

#include "core/data/DataFile.h"
#include "core/data/EnumName.h"

namespace vellora {

namespace {

// Holds all six values of TutorialTaskType. The data stores the number, not the name, so a new
// enumerator belongs here too, while respelling a name leaves stored data valid.
constexpr EnumName<TutorialTaskType> TaskTypeNames[] = {
    {TutorialTaskType::ClickAnywhere, "ClickAnywhere"}, {TutorialTaskType::ClickHotspot, "ClickHotspot"},
    {TutorialTaskType::TriggerTask, "TriggerTask"},     {TutorialTaskType::isDone, "isDone"},
    {TutorialTaskType::StartTutorial, "StartTutorial"}, {TutorialTaskType::Unrestricted, "Unrestricted"},
};

constexpr EnumName<EVENTS> EventNames[] = {
    {EVENTS::NONE, "NONE"},
    {EVENTS::ON_TOP_SELECTED, "ON_TOP_SELECTED"},
    {EVENTS::ON_BOTTOM_SELECTED, "ON_BOTTOM_SELECTED"},
    {EVENTS::ON_SHOES_SELECTED, "ON_SHOES_SELECTED"},
    {EVENTS::ON_CAPTION_SELECTED, "ON_CAPTION_SELECTED"},
    {EVENTS::ON_TRAVEL_COUNTRY_SELECTED, "ON_TRAVEL_COUNTRY_SELECTED"},
    {EVENTS::ON_TRAVEL_PHOTO_SELECTED, "ON_TRAVEL_PHOTO_SELECTED"},
    {EVENTS::ON_MEME_TOPIC_SELECTED, "ON_MEME_TOPIC_SELECTED"},
    {EVENTS::ON_MEME_TEMPLATE_SELECTED, "ON_MEME_TEMPLATE_SELECTED"},
    {EVENTS::ON_MEME_SELECTED, "ON_MEME_SELECTED"},
    {EVENTS::ON_SKIP_TUTORIAL, "ON_SKIP_TUTORIAL"},
    {EVENTS::ON_UPLOADED_POST_BACK_BUTTON_CLICKED, "ON_UPLOADED_POST_BACK_BUTTON_CLICKED"},
    {EVENTS::ON_UPLOAD_PANEL_VISIBLE, "ON_UPLOAD_PANEL_VISIBLE"},
    {EVENTS::ON_FOOD_BITE, "ON_FOOD_BITE"},
    {EVENTS::ON_BACK_BUTTON_CLICKED, "ON_BACK_BUTTON_CLICKED"},
};

// None is a real entry: a task without a speaker carries it, and ReadTask then lets the voice clip
// be empty.
constexpr EnumName<TutorialCharacterType> CharacterNames[] = {
    {TutorialCharacterType::None, "None"}, {TutorialCharacterType::Men, "Men"}, {TutorialCharacterType::Woman, "Woman"}};

constexpr EnumName<TutorialIndicatorType> IndicatorNames[] = {
    {TutorialIndicatorType::None, "None"}, {TutorialIndicatorType::Finger, "Finger"}};

constexpr EnumName<TutorialIndicatorDirection> DirectionNames[] = {
    {TutorialIndicatorDirection::Up, "Up"},
    {TutorialIndicatorDirection::UpAndRight, "UpAndRight"},
    {TutorialIndicatorDirection::Right, "Right"},
    {TutorialIndicatorDirection::DownAndRight, "DownAndRight"},
    {TutorialIndicatorDirection::Down, "Down"},
    {TutorialIndicatorDirection::DownAndLeft, "DownAndLeft"},
    {TutorialIndicatorDirection::Left, "Left"},
    {TutorialIndicatorDirection::UpAndLeft, "UpAndLeft"},
};

constexpr EnumName<HotspotCallType> CallTypeNames[] = {{HotspotCallType::OnClick, "OnClick"},
                                                       {HotspotCallType::OnEvent, "OnEvent"},
                                                       {HotspotCallType::Both, "Both"},
                                                       {HotspotCallType::None, "None"}};

// A 2D vector is written [x, y].
engine::Vector2 Vector(DataReader& object, std::string_view key) {
    // The bounds 2 and 2 demand exactly two numbers, which makes xy[0] and xy[1] valid; [12, -40]
    // becomes x = 12, y = -40.
    const auto xy = object.Array(key, [](DataReader& number) { return number.AsFloat(); }, 2, 2);
    return {xy[0], xy[1]};
}

// Serves both the single hotspot placement and each element of the blocker list, so both take the
// same six keys.
CustomRectData ReadRect(DataReader& rect) {
    CustomRectData data;
    data.localPosition = Vector(rect, "localPosition");
    data.sizeDelta = Vector(rect, "sizeDelta");
    data.anchoredPosition = Vector(rect, "anchoredPosition");
    data.anchorMinPos = Vector(rect, "anchorMinPos");
    data.anchorMaxPos = Vector(rect, "anchorMaxPos");
    data.pivot = Vector(rect, "pivot");
    return data;
}

TutorialTask ReadTask(DataReader& entry) {
    TutorialTask task;
    task.taskType = entry.EnumByNumber("taskType", TaskTypeNames);
    task.doNotHideTutorialUI = entry.Bool("doNotHideTutorialUI");
    task.hideSkipButton = entry.Bool("hideSkipButton");
    task.pause = entry.Bool("pause");
    task.startDelay = entry.Float("startDelay", 0.0f);
    task.showBGOverlay = entry.Bool("showBGOverlay");
    task.inputHotspotAnchorData = entry.Object("inputHotspotAnchorData", ReadRect);
    task.inputBlockersAnchorData = entry.Array("inputBlockersAnchorData", ReadRect);
    task.eventToListenFor = entry.EnumByNumber("eventToListenFor", EventNames);
    task.character = entry.EnumByNumber("character", CharacterNames);
    task.text = entry.String("text");
    // Braced initialisers are evaluated left to right, so the label is read before the key.
    task.audio = entry.Object("audio", [](DataReader& reference) {
        return platform::PackReference{reference.String("label"), reference.String("key")};
    });
    task.indicator = entry.EnumByNumber("indicator", IndicatorNames);
    task.indicatorDirection = entry.EnumByNumber("indicatorDirection", DirectionNames);
    task.indicatorPositionSameAsHotspot = entry.Bool("indicatorPositionSameAsHotspot");
    // Both vectors are read for every task; TutorialUi::ShowTask uses the offset when it is given
    // an anchor and the position otherwise.
    task.indicatorOffset = Vector(entry, "indicatorOffset");
    task.indicatorPosition = Vector(entry, "indicatorPosition");
    task.hotspotCallType = entry.EnumByNumber("hotspotCallType", CallTypeNames);
    task.hotspotPanelName = entry.String("hotspotPanelName");
    task.hotspotIndex = entry.Int("hotspotIndex", 0);
    task.sceneName = entry.String("sceneName");
    // This can be checked only after both fields are in: character 1 with an empty key fails,
    // character 0 with the same clip passes. The audio object itself is read either way.
    if (task.character != TutorialCharacterType::None && (task.audio.label.empty() || task.audio.key.empty())) {
        entry.Fail("audio", "a task with a character names its voice clip");
    }
    return task;
}

}  // namespace

std::shared_ptr<Tutorial> TutorialReader::Load(const std::filesystem::path& file) {
    // The tutorial is read completely before the shared object is made, so a fault leaves the
    // caller with no half-filled tutorial.
    return std::make_shared<Tutorial>(DataFile::Load(file, Read));
}

Tutorial TutorialReader::Read(DataReader& root) {
    Tutorial tutorial;
    tutorial.tutorialName = root.String("tutorialName");
    // Checked before the tasks are read, so a nameless tutorial is reported ahead of a fault in
    // its tasks.
    if (tutorial.tutorialName.empty()) root.Fail("tutorialName", "is empty; it names the tutorial's stored keys");
    tutorial.saveProgress = root.Bool("saveProgress");
    // The 1 is the lowest number of entries, so code that uses a tutorial read here can count on a
    // first task.
    tutorial.tasks = root.Array("tasks", ReadTask, 1);
    return tutorial;
}

}  // namespace vellora
