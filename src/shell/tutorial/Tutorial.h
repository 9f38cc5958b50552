#pragma once
#include <string>
#include <vector>

#include "shell/tutorial/TutorialTask.h"

namespace vellora {

// One guided tutorial, as its data file gives it: a name, whether its position is kept on the device, and its
// tasks in playing order (at least one). The position lives in stored settings under the tutorial's name.
class Tutorial {
public:
    // Prefix of the tutorial's stored-settings keys.
    std::string tutorialName;
    // When false, nothing of this tutorial is ever stored.
    bool saveProgress = false;
    std::vector<TutorialTask> tasks;

    // Stored under tutorialName + "CurrentTaskIndex", 0 when absent. The setters write only with saveProgress;
    // the getters always read.
    int CurrentTaskIndex() const;
    void SetCurrentTaskIndex(int index) const;
    // Stored under tutorialName + "PanelToResume" (with saveProgress); nothing reads it back.
    void SetPanelToResume(const std::string& panel) const;

    int TaskCount() const { return static_cast<int>(tasks.size()); }
    // `index` must lie below TaskCount(); others throw std::out_of_range.
    const TutorialTask& GetTask(int index) const { return tasks.at(static_cast<std::size_t>(index)); }
};

}  // namespace vellora
