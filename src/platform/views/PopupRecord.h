#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace platform {

class Popup;

// What one popup instance was given, kept after the instance is gone, for tests and the headless driver.
struct PopupRecord {
    std::string templateName;
    std::int64_t frame = 0;     // when the instance was made
    std::int64_t utcTicks = 0;  // engine clock
    std::vector<std::string> labels;  // the texts of the last SetLabels, also those no slot took
    std::vector<std::string> images;  // the pictures of the last SetImages or SetImageFiles, likewise
    std::size_t buttonActions = 0;    // the actions of the last SetButtonActions
    bool shown = false;
    bool hidden = false;              // a hide was asked for
    engine::Ref<Popup> instance;      // null once the instance is destroyed
};

}  // namespace platform
