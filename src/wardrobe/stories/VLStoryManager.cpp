/*
 * Answers which story the player is on by combining the saved progress with the story lists of the
 * player's gender. The getters go through CurrentIndex, which may write the progress back, so even
 * reading a story can change the player data. StoryCompleted only adds one and leaves the wrap to
 * the next read.
 */
#include "wardrobe/stories/VLStoryManager.h"

#include <stdexcept>

namespace vellora {

namespace {

// The enum value is used directly as an array index, so a value of neither kind is refused before
// it can reach past the two entries.
std::size_t GenderIndex(VLPlayerData::Gender gender) {
    if (gender != VLPlayerData::Gender::Male && gender != VLPlayerData::Gender::Female) {
        throw std::out_of_range("gender");
    }
    return static_cast<std::size_t>(gender);
}

}  // namespace

std::string VLStoryManager::GetDescription() {
    const std::size_t index = CurrentIndex();
    return Stories().storyDescription.at(index);
}

VLStoryData::Location VLStoryManager::GetLocation() {
    const std::size_t index = CurrentIndex();
    return Stories().storyLocation.at(index);
}

VLStoryData::Situation VLStoryManager::GetSituation() {
    const std::size_t index = CurrentIndex();
    return Stories().situation.at(index);
}

void VLStoryManager::StoryCompleted() {
    VLPlayerData& player = Player();
    player.StoryProgress(player.StoryProgress() + 1);
}

void VLStoryManager::OnInstantiated(const engine::CloneMap& map) {
    for (auto& stories : StoryData) stories = map.Remap(stories);
    PlayerData = map.Remap(PlayerData);
}

const VLStoryData& VLStoryManager::Stories() const {
    const VLStoryData* stories = StoryData[GenderIndex(VLPlayerData::gender())].Get();
    if (!stories) throw std::logic_error("VLStoryManager has no stories for the player's gender");
    return *stories;
}

VLPlayerData& VLStoryManager::Player() const {
    VLPlayerData* player = PlayerData.Get();
    if (!player) throw std::logic_error("VLStoryManager has no player data");
    return *player;
}

std::size_t VLStoryManager::CurrentIndex() {
    const std::size_t count = Stories().situation.size();
    VLPlayerData& player = Player();
    const std::int32_t progress = player.StoryProgress();
    // With 10 stories, progress 9 is returned as it is; progress 10 is replaced by the restart
    // index, say 4, which is stored and returned.
    if (progress >= 0 && static_cast<std::size_t>(progress) < count) return static_cast<std::size_t>(progress);
    const std::int32_t restart = StoryRepeatingInitialIndex[GenderIndex(VLPlayerData::gender())];
    player.StoryProgress(restart);
    return static_cast<std::size_t>(restart);
}

}  // namespace vellora
