#pragma once
#include <memory>

#include "platform/views/Views.h"

namespace testsupport {

// A view registry that keeps its record of view calls and popups, for tests that read it.
inline std::shared_ptr<platform::Views> RecordingViews() {
    auto views = std::make_shared<platform::Views>();
    views->SetRecording(true);
    return views;
}

}  // namespace testsupport
