#pragma once

namespace engine {
class Node;
}

namespace vellora {

class VLAvatarDressupManager;
class VLGenderSpecificData;
class VLLocationData;

// Builds the layered avatar wherever a dress-up picture is shown (the dress-up game, the compose panel, post
// pictures): the background over the whole frame, and the two bodies centred in it, each with its layers in
// the order and with the slot kinds of AvatarLayers. Both bodies stay hidden until the avatar is scaled.
//
// Names under the avatar's node: "Background", "FemaleBody" and "MaleBody"; under a body: "Body", the female
// "Hand", one node per slot named after its item kind ("Top", "HandBag1" …), and "ScarfHairMask",
// "HandBag1Back", "HandBag1Front" … for the extra layers.
class AvatarBuilder {
public:
    // Puts the avatar on `node`, filling its rect, with the catalogues, tones and backgrounds it draws from.
    static VLAvatarDressupManager& Build(engine::Node& node, const VLGenderSpecificData& genderData,
                                         const VLLocationData& backgrounds);
};

}  // namespace vellora
