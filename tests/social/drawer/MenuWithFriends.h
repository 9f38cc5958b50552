#pragma once
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TempDir.h"
#include "core/services/GetSocialManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/LocalSocialService.h"
#include "platform/views/Views.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"

namespace testsupport {

// The main menu as `--scene MainMenu` starts it, with other players on the same services.db whom the
// player can be made friends with.
class MenuWithFriends : public GameTest {
public:
    static constexpr const char* Drawer = "MainMenu/AddCommentPanel/Drawer/";

protected:
    MenuWithFriends() {
        engine->Scenes().LoadScene(vellora::MainMenuSceneBuilder::SceneName);
        // The player's social user is made as the game connects.
        for (int frame = 0; frame < 600 && vellora::GetSocialManager::Instance().User().id.empty(); ++frame) Frames(1);
    }

    // A tap as a finger gives it, then two frames.
    void Tap(const std::string& path) { GameTest::Tap(path, 2.0 / 60.0); }

    // The game's own social service.
    platform::LocalSocialService& Social() {
        return dynamic_cast<platform::LocalSocialService&>(*vellora::GetSocialManager::Instance().Service());
    }
    // Another player named `name` on the same services.db, who made friends with the player; returns its id.
    std::string Friend(const std::string& name) {
        const std::string player = vellora::GetSocialManager::Instance().User().id;
        EXPECT_FALSE(player.empty()) << "the game's social user is not there yet";
        platform::LocalSocialOptions options;
        options.databaseFile = scope.DataFolder() / "services.db";
        options.deviceFolder = devices / name;
        auto& other = *others.emplace_back(std::make_unique<platform::LocalSocialService>(options));
        bool done = false;
        other.Init([&] { done = true; }, [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        EXPECT_TRUE(done);
        platform::UserUpdate update;
        update.displayName = name;
        other.UpdateUser(update, {}, [](const std::string& error) { ADD_FAILURE() << error; });
        other.AddFriends({player}, {}, [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        return other.CurrentUser().id;
    }
    // The names on the friend chips, sorted.
    std::vector<std::string> Chips() {
        std::vector<std::string> names;
        for (const auto& chip : At(std::string(Drawer) + "TagPanel/Friends/Content").Children()) {
            if (chip->ActiveSelf()) names.push_back(chip->Find("Name")->GetComponent<engine::Text>()->GetText());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir devices;
    std::vector<std::unique_ptr<platform::LocalSocialService>> others;
};

}  // namespace testsupport
