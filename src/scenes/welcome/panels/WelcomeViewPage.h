#pragma once
#include <string>

#include "scenes/common/UiFactory.h"

namespace engine {
class Node;
}

namespace vellora {

// What every view of the welcome screen is made on: a full-screen page named after its view, with `title` in its
// header and nothing to go back to (the views switch among themselves).
class WelcomeViewPage {
public:
    static UiFactory::PageParts Build(engine::Node& views, const std::string& viewName, const std::string& title);
    // A page whose screen is still to come: the page and a card saying so.
    static engine::Node& Placeholder(engine::Node& views, const std::string& viewName, const std::string& title);
};

}  // namespace vellora
