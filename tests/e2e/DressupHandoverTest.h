#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/DataFolder.h"
#include "core/gamedata/VLGameData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/render/Renderer.h"
#include "posting/ContentDoubles.h"
#include "posting/comments/DressDescriptions_Container.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/drawer/MenuWithFriends.h"
#include "vellora/HeadlessDriver.h"
#include "wardrobe/contracts/CurrentStory.h"

namespace vellora::e2e {

// The story the dress-up game is playing.
class StoryDouble final : public CurrentStory {
public:
    static constexpr const char* Story = "Birthday party at a friend's place";
    std::string GetDescription() override { return Story; }
};

// A dress-up post from the finished outfit on: the real main menu on the real local services, the dress-up
// game's hand-over done as that game does it, the player's part played by the headless driver.
class DressupHandoverTest : public testsupport::MenuWithFriends {
protected:
    DressupHandoverTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        // A player past the guided tutorials.
        VLPlayerData::gender(VLPlayerData::Gender::Female);
        PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = true; });
    }

    int Play(const std::string& script) {
        std::istringstream in(script);
        return HeadlessDriver(*engine, *shown, *clock, out, err).Run(in);
    }

    // What the dress-up game does once the outfit is rated: it shows the compose panel and hands it the story
    // and its avatar; the caption callback stores the rated outfit with the chosen caption.
    void FinishOutfit() {
        engine::Node& game = engine->Scenes().ActiveScene()->CreateRoot("DressupGame");
        auto& story = game.AddComponent<StoryDouble>();
        auto& avatar = At(Compose + "Content/Picture/Frame").AddChild("Avatar").AddComponent<testing::AvatarDouble>();
        UploadImagePanelManager& panel = *At(Compose).GetComponent<UploadImagePanelManager>();
        panel.StoryManager = &story;
        panel.dressupManager = &avatar;
        if (!panel.dressDescriptions) {
            captions = DressDescriptions_Container::Load(DataFolder::Find() / DressDescriptions_Container::DataFile);
            panel.dressDescriptions = &captions;
        }
        platform::Views::Current().Show("MainMenu", UploadImagePanelManager::ViewName);
        Frames(1);
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(
            UserPostType::dressup, [this](const std::string& description) {
                ++uploads;
                VLGameData::CurrentDressQuality(DressQuality::Positive);
                if (description.empty()) return;
                GameDataAssets::GameData().AddToGameItems(0, description, 1, {3, 8}, 1, 2);
                platform::Views::Current().Hide("MainMenu", "DressupPanel");
            });
        Frames(30);
    }

    std::vector<platform::Activity> Activities(const platform::ActivitiesQuery& query) {
        std::vector<platform::Activity> found;
        Social().GetActivities(query, {}, [&](const platform::Page<platform::Activity>& page) { found = page.entries; },
                               [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        return found;
    }

    const std::string Compose = "MainMenu/UploadImagePanel/";
    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
    DressDescriptions_Container captions;
    int uploads = 0;
};

}  // namespace vellora::e2e
