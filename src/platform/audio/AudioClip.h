#pragma once
#include <string>

namespace platform {

// A sound asset. Nothing is decoded: the stand-in only tells which clip was played.
struct AudioClip {
    std::string name;
};

}  // namespace platform
