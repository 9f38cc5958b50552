/*
 * Keeps a tutorial's position in the device settings, under keys that start with its name, so two
 * tutorials of the same name share one position.
 */
#include "shell/tutorial/Tutorial.h"

#include "platform/settings/Settings.h"

namespace vellora {

int Tutorial::CurrentTaskIndex() const {
    return platform::Settings::Current().GetInt(tutorialName + "CurrentTaskIndex", 0);
}

void Tutorial::SetCurrentTaskIndex(int index) const {
    if (saveProgress) platform::Settings::Current().SetInt(tutorialName + "CurrentTaskIndex", index);
}

void Tutorial::SetPanelToResume(const std::string& panel) const {
    if (saveProgress) platform::Settings::Current().SetString(tutorialName + "PanelToResume", panel);
}

}  // namespace vellora
