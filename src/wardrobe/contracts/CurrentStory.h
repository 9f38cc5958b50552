#pragma once
#include <string>

#include "engine/Component.h"

namespace vellora {

// What the compose panel asks of the dress-up stories (VLStoryManager): the description of the story being
// played, which names the captions the outfit's post offers. The wardrobe implements it.
class CurrentStory : public engine::Component {
public:
    // The current story's description (reading it may put a finished sequence back to its restart point).
    virtual std::string GetDescription() = 0;
};

}  // namespace vellora
