#pragma once
#include <filesystem>
#include <memory>

#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The guided tutorials of the feedback flow: the face popup's, the unhappy path's and the happy path's. Any
// fault throws DataError naming the file and the entry.
struct FeedbackTutorials {
    static constexpr const char* Folder = "tutorials";

    std::shared_ptr<const Tutorial> popUpTutorial, badFeedBack, goodFeedBack;

    static FeedbackTutorials Load(const std::filesystem::path& dataFolder);
};

}  // namespace vellora
