/*
 * Reads the flow's three tutorials from fixed file names in one folder below the data folder.
 */
#include "shell/feedback/FeedbackTutorials.h"

#include "shell/tutorial/TutorialReader.h"

namespace vellora {

FeedbackTutorials FeedbackTutorials::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / Folder;
    FeedbackTutorials tutorials;
    // A fault in one file throws out of Load, so the caller gets all three or none.
    tutorials.popUpTutorial = TutorialReader::Load(folder / "FeedbackPopupTutorial.json");
    tutorials.badFeedBack = TutorialReader::Load(folder / "FeedbackUnhappyTutorial.json");
    tutorials.goodFeedBack = TutorialReader::Load(folder / "FeedbackHappyTutorial.json");
    return tutorials;
}

}  // namespace vellora
