#pragma once
#include <string>

namespace platform {

// Where a content-pack asset lies: the label of its pack ("MemePack") and its entry's key in the pack's index.
struct PackReference {
    std::string label;
    std::string key;
    bool operator==(const PackReference&) const = default;
};

}  // namespace platform
