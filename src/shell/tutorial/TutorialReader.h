#pragma once
#include <filesystem>
#include <memory>

#include "core/data/DataReader.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// Reads a tutorial data file (data/tutorials/*.json):
//     { "tutorialName": "GenderTutorial", "saveProgress": true, "tasks": [ { ...21 fields... } ] }
// Every task field is required, in the task's own names; enums are their numbers, 2D vectors [x, y],
// placements objects of six vectors ("localPosition", "sizeDelta", "anchoredPosition", "anchorMinPos",
// "anchorMaxPos", "pivot") and the voice clip a pack reference { "label": pack, "key": entry }. A tutorial has
// at least one task, and a task with a character names its voice clip.
class TutorialReader {
public:
    // Throws DataError naming the file and the entry at the first fault.
    static std::shared_ptr<Tutorial> Load(const std::filesystem::path& file);
    static Tutorial Read(DataReader& root);
};

}  // namespace vellora
