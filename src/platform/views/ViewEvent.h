#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class ViewEventKind { Show, Hide };

// Raised on every Show and Hide of a registered view, repeats included (listeners filter repeats themselves).
struct ViewEvent {
    std::string name;
    ViewEventKind kind = ViewEventKind::Show;
};

// One Show or Hide call as the registry received it, for tests and the headless driver.
struct ViewCall {
    std::string category;
    std::string name;
    ViewEventKind kind = ViewEventKind::Show;
    bool instant = false;
    bool known = false;  // a view of that category and name was registered
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock
};

}  // namespace platform
