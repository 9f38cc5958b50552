/*
 * Sends follow, unfollow and follow-state requests to the social service and wraps the callers'
 * callbacks with logging. Each request first gets the service through Service, which reports a
 * missing one itself, so the callers just return on null. Failure builds the error handler for
 * both that case and the service's own errors. The component keeps no state between requests: what
 * a callback needs travels inside it.
 */
#include "social/topics/TopicsManager.h"

#include <map>

#include "core/services/GetSocialManager.h"
#include "engine/Log.h"

namespace vellora {

namespace {

// The service's error is logged with `what`; the caller hears of it after.
platform::SocialService::Failed Failure(const std::string& what, TopicsManager::Failed onFailed) {
    // Both values are held by the handler itself, as it may run long after the request's call has
    // returned. An empty onFailed is allowed and leaves only the log entry.
    return [what, onFailed = std::move(onFailed)](const std::string& error) {
        engine::Log::Error(what + error);
        if (onFailed) onFailed();
    };
}

// Without a social service the request fails as the service's own failure would.
platform::SocialService* Service(const std::string& what, const TopicsManager::Failed& onFailed) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    // The handler is built and run on the spot, so onFailed is called before the request method
    // returns. It is copied here, which leaves the caller's own one intact for the later move.
    if (!service) Failure(what, onFailed)("no social service");
    return service;
}

}  // namespace

void TopicsManager::FollowTopic(const std::string& topic, Failed onFailed) {
    Send(true, topic, std::move(onFailed));
}

void TopicsManager::UnfollowTopic(const std::string& topic, Failed onFailed) {
    Send(false, topic, std::move(onFailed));
}

void TopicsManager::Send(bool follow, const std::string& topic, Failed onFailed) {
    const std::string what = follow ? "Failed to follow topic, error " : "Failed to unfollow topics, error ";
    platform::SocialService* service = Service(what, onFailed);
    if (!service) return;
    const std::string done =
        follow ? "[Topic Debug] Successfully Followd Topic: " + topic : "Successfully unfollowed the topic: " + topic;
    auto onSuccess = [done](int) { engine::Log::Debug(done); };
    if (follow) {
        service->FollowTopics({topic}, onSuccess, Failure(what, std::move(onFailed)));
    } else {
        service->UnfollowTopics({topic}, onSuccess, Failure(what, std::move(onFailed)));
    }
}

void TopicsManager::IsFollowingTopics(const std::vector<std::string>& topics, Following onAnswer, Failed onFailed) {
    const std::string what = "Failed to check followers of topics, error: ";
    auto* service = Service(what, onFailed);
    if (!service) return;
    service->IsFollowingTopics(
        topics,
        [topics, onAnswer = std::move(onAnswer)](const std::map<std::string, bool>& answer) {
            engine::Log::Debug("[Topic Debug] Response Length: " + std::to_string(answer.size()));
            // Starts with all flags false, so an id the answer lacks counts as not followed. Asked
            // for "fashion" and "memes", an answer holding only "memes" as true gives {false,
            // true}; ids that were not asked for are ignored.
            std::vector<bool> following(topics.size(), false);
            for (std::size_t i = 0; i < topics.size(); ++i) {
                const auto found = answer.find(topics[i]);
                following[i] = found != answer.end() && found->second;
                if (found != answer.end()) {
                    engine::Log::Debug("[Topic Debug] " + topics[i] + " : " + (found->second ? "True" : "False"));
                }
            }
            if (onAnswer) onAnswer(following);
        },
        Failure(what, std::move(onFailed)));
}

}  // namespace vellora
