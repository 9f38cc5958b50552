#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace vellora {

enum class MessageType : std::int32_t {
    WelcomeMessage = 0,
};

// One message a message dialog can show.
struct MessageData {
    MessageType Type = MessageType::WelcomeMessage;
    std::string Icon;  // sprite path
    std::string Title;
    std::string Description;
    std::string Button1Text;
};

// The data asset of the message dialogs.
class VLMessageDialogData : public engine::Object {
public:
    std::vector<MessageData> MessageDatas;
};

}  // namespace vellora
