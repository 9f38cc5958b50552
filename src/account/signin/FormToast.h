#pragma once
#include <string>

#include "shell/popups/MessagePopupType.h"

namespace vellora {

// A toast an account form shows: kind, head, body and seconds on screen.
struct FormToast {
    MessagePopupType kind = MessagePopupType::Warning;
    std::string head;
    std::string body;
    float seconds = 5.0f;
};

}  // namespace vellora
