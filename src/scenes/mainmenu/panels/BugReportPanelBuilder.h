#pragma once
#include <string>
#include <vector>

#include "shell/feedback/BugReportController.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

// The bug-report form's page: how often the problem happens (one choice), what it is and how it came about,
// "Clear" and "Submit".
class BugReportPanelBuilder {
public:
    static const std::vector<std::string>& Frequencies();

    static BugReportController& Build(engine::Node& screen, const std::string& name);
};

}  // namespace vellora
