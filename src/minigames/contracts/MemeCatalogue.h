#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "platform/contentpacks/PackReference.h"
#include "platform/contentpacks/Sprite.h"
#include "posting/records/TaggedUser.h"

namespace vellora {

// What the posting pipeline asks of the meme maker's content (MemeExcelDataContainer): the catalogue of topics,
// templates and memes, the player's current choice, the fan comments of the chosen meme and the template
// pictures. The mini-games implement it.
class MemeCatalogue : public engine::Object {
public:
    // Called once with the finished load: the picture, or null when the pack has none.
    using SpriteAction = std::function<void(std::shared_ptr<const platform::Sprite>)>;

    // One text drawn over a template, its box in coordinates normalised to the picture.
    struct TextOverlay {
        std::string MemeText;
        engine::Color TextColor;
        engine::Vector2 Anchor_MinPos;
        engine::Vector2 Anchor_MaxPos;
    };
    // One caption a meme offers, with the fan comment that goes with it.
    struct PostText {
        std::string Description;
        std::string Comment;
    };
    // One meme: its overlays and its captions.
    struct ImageText {
        std::vector<TextOverlay> MemeDatas;
        std::vector<PostText> MemePostdata;
    };
    // One template: its picture in the meme pack and its memes.
    struct Image {
        std::string Templetename;
        platform::PackReference TempleteImages;
        std::vector<ImageText> MemesImagesData;
    };
    struct Topic {
        std::string memeTopic;
        std::vector<Image> listSubImages;
    };

    // All_Memes[genre].listSubImages[template].MemesImagesData[meme].
    virtual const std::vector<Topic>& All_Memes() const = 0;

    // The player's current choice, kept in the stored settings: topic, template, meme (-1 for none) and the
    // caption chosen on the compose panel (-1 for none).
    virtual int CurrentMemeGenre() const = 0;
    virtual int CurrentMemeTemplateIndex() const = 0;
    virtual int CurrentMemeIndex() const = 0;
    virtual int CurrentMemeDescriptionIndex() const = 0;
    // The friends tagged on the meme post being composed.
    virtual std::vector<TaggedUser> CurrentTaggedUsers() const = 0;
    // What the compose panel chose for the post: the caption (an index into the current meme's captions) and
    // the tagged friends.
    virtual void CurrentMemeDescriptionIndex(int index) = 0;
    virtual void CurrentTaggedUsers(std::vector<TaggedUser> users) = 0;
    // `count` caption indexes of the current meme, taken from a stored cycle.
    virtual std::vector<int> GetRandomMemeDescription(int count) = 0;

    // The Comment texts of the first `count` captions of the current meme.
    virtual std::vector<std::string> GetMemeComments(int count) const = 0;
    // Loads the picture of a template from the meme pack and calls `action` later with it. An index outside the
    // catalogue throws std::out_of_range before anything is loaded.
    virtual void GetTemplateImage(int genereIndex, int templateIndex, SpriteAction action) = 0;
};

}  // namespace vellora
