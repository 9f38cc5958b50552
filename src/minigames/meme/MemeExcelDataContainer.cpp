/*
 * Reads the meme catalogue, checks it against the pack index, and then serves random picks,
 * lookups and pictures from it. The catalogue lives in the object, but the current genre,
 * template, meme and caption live in the settings. Each narrower draw reads the wider choices back
 * from there, so a genre must be stored before templates are drawn, a template before memes, and a
 * meme before captions. FindTemplate and FindMeme are the checked way into the nested lists, and
 * Pick is the one place that moves the stored draw positions.
 */
#include "minigames/meme/MemeExcelDataContainer.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/data/DataFile.h"
#include "core/util/RewardDataHelperClass.h"
#include "engine/Log.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

using Meme = MemeExcelDataContainer;

// Rows must stand in the order of the enum's numbers, because Load uses the number as an index
// into this table. The names are also the spellings accepted for memeTopic in the data.
constexpr EnumName<Meme::MemeTopic> TopicNames[] = {
    {Meme::MemeTopic::MemeMan, "MemeMan"}, {Meme::MemeTopic::Life, "Life"},
    {Meme::MemeTopic::Movies, "Movies"},   {Meme::MemeTopic::Cartoon, "Cartoon"},
    {Meme::MemeTopic::Games, "Games"},     {Meme::MemeTopic::TVshows, "TVshows"},
    {Meme::MemeTopic::Celebrities, "Celebrities"}, {Meme::MemeTopic::Random, "Random"},
};

// Negative indexes fail too, so the -1 that stands for no chosen meme ends as "not found" in the
// lookups.
template <class List>
bool Within(int index, const List& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

int Stored(const char* key, int fallback) { return platform::Settings::Current().GetInt(key, fallback); }
void Store(const char* key, int value) { platform::Settings::Current().SetInt(key, value); }

// Reads x, then y. The unchecked indexing relies on the bounds 2 and 2 passed to Array.
engine::Vector2 ReadPoint(DataReader& entry, std::string_view key) {
    const auto values = entry.Array(key, [](DataReader& value) { return value.AsFloat(0.0f, 1.0f); }, 2, 2);
    return {values[0], values[1]};
}

// Checking label and key while reading means a wrong picture name fails at load, not later when a
// player opens the template.
platform::PackReference ReadPicture(DataReader& entry, std::string_view key, const std::set<std::string>& packKeys) {
    return entry.Object(key, [&](DataReader& reference) {
        platform::PackReference picture{reference.String("label"), reference.String("key")};
        if (picture.label != Meme::PackLabel) reference.Fail("label", "is not the meme pack " + std::string(Meme::PackLabel));
        if (!packKeys.count(picture.key)) reference.Fail("key", "the meme pack has no entry " + picture.key);
        return picture;
    });
}

Meme::TextOverlay ReadOverlay(DataReader& entry) {
    Meme::TextOverlay overlay;
    overlay.MemeText = entry.String("MemeText");
    if (overlay.MemeText.empty()) entry.Fail("MemeText", "is empty");
    const auto colour = entry.Array("TextColor", [](DataReader& value) { return value.AsFloat(0.0f, 1.0f); }, 4, 4);
    overlay.TextColor = {colour[0], colour[1], colour[2], colour[3]};
    overlay.Anchor_MinPos = ReadPoint(entry, "Anchor_MinPos");
    overlay.Anchor_MaxPos = ReadPoint(entry, "Anchor_MaxPos");
    // Equal coordinates are refused as well: corners with x 0.2 and 0.2 would leave a box of no
    // width for the text.
    if (overlay.Anchor_MinPos.x >= overlay.Anchor_MaxPos.x || overlay.Anchor_MinPos.y >= overlay.Anchor_MaxPos.y) {
        entry.Fail("Anchor_MaxPos", "does not lie above and right of Anchor_MinPos");
    }
    return overlay;
}

Meme::ImageText ReadMeme(DataReader& entry) {
    Meme::ImageText meme;
    meme.MemeDatas = entry.Array("MemeDatas", ReadOverlay, 1, Meme::MaxOverlays);
    // At least CommentsPerMeme captions are required; MemeDatas, in contrast, may hold from one to
    // MaxOverlays.
    meme.MemePostdata = entry.Array("MemePostdata", [](DataReader& post) {
        post.OptionalString("DescriptionType");  // an authoring label
        Meme::PostText text{post.String("Description"), post.String("Comment")};
        if (text.Description.empty()) post.Fail("Description", "is empty");
        if (text.Comment.empty()) post.Fail("Comment", "is empty");
        return text;
    }, Meme::CommentsPerMeme);
    return meme;
}

// The entry keys of the pack index `file`: { "entries": { "<key>": { ... }, ... } }.
std::set<std::string> PackKeys(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        std::set<std::string> keys;
        // A missing "entries" becomes a null value, which is not an object, so it ends in the same
        // failure as one of the wrong type.
        const DataReader::Json& entries = root.Value().contains("entries") ? root.Value()["entries"] : DataReader::Json();
        if (!entries.is_object()) root.Fail("entries", "is no object of pack entries");
        for (const auto& entry : entries.items()) keys.insert(entry.key());
        // The index may hold other data at its root; just the names of the entries matter here.
        root.AllowUnknownKeys();
        return keys;
    });
}

}  // namespace

