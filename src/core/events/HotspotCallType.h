#pragma once

namespace vellora {

// What a tap on a tutorial hotspot presses. The numbers are stored in tutorial data.
enum class HotspotCallType : int {
    OnClick = 0,
    OnEvent = 1,
    Both = 2,
    None = 3,
};

}  // namespace vellora
