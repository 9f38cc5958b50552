#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "GameScope.h"
#include "TestEngine.h"
#include "core/services/GetSocialManager.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/socialservice/LocalSocialService.h"
#include "platform/socialservice/SocialStore.h"

namespace testsupport {

// The local social service of a game test: its client started as a new guest, and what its topics hold.
class SocialTopics {
public:
    explicit SocialTopics(GameScope& scope) : scope_(scope) {}

    // Starts the social client, as the start-up gate does, and waits for the answer.
    void SignIn() {
        bool done = false;
        vellora::GetSocialManager::Instance().Service()->Init([&done] { done = true; }, [](const std::string&) {});
        for (int frame = 0; frame < 10 && !done; ++frame) RunFrames(scope_.Engine(), 1);
    }

    platform::LocalSocialService& Service() {
        return dynamic_cast<platform::LocalSocialService&>(*vellora::GetSocialManager::Instance().Service());
    }

    // The texts of the activities in `topic`, newest first.
    std::vector<std::string> Texts(const std::string& topic) const {
        platform::ServicesDatabase db(scope_.Folders().servicesDb);
        platform::SocialStore store(db, platform::LocalSocialOptions{}.topics);
        std::vector<std::string> texts;
        for (const auto& activity : store.Activities(platform::ActivitiesQuery::InTopic(topic), 0, 20, "").entries) {
            texts.push_back(activity.text);
        }
        return texts;
    }

private:
    GameScope& scope_;
};

}  // namespace testsupport