MemeExcelDataContainer::MemeExcelDataContainer(std::vector<Topic> topics, std::vector<platform::PackReference> topicIcons)
    : topics_(std::move(topics)), topicIcons_(std::move(topicIcons)) {
    // Keeps both lists equally long, so a genre that is valid for topics_ is valid for
    // topicIcons_. Missing icons become default references and surplus ones are dropped.
    topicIcons_.resize(topics_.size());
}

MemeExcelDataContainer MemeExcelDataContainer::Load(const std::filesystem::path& file,
                                                    const std::filesystem::path& packIndex) {
    // The keys must be read first, as every picture reference below is checked against them.
    const std::set<std::string> packKeys = PackKeys(packIndex);
    return DataFile::Load(file, [&](DataReader& root) {
        std::vector<platform::PackReference> icons;
        int position = 0;
        auto topics = root.Array("All_Memes", [&](DataReader& entry) {
            Topic topic;
            const MemeTopic kind = entry.EnumByName("memeTopic", TopicNames);
            // The genre number used everywhere else is the position in this list, so the third
            // entry must be Movies, number 2. Together with the exact list length, this makes each
            // genre appear once.
            if (static_cast<int>(kind) != position++) entry.Fail("memeTopic", "is not the genre of this position");
            topic.memeTopic = std::string(TopicNames[static_cast<int>(kind)].name);
            // Icons are gathered in the same order as the topics, so both share the genre index.
            icons.push_back(ReadPicture(entry, "TopicIcon", packKeys));
            topic.listSubImages = entry.Array("listSubImages", [&](DataReader& image) {
                Image templ;
                templ.Templetename = image.String("Templetename");
                templ.TempleteImages = ReadPicture(image, "TempleteImages", packKeys);
                templ.MemesImagesData = image.Array("MemesImagesData", ReadMeme, MemesOffered);
                return templ;
            }, TemplatesOffered);
            return topic;
        }, std::size(TopicNames), std::size(TopicNames));
        return MemeExcelDataContainer(std::move(topics), std::move(icons));
    });
}

// Throws on a bad genre because it returns a reference and has no null to give, unlike the Find
// methods.
const platform::PackReference& MemeExcelDataContainer::TopicIcon(int genre) const {
    if (!Within(genre, topicIcons_)) throw std::out_of_range("No meme genre " + std::to_string(genre));
    return topicIcons_[static_cast<std::size_t>(genre)];
}

// With nothing stored, genre and template fall back to 0, the first entry, but meme and caption
// fall back to -1. Until a meme is stored, the caption and comment calls for the current meme
// therefore find nothing.
int MemeExcelDataContainer::CurrentMemeGenre() const { return Stored(GenreKey, 0); }
int MemeExcelDataContainer::CurrentMemeTemplateIndex() const { return Stored(TemplateKey, 0); }
int MemeExcelDataContainer::CurrentMemeIndex() const { return Stored(MemeKey, -1); }
int MemeExcelDataContainer::CurrentMemeDescriptionIndex() const { return Stored(DescriptionKey, -1); }
// The setters store the number unchecked and leave the other choices alone: after a change of
// genre, the stored template and meme still hold the numbers picked under the old one. Validity is
// tested when they are read.
void MemeExcelDataContainer::CurrentMemeGenre(int genre) { Store(GenreKey, genre); }
void MemeExcelDataContainer::CurrentMemeTemplateIndex(int index) { Store(TemplateKey, index); }
void MemeExcelDataContainer::CurrentMemeIndex(int index) { Store(MemeKey, index); }
void MemeExcelDataContainer::CurrentMemeDescriptionIndex(int index) { Store(DescriptionKey, index); }

// The pointer leads into topics_, so it is good only as long as this container lives and is not
// assigned to.
const MemeCatalogue::Image* MemeExcelDataContainer::FindTemplate(int genre, int templateIndex) const {
    if (!Within(genre, topics_)) return nullptr;
    const auto& templates = topics_[static_cast<std::size_t>(genre)].listSubImages;
    return Within(templateIndex, templates) ? &templates[static_cast<std::size_t>(templateIndex)] : nullptr;
}

const MemeCatalogue::ImageText* MemeExcelDataContainer::FindMeme(int genre, int templateIndex, int meme) const {
    const Image* templ = FindTemplate(genre, templateIndex);
    if (!templ || !Within(meme, templ->MemesImagesData)) return nullptr;
    return &templ->MemesImagesData[static_cast<std::size_t>(meme)];
}

