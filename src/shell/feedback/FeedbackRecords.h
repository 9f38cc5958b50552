#pragma once
#include <string>
#include <vector>

namespace vellora {

// What the three forms post, each as one compact JSON object with its fields in the order below.

// The feedback form: the face's name ("HateIt" … "LoveIt"), the chosen options in button order, the free text.
struct FeedbackPanelData {
    std::string feedbackEnum;
    std::vector<std::string> multipleChoiceStrings;
    std::string feedbackDescription;

    std::string ToJsonText() const;
};

// The bug form: the chosen frequency ("" for none) and the two free texts.
struct BugData {
    std::string HowOftenItHappensStrings;
    std::string WhatIsTheBug;
    std::string HowDidItHappen;

    std::string ToJsonText() const;
};

// The feature form: the chosen kinds in button order, the chosen importance ("" for none), the free text.
struct FeatureRequestData {
    std::vector<std::string> WhatKindOfFeature;
    std::string HowImportantIsIt;
    std::string WhatDoYouHaveInMind;

    std::string ToJsonText() const;
};

}  // namespace vellora
