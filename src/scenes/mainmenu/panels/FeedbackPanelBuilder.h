#pragma once
#include <map>
#include <string>
#include <vector>

#include "shell/feedback/FeedbackEmojiEnum.h"
#include "shell/feedback/FeedbackPanelController.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

// The feedback form's page: the five faces, the chosen face's title and options, a free text and "Submit".
class FeedbackPanelBuilder {
public:
    // Option buttons on the form; no face has more options.
    static constexpr int OptionButtons = 5;

    struct FaceTexts {
        std::string label;
        std::string title;
        std::vector<std::string> options;
    };
    // What each face shows on the form.
    static const std::map<FeedbackEmojiEnum, FaceTexts>& Faces();

    static FeedbackPanelController& Build(engine::Node& screen, const std::string& name);
};

}  // namespace vellora