// The helper updates cycle and seed, and both go back to the settings so the next call continues
// from there. Without a seedKey the seed starts at 0 and the updated value is dropped, so no
// permutation carries over. The keys name no genre or template, so all templates share one
// position for their memes.
std::vector<int> MemeExcelDataContainer::Pick(int count, int size, const char* cycleKey, const char* seedKey) {
    int cycle = Stored(cycleKey, 0);
    int seed = seedKey ? Stored(seedKey, 0) : 0;
    std::vector<int> picked = RewardDataHelperClass::GetNextRewardIndexes(count, size, cycle, seed);
    Store(cycleKey, cycle);
    if (seedKey) Store(seedKey, seed);
    return picked;
}

std::vector<int> MemeExcelDataContainer::GetRandomMemeGenre(int count) {
    return Pick(count, static_cast<int>(topics_.size()), GenreCycleKey, nullptr);
}

std::vector<int> MemeExcelDataContainer::GetRandomMemeTemplate(int count) {
    const int genre = CurrentMemeGenre();
    // The stored genre may come from an older catalogue, so it is checked before it is used as an
    // index below.
    if (!Within(genre, topics_)) {
        engine::Log::Error("No templates to offer: the stored meme genre " + std::to_string(genre) + " is not in the catalogue");
        return {};
    }
    return Pick(count, static_cast<int>(topics_[static_cast<std::size_t>(genre)].listSubImages.size()), TemplateCycleKey, nullptr);
}

std::vector<int> MemeExcelDataContainer::GetRandomMemeIndex(int count) {
    const Image* templ = FindTemplate(CurrentMemeGenre(), CurrentMemeTemplateIndex());
    if (!templ) {
        engine::Log::Error("No memes to offer: the stored meme template " + std::to_string(CurrentMemeGenre()) + "/" +
                           std::to_string(CurrentMemeTemplateIndex()) + " is not in the catalogue");
        return {};
    }
    // The only draw that keeps its seed, so repeated calls walk through one permutation, even
    // after a restart.
    return Pick(count, static_cast<int>(templ->MemesImagesData.size()), MemeCycleKey, SeedKey);
}

std::vector<int> MemeExcelDataContainer::GetRandomMemeDescription(int count) {
    const ImageText* meme = FindMeme(CurrentMemeGenre(), CurrentMemeTemplateIndex(), CurrentMemeIndex());
    if (!meme) {
        engine::Log::Error("No captions to offer: the stored meme is not in the catalogue");
        return {};
    }
    return Pick(count, static_cast<int>(meme->MemePostdata.size()), DescriptionCycleKey, nullptr);
}

std::vector<std::string> MemeExcelDataContainer::GetMemeComments(int count) const {
    return GetMemeComments(count, CurrentMemeGenre(), CurrentMemeTemplateIndex(), CurrentMemeIndex());
}

std::vector<std::string> MemeExcelDataContainer::GetMemeComments(int count, int genre, int templateIndex, int meme) const {
    const ImageText* found = FindMeme(genre, templateIndex, meme);
    if (!found) {
        engine::Log::Error("No comments for meme " + std::to_string(genre) + "/" + std::to_string(templateIndex) + "/" +
                           std::to_string(meme) + ": it is not in the catalogue");
        return {};
    }
    // A negative count must become 0 before the cast; -1 would turn into a huge number and return
    // all captions. Asking for 6 of 4 captions gives 4.
    const std::size_t taken = std::min(static_cast<std::size_t>(std::max(count, 0)), found->MemePostdata.size());
    std::vector<std::string> comments;
    for (std::size_t i = 0; i < taken; ++i) comments.push_back(found->MemePostdata[i].Comment);
    return comments;
}

// Unlike the lookups, a template that is not in the catalogue throws here, so callers should pass
// indexes that came from it. The action may receive null when the picture could not be loaded.
void MemeExcelDataContainer::GetTemplateImage(int genereIndex, int templateIndex, SpriteAction action) {
    const Image* templ = FindTemplate(genereIndex, templateIndex);
    if (!templ) {
        throw std::out_of_range("No meme template " + std::to_string(genereIndex) + "/" + std::to_string(templateIndex));
    }
    auto request = platform::ContentPacks::Current().LoadSprite(templ->TempleteImages);
    // The service keeps the request until it completes; a weak hold keeps the request from owning itself.
    std::weak_ptr<platform::ContentPacks::SpriteRequest> weak = request;
    request->completed.AddListener([weak, action = std::move(action)] {
        // Locking holds the request alive while the action uses its value; if the request is
        // already gone, the action is not called.
        auto done = weak.lock();
        if (done && action) action(done->Value());
    });
}

}  // namespace vellora
