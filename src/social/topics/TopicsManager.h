#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace vellora {

// The gateway of topic requests to the social service. Each call starts one request and returns at once; the
// outcome is logged when the answer arrives on the main thread, and a failure is also told to `onFailed`.
class TopicsManager : public engine::Component {
public:
    using Failed = std::function<void()>;
    // One flag per asked id, in the asked order.
    using Following = std::function<void(const std::vector<bool>&)>;

    void FollowTopic(const std::string& topic, Failed onFailed = {});
    void UnfollowTopic(const std::string& topic, Failed onFailed = {});
    // Whether the current user follows each of `topics`: an id counts as followed only when the answer holds
    // it with the flag true.
    void IsFollowingTopics(const std::vector<std::string>& topics, Following onAnswer, Failed onFailed = {});

private:
    void Send(bool follow, const std::string& topic, Failed onFailed);
};

}  // namespace vellora
