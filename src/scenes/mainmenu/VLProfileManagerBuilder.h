#pragma once

namespace engine {
class Node;
}

namespace vellora {

class VLProfileManager;

// The own home panel's header: avatar, name, bio and the post, follower and following counts
// ("Header/Info/{Name,Bio}", "Header/Counts/{Posts,Followers,Following}/Count").
class VLProfileManagerBuilder {
public:
    static VLProfileManager& Build(engine::Node& content);
};

}  // namespace vellora
