/*
 * Tests the dress-up slots by themselves, without an avatar around them. Each test builds bare
 * picture nodes, adds a slot component to one of them, connects the picture fields by hand and
 * then works the slot through SetImage, DisableImage and SetLastActive. What is checked is whether
 * the picture shows and which id the slot reports, and for scarves and handbags also that the
 * extra layers appear and vanish with the item.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "wardrobe/TestWardrobe.h"
#include "wardrobe/avatar/VLDressupHandbagImage.h"
#include "wardrobe/avatar/VLDressupScarfImage.h"

namespace vellora {
namespace {

using namespace wardrobetest;

class DressupSlotsTest : public testsupport::EngineTest {
protected:
    // Starts hidden, so a picture seen later must have been switched on by the slot.
    engine::Image& Layer(const std::string& name) {
        engine::Node& node = TestScene().CreateRoot(name);
        auto& image = node.AddComponent<engine::Image>();
        image.SetEnabled(false);
        return image;
    }

    template <class Slot>
    Slot& MakeSlot(const std::string& name) {
        engine::Image& image = Layer(name);
        auto& slot = image.GetNode().AddComponent<Slot>();
        slot.Image = &image;
        return slot;
    }

    // Whether the slot's picture shows, and the id it reports.
    static std::string State(const VLDressupImage& slot) {
        return std::string(slot.Image->Enabled() ? "shown " : "hidden ") + std::to_string(slot.GetID());
    }

    const WardrobeItem first = Item(3, Type::Top);
    const WardrobeItem second = Item(4, Type::Top);
};

TEST_F(DressupSlotsTest, APlainSlotKeepsWhatIsWornAgainAToggleTakesItOff) {
    struct Case {
        const char* slot;
        VLDressupImage* under;
        const char* fresh;        // bringing back on a slot that never showed anything
        const char* wornAgain;    // after wearing the shown item again
        const char* broughtBack;  // after wearing another, hiding it and bringing it back
    };
    VLDressupImage& plain = MakeSlot<VLDressupImage>("Plain");
    VLDressupToggleImage& toggle = MakeSlot<VLDressupToggleImage>("Toggle");
    const Case cases[] = {
        {"plain", &plain, "hidden -1", "shown 3", "shown 4"},
        {"toggle", &toggle, "hidden -1", "hidden -1", "hidden -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        VLDressupImage& slot = *c.under;
        // Nothing has been worn yet, so there is nothing to bring back: the slot stays hidden and
        // reports -1.
        slot.SetLastActive();
        EXPECT_EQ(State(slot), c.fresh);
        EXPECT_TRUE(slot.SetImage(first));
        EXPECT_EQ(State(slot), "shown 3");
        EXPECT_EQ(Picture(*slot.Image), "Worn3");
        EXPECT_EQ(slot.Image->SlotColors(), first.Colors);
        // The result tells whether the item is on afterwards: true for the plain slot, which keeps
        // it, and false for the toggle, which has just taken it off.
        EXPECT_EQ(slot.SetImage(first), &slot == &plain);
        EXPECT_EQ(State(slot), c.wornAgain);
        // The plain slot swaps item 3 for item 4, while the toggle, emptied by the step before,
        // puts item 4 on afresh. Both are then hidden, and only the plain one brings item 4 back.
        slot.SetImage(second);
        slot.DisableImage();
        EXPECT_EQ(State(slot), "hidden -1");
        slot.SetLastActive();
        EXPECT_EQ(State(slot), c.broughtBack);
        // Holds for the toggle too, although it is hidden: taking an item off leaves its picture
        // set, so Enabled and not the sprite tells what is worn.
        EXPECT_EQ(Picture(*slot.Image), "Worn4");
    }
    // The tile picture is worn when an item has no worn picture of its own.
    WardrobeItem tileOnly = first;
    // The helper gives item 3 both a "Tile3" and a "Worn3" picture; without the second the slot
    // has to fall back on the first.
    tileOnly.GameSprite.clear();
    plain.SetImage(tileOnly);
    EXPECT_EQ(Picture(*plain.Image), "Tile3");
}

TEST_F(DressupSlotsTest, AScarfShowsItsHairMaskWhileItIsWorn) {
    auto& scarf = MakeSlot<VLDressupScarfImage>("Scarf");
    engine::Image& mask = Layer("ScarfHairMask");
    // Node and image both start switched off, so the scarf has to turn on each of them before the
    // mask can be seen.
    mask.GetNode().SetActive(false);
    scarf.HairMask = &mask;
    WardrobeItem withMask = Item(12, Type::Scarf);
    withMask.MaskSprite = "Mask12";

    scarf.SetImage(withMask);
    EXPECT_TRUE(mask.GetNode().ActiveSelf());
    EXPECT_TRUE(mask.Enabled());
    EXPECT_EQ(Picture(mask), "Mask12");
    EXPECT_EQ(mask.SlotColors(), withMask.Colors);

    // Wearing the same scarf again takes it off, and the mask has to go with it.
    EXPECT_FALSE(scarf.SetImage(withMask));
    EXPECT_FALSE(mask.GetNode().ActiveSelf());
    EXPECT_FALSE(mask.Enabled());

    // The scarf is off at this point, so this puts it on again; now DisableImage has to hide the
    // mask, not a second wearing.
    scarf.SetImage(withMask);
    scarf.DisableImage();
    EXPECT_FALSE(mask.Enabled());

    // A scarf without a mask shows none, not the mask of an earlier scarf.
    scarf.SetImage(withMask);
    scarf.SetImage(Item(13, Type::Scarf));
    EXPECT_EQ(scarf.GetID(), 13);
    EXPECT_FALSE(mask.Enabled());
}

TEST_F(DressupSlotsTest, AHandbagShowsItsBackAndFrontLayers) {
    auto& bag = MakeSlot<VLDressupHandbagImage>("HandBag1");
    engine::Image& back = Layer("HandBag1Back");
    engine::Image& front = Layer("HandBag1Front");
    bag.HandbagBack = &back;
    bag.HandbagFront = &front;
    WardrobeItem layered = Item(8, Type::HandBag1);
    layered.AdditionaSprites = {"Back8", "Front8"};

    EXPECT_TRUE(bag.SetImage(layered));
    EXPECT_EQ(Picture(back), "Back8");
    EXPECT_EQ(Picture(front), "Front8");
    EXPECT_TRUE(back.Enabled() && front.Enabled() && bag.Image->Enabled());

    EXPECT_FALSE(bag.SetImage(layered));
    EXPECT_FALSE(back.Enabled() || front.Enabled() || bag.Image->Enabled());
    EXPECT_EQ(bag.GetID(), -1);

    // Short of its layers: the bag alone.
    EXPECT_TRUE(bag.SetImage(Item(13, Type::HandBag1)));
    EXPECT_TRUE(bag.Image->Enabled());
    EXPECT_FALSE(back.Enabled() || front.Enabled());

    // The plain bag 13 is still worn here, so this also swaps it for one with layers before
    // everything is hidden.
    bag.SetImage(layered);
    bag.DisableImage();
    EXPECT_FALSE(back.Enabled() || front.Enabled() || bag.Image->Enabled());
    bag.SetLastActive();
    EXPECT_EQ(bag.GetID(), -1) << "brought back, but hidden";
}

}  // namespace
}  // namespace vellora
