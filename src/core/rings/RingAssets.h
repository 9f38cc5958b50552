#pragma once
#include <array>
#include <filesystem>
#include <memory>

#include "core/rings/StackableItemsData.h"

namespace vellora {

// The five rings of the upload boards, one per game and one for the premium reward, each read from its file
// in the rings folder: meme.json, dressup.json, food.json, premium.json and travel.json.
struct RingAssets {
    std::shared_ptr<StackableItemsData> meme;
    std::shared_ptr<StackableItemsData> dressUp;
    std::shared_ptr<StackableItemsData> food;
    std::shared_ptr<StackableItemsData> premium;
    std::shared_ptr<StackableItemsData> travel;

    // In the boards' order: meme, dress-up, food, premium, travel.
    std::array<std::shared_ptr<StackableItemsData>, 5> All() const { return {meme, dressUp, food, premium, travel}; }

    // Reads the five files; faults (a prefix two rings share among them) throw DataError naming the file.
    static RingAssets Load(const std::filesystem::path& folder);
};

}  // namespace vellora
