#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "scenes/common/AvatarBuilder.h"
#include "wardrobe/TestWardrobe.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"

namespace vellora::wardrobetest {

// The items the avatar tests wear. Female: two tops, two bottoms, a dress, a belt, a purse, two handbags with
// their layers, leggings, shoes, a scarf with its mask, a handbag without layers, a tie (no female slot), a
// second dress. Male: a jacket that shows an inner shirt and allows a tie, a tuxedo jacket that allows a bow
// tie, an inner dress shirt that allows both, an inner tee that allows neither, a tie, a bow tie, a hat, a
// turban, a bottom, and a dress shirt worn as a top that allows a tie but shows no inner shirt; item 0 is the
// plain t-shirt.
inline std::shared_ptr<VLGenderSpecificData> RuleData() {
    std::map<std::int32_t, WardrobeItem> female;
    const std::pair<std::int32_t, Type> femaleTypes[] = {
        {1, Type::Top},      {2, Type::Top},      {3, Type::Bottom},   {4, Type::Bottom},    {5, Type::FullDress},
        {6, Type::Belt},     {7, Type::Purse},    {8, Type::HandBag1}, {9, Type::HandBag2},  {10, Type::Leggings},
        {11, Type::Shoes},   {12, Type::Scarf},   {13, Type::HandBag1}, {14, Type::Tie},     {20, Type::FullDress},
    };
    for (const auto& [id, type] : femaleTypes) female[id] = Item(id, type);
    for (const std::int32_t bag : {8, 9}) female[bag].AdditionaSprites = {"Back" + std::to_string(bag), "Front" + std::to_string(bag)};
    female[12].MaskSprite = "Mask12";

    std::map<std::int32_t, WardrobeItem> male;
    const auto add = [&male](std::int32_t id, Type type, bool inner, bool tie, bool bowTie) {
        WardrobeItem item = Item(id, type);
        item.ShirtHaveInner = inner;
        item.WearTie = tie;
        item.WearBoeTie = bowTie;
        male[id] = item;
    };
    add(0, Type::Top, false, false, false);
    add(1, Type::Top, true, true, false);
    add(2, Type::Top, true, false, true);
    add(3, Type::TopInner, false, true, true);
    add(4, Type::TopInner, false, false, false);
    add(5, Type::Tie, false, false, false);
    add(6, Type::BoeTie, false, false, false);
    add(7, Type::Hat, false, false, false);
    add(8, Type::Turban, false, false, false);
    add(9, Type::Bottom, false, false, false);
    add(10, Type::Top, false, true, false);
    return GenderData(female, male);
}

// One avatar, 400 by 800, in a test scene.
class AvatarTest : public testsupport::EngineTest {
protected:
    AvatarTest() {
        engine::Node& node = TestScene().CreateRoot("Avatar");
        node.Rect().PlaceAt({0.0f, 0.0f, 400.0f, 800.0f});
        avatar = &AvatarBuilder::Build(node, *data, *backgrounds);
        Frames(1);
        VLPlayerData::gender(Gender::Female);
    }

    // What the avatar of `gender` shows after drawing `ids`.
    std::vector<std::int32_t> Drawn(Gender gender, const std::vector<std::int32_t>& ids) {
        VLPlayerData::gender(gender);
        avatar->SetAvatar(gender, ids, 0, 0);
        return avatar->GetItemIDs();
    }

    // The shown pictures of `gender`'s body, back first.
    std::vector<std::string> ShownLayers(Gender gender) {
        std::vector<std::string> layers;
        engine::Node& body = At(gender == Gender::Female ? "Avatar/FemaleBody" : "Avatar/MaleBody");
        for (const auto& layer : body.Children()) {
            const auto* image = layer->GetComponent<engine::Image>();
            if (layer->ActiveSelf() && image && image->Enabled()) layers.push_back(layer->Name() + ":" + Picture(*image));
        }
        return layers;
    }

    std::shared_ptr<VLGenderSpecificData> data = RuleData();
    std::shared_ptr<VLLocationData> backgrounds = Backgrounds();
    VLAvatarDressupManager* avatar = nullptr;
};

}  // namespace vellora::wardrobetest
