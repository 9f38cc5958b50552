#pragma once
#include <string>
#include <vector>

namespace vellora {

// The hashtags of a username word, written as one text with commas between them ("#a, #b").
class HashtagText {
public:
    // The pieces between the commas without their surrounding white space; empty pieces are left out, since an
    // empty hashtag would be found in every bio.
    static std::vector<std::string> Split(const std::string& text);
};

}  // namespace vellora
