#include "shell/feedback/FeedbackRecords.h"

#include <nlohmann/json.hpp>

namespace vellora {

namespace {

// A player's text may hold bytes that are not UTF-8; they are written as U+FFFD rather than failing the post.
std::string Compact(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string FeedbackPanelData::ToJsonText() const {
    return Compact({{"feedbackEnum", feedbackEnum},
                    {"multipleChoiceStrings", multipleChoiceStrings},
                    {"feedbackDescription", feedbackDescription}});
}

std::string BugData::ToJsonText() const {
    return Compact({{"HowOftenItHappensStrings", HowOftenItHappensStrings},
                    {"WhatIsTheBug", WhatIsTheBug},
                    {"HowDidItHappen", HowDidItHappen}});
}

std::string FeatureRequestData::ToJsonText() const {
    return Compact({{"WhatKindOfFeature", WhatKindOfFeature},
                    {"HowImportantIsIt", HowImportantIsIt},
                    {"WhatDoYouHaveInMind", WhatDoYouHaveInMind}});
}

}  // namespace vellora
