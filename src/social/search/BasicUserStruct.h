#pragma once
#include <string>

namespace vellora {

// One row of the user search and of the friends list.
struct BasicUserStruct {
    // The display name, escaped, with the verified mark when the user has one.
    std::string Username;
    // The art file of the user's profile icon.
    std::string Avatar;
    std::string UserId;
};

}  // namespace vellora
