#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/services/GetSocialManager.h"
#include "engine/ui/Button.h"
#include "platform/socialservice/LocalSocialService.h"
#include "posting/records/UserPost.h"
#include "shell/tutorial/TutorialController.h"
#include "social/drawer/MenuWithFriends.h"

namespace testsupport {

// The main menu with other players on the same services.db, who can write posts of their own.
class ProfileFixture : public MenuWithFriends {
protected:
    // Past the first play's tutorials, which would cover the home screen whenever the hub shows again.
    ProfileFixture() {
        vellora::TutorialController::SetTutorialPaused(true);
        if (auto* tutorials = vellora::TutorialController::Instance(); tutorials && tutorials->IsTutorialPlaying()) {
            tutorials->SkipTutorial();
        }
    }

    // Another player named `name` with the public `properties`; a friend of the player with `befriend`.
    platform::LocalSocialService& Player(const std::string& name, const platform::SocialProperties& properties = {},
                                         bool befriend = false) {
        platform::LocalSocialOptions options;
        options.databaseFile = scope.DataFolder() / "services.db";
        options.deviceFolder = devices / ("player" + std::to_string(others.size()));
        auto& other = *others.emplace_back(std::make_unique<platform::LocalSocialService>(options));
        other.Init({}, [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        platform::UserUpdate update;
        update.displayName = name;
        update.publicProperties = properties;
        other.UpdateUser(update, {}, [](const std::string& error) { ADD_FAILURE() << error; });
        if (befriend) other.AddFriends({PlayerId()}, {}, [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        return other;
    }
    static std::string PlayerId() { return vellora::GetSocialManager::Instance().User().id; }

    // `count` timeline posts of `author` (captions "Post 0", "Post 1" …, oldest first) of the kind `type`.
    void Posts(platform::SocialService& author, int count, vellora::UserPostType type = vellora::UserPostType::meme,
               int first = 0) {
        for (int i = first; i < first + count; ++i) {
            vellora::UserPost post;
            post.type = type;
            post.description = "Post " + std::to_string(i);
            post.postData = R"({"ImageId":-1,"MemeGenreId":0,"MemeTemplateId":0})";
            author.PostActivity({post.ToJsonText()}, platform::PostTarget::ToTimeline(), {},
                                [](const std::string& error) { ADD_FAILURE() << error; });
            Frames(2);
        }
    }

    // The post-grid page requests the game sent since the calls were last cleared (of any user).
    std::size_t GridRequests() {
        std::size_t count = 0;
        for (const auto& call : Social().Control().CallsOf("GetActivities")) {
            if (call.arguments.front().starts_with("user:")) ++count;
        }
        return count;
    }

    bool Shows(const std::string& path) {
        engine::Node* node = engine->Scenes().Find(path);
        return node && node->ActiveInHierarchy();
    }
    bool Interactable(const std::string& path) { return At(path).GetComponent<engine::Button>()->Interactable(); }
};

}  // namespace testsupport
