#pragma once
#include <string>
#include <vector>

#include "shell/feedback/FeatureReportController.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

// The feature-request form's page: kinds of feature (any number), how important it is (one choice), what the
// player has in mind, "Clear" and "Submit".
class FeaturePanelBuilder {
public:
    static const std::vector<std::string>& Kinds();
    static const std::vector<std::string>& Importances();

    static FeatureReportController& Build(engine::Node& screen, const std::string& name);
};

}  // namespace vellora
