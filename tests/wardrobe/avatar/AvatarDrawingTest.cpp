// The avatar as the game draws it: the shipped catalogues, backgrounds and art, under the game's look.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/common/Look.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/stories/VLLocationData.h"

namespace vellora {
namespace {

using Gender = VLPlayerData::Gender;

const std::filesystem::path Shipped = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";

class AvatarDrawingTest : public testsupport::EngineTest {
protected:
    AvatarDrawingTest() {
        auto offscreen = engine::Renderer::CreateOffscreen(200, 400);
        renderer = offscreen.get();
        engine->SetRenderStage(std::move(offscreen));
        engine::Node& node = TestScene().CreateRoot("Avatar");
        node.Rect().PlaceAt({0.0f, 0.0f, 200.0f, 400.0f});
        avatar = &AvatarBuilder::Build(node, *common.GenderSpecificData, backgrounds);
        Frames(1);
    }

    engine::Pixels Draw(Gender gender, const std::vector<std::int32_t>& ids, std::int32_t background, std::int32_t tone) {
        avatar->SetAvatar(gender, ids, background, tone);
        avatar->ScaleAvatarFunc(gender);
        Frames(1);
        return renderer->ReadPixels();
    }

    Look look{Shipped};
    LMCommonWardrobeData common = LMCommonWardrobeData::Load(Shipped, Shipped / "art");
    VLLocationData backgrounds = VLLocationData::Load(Shipped / VLLocationData::DataFile, Shipped / "art");
    engine::Renderer* renderer = nullptr;
    VLAvatarDressupManager* avatar = nullptr;
};

TEST_F(AvatarDrawingTest, EveryLayerOfAnOutfitIsDrawnAndTheToneReachesTheSkin) {
    testsupport::LogCapture log;
    // Female: a blouse, a skirt, heels, a scarf, a shoulder bag and a bracelet at the beach; male: a jacket over an
    // inner shirt with a tie, trousers and formal shoes in the office.
    // The first item of each type (of a top, the first that shows an inner shirt).
    const auto wornIds = [this](Gender gender, std::initializer_list<VLWardrobeData::ImageType> types) {
        std::vector<std::int32_t> ids;
        for (const auto type : types) {
            for (const WardrobeItem& item : common.GenderSpecificData->Wardrobe(gender).WardrobeList) {
                if (item.Type == type && (type != VLWardrobeData::ImageType::Top || item.ShirtHaveInner)) {
                    ids.push_back(item.ID);
                    break;
                }
            }
        }
        return ids;
    };
    using T = VLWardrobeData::ImageType;
    const auto female = wornIds(Gender::Female, {T::Top, T::Bottom, T::Shoes, T::Scarf, T::HandBag1, T::Hand});
    const auto male = wornIds(Gender::Male, {T::TopInner, T::Top, T::Tie, T::Bottom, T::Shoes, T::Beard});
    const engine::Pixels fair = Draw(Gender::Female, female, 2, 0);
    const engine::Pixels dark = Draw(Gender::Female, female, 2, 3);
    EXPECT_NE(fair.rgb, dark.rgb);
    const engine::Pixels man = Draw(Gender::Male, male, 5, 1);
    EXPECT_NE(man.rgb, dark.rgb);
    EXPECT_EQ(avatar->GetItemIDs().size(), male.size() + 2) << "with the male starters";
    // No picture is missing and no palette slot is left without a colour.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace vellora
