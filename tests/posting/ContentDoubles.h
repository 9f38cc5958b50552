/*
 * Stands in for the mini-games and the wardrobe when posting code is tested. A test fills public
 * fields or builds a catalogue, hands the double over as the interface, and then reads the fields
 * back to see what was stored, loaded or drawn. Picture requests are queued in loads and are not
 * answered until the test calls done, so the test picks their order and result. Choices that would
 * be random are fixed, which keeps expected values predictable.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "minigames/contracts/FoodGameResult.h"
#include "minigames/contracts/FoodTableDrawer.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "platform/contentpacks/Sprite.h"
#include "wardrobe/contracts/AvatarDrawer.h"

// Test doubles of the mini-games' and the wardrobe's sides of the posting pipeline: content held in fields,
// picture loads kept until the test completes them, drawing recorded.
namespace vellora::testing {

using SpriteAction = std::function<void(std::shared_ptr<const platform::Sprite>)>;

// A picture load the test answers.
struct PendingLoad {
    int first = 0;
    int second = 0;
    SpriteAction done;
};

// Counts up from 0, so 3 gives 0, 1, 2; zero or a negative count gives an empty list.
inline std::vector<int> FirstIndexes(int count) {
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i) indexes.push_back(i);
    return indexes;
}

// Makes a new object on each call, so two pictures of the same file are equal in content but not
// in address.
inline std::shared_ptr<const platform::Sprite> Picture(const std::string& file) {
    return std::make_shared<const platform::Sprite>(platform::Sprite{file});
}

// The interface can change the caption and the tags; genre, templateIndex and meme change when the
// test sets them.
class MemeDouble final : public MemeCatalogue {
public:
    std::vector<Topic> topics;
    int genre = 0;
    int templateIndex = 0;
    int meme = 0;
    int caption = 0;
    std::vector<TaggedUser> tags;
    std::vector<std::string> comments{"meme one", "meme two", "meme three", "meme four"};
    std::vector<PendingLoad> loads;

    // `genres` topics of `templates` templates of `memes` memes, each meme with `overlays` texts and two captions.
    static MemeDouble Catalogue(int genres, int templates, int memes, int overlays) {
        MemeDouble catalogue;
        for (int g = 0; g < genres; ++g) {
            Topic topic{"topic" + std::to_string(g), {}};
            for (int t = 0; t < templates; ++t) {
                // The second name carries both indexes: topic 1, template 2 becomes "m1-2", so a
                // test can tell which picture was used.
                Image image{"template", {"MemePack", "m" + std::to_string(g) + "-" + std::to_string(t)}, {}};
                for (int m = 0; m < memes; ++m) {
                    ImageText text;
                    for (int o = 0; o < overlays; ++o) {
                        // Texts are numbered within their meme and set 0.1 apart in x: "text 0" at
                        // 0.0, "text 1" at 0.1, "text 2" at 0.2.
                        text.MemeDatas.push_back({"text " + std::to_string(o), {1.0f, 0.0f, 0.0f, 1.0f},
                                                  {0.1f * static_cast<float>(o), 0.0f}, {0.5f, 0.25f}});
                    }
                    text.MemePostdata = {{"caption a", "comment a"}, {"caption b", "comment b"}};
                    // push_back stores a copy, so each level is filled completely before it is
                    // added to the one above.
                    image.MemesImagesData.push_back(text);
                }
                topic.listSubImages.push_back(image);
            }
            catalogue.topics.push_back(topic);
        }
        return catalogue;
    }

    // Returns the field itself, so changes a test makes to topics are seen through a reference
    // taken earlier.
    const std::vector<Topic>& All_Memes() const override { return topics; }
    int CurrentMemeGenre() const override { return genre; }
    int CurrentMemeTemplateIndex() const override { return templateIndex; }
    int CurrentMemeIndex() const override { return meme; }
    int CurrentMemeDescriptionIndex() const override { return caption; }
    std::vector<TaggedUser> CurrentTaggedUsers() const override { return tags; }
    void CurrentMemeDescriptionIndex(int index) override { caption = index; }
    void CurrentTaggedUsers(std::vector<TaggedUser> users) override { tags = std::move(users); }
    // The first `count` captions, in order.
    std::vector<int> GetRandomMemeDescription(int count) override { return FirstIndexes(count); }
    // The count must lie between 0 and the number of comments, four unless the test changes them;
    // the range is not checked.
    std::vector<std::string> GetMemeComments(int count) const override {
        return {comments.begin(), comments.begin() + count};
    }
    // Keeps the callback without running it. Requests stay in the order they were made, and an
    // entry is not removed when it is answered.
    void GetTemplateImage(int genereIndex, int templateIndexAsked, SpriteAction action) override {
        loads.push_back({genereIndex, templateIndexAsked, std::move(action)});
    }
};

// Works like MemeDouble, with cities and places in the role of topics and templates.
class TravelDouble final : public TravelCatalogue {
public:
    std::vector<City> cities;
    int country = 0;
    int place = 0;
    int caption = 0;
    std::vector<TaggedUser> tags;
    std::vector<std::string> comments{"trip one", "trip two", "trip three", "trip four"};
    std::vector<PendingLoad> loads;

    static TravelDouble Catalogue(int countries, int places) {
        TravelDouble catalogue;
        for (int c = 0; c < countries; ++c) {
            City city{"country" + std::to_string(c), {}};
            for (int p = 0; p < places; ++p) {
                // For country 1, place 2 the picture is "t1-2" and the first caption "sunny 2";
                // the second caption is "rainy" everywhere.
                city.Place.push_back({"place", {"TravelPack", "t" + std::to_string(c) + "-" + std::to_string(p)},
                                      {{"sunny " + std::to_string(p), "wow"}, {"rainy", "brr"}}});
            }
            catalogue.cities.push_back(city);
        }
        return catalogue;
    }

    const std::vector<City>& AllCities() const override { return cities; }
    int CurrentCountryIndex() const override { return country; }
    int CurrentImageIndex() const override { return place; }
    int CurrentTravelDescriptionIndex() const override { return caption; }
    std::vector<TaggedUser> CurrentTaggedUsers() const override { return tags; }
    void CurrentTravelDescriptionIndex(int index) override { caption = index; }
    void CurrentTaggedUsers(std::vector<TaggedUser> users) override { tags = std::move(users); }
    // The indexes are not checked against the captions. Places made by Catalogue have two, so a
    // count above 2 gives indexes without a caption.
    std::vector<int> GetRandomLocationDescription(int count) override { return FirstIndexes(count); }
    // As with the meme comments, the count may not exceed the size of the list.
    std::vector<std::string> GetComments(int count) const override {
        return {comments.begin(), comments.begin() + count};
    }
    void SetPlaceImage(int countryID, int placeID, SpriteAction action) override {
        loads.push_back({countryID, placeID, std::move(action)});
    }
};

class FoodDouble final : public FoodGameResult {
public:
    // Empty at the start, which stands for no finished meal: a test has to set it before the
    // generators return any text.
    std::string postData;
    std::string description = "Yummy";
    std::vector<TaggedUser> tags;

    std::string CurrentPostData() const override { return postData; }
    std::string CurrentPostDescription() const override { return description; }
    std::vector<TaggedUser> CurrentTaggedUsers() const override { return tags; }
    void CurrentPostDescription(std::string text) override { description = std::move(text); }
    void CurrentTaggedUsers(std::vector<TaggedUser> users) override { tags = std::move(users); }
    // Ignores the meal passed in; whether there are comments depends on postData alone.
    std::vector<std::string> GenerateComments(int count, const std::optional<FoodPostData>&) override {
        return Texts("tasty ", count);
    }
    std::vector<std::string> GenerateDescriptions(int count, const std::optional<FoodPostData>&) override {
        return Texts("meal caption ", count);
    }

private:
    // With postData set, "tasty " and 2 give "tasty 0" and "tasty 1". Without it the result is
    // empty and one error is logged, whatever the count.
    std::vector<std::string> Texts(const std::string& prefix, int count) const {
        std::vector<std::string> texts;
        if (postData.empty()) {
            engine::Log::Error("no cached post data found!");
            return texts;
        }
        for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
        return texts;
    }
};

// Draws nothing; records what it was asked and refuses item ids of `catalogueSize` or more.
class AvatarDouble final : public AvatarDrawer {
public:
    int catalogueSize = 10;
    struct Drawn {
        Gender gender;
        std::vector<std::int32_t> items;
        std::int32_t background;
        std::int32_t skin;
    };
    std::vector<Drawn> drawn;
    // Counted apart, so a test can tell which of the two scaling calls was made.
    int routineScales = 0;
    int directScales = 0;

    void SetAvatar(Gender gender, const std::vector<std::int32_t>& itemIDs, std::int32_t backgroundID,
                   std::int32_t skinColor) override {
        // With the default size, ids 0 to 9 and -1 pass, while 10 and -2 throw. The check runs
        // before anything is stored, so a refused avatar leaves drawn unchanged. Background and
        // skin are not checked.
        for (std::int32_t id : itemIDs) {
            if (id != -1 && (id < 0 || id >= catalogueSize)) throw std::out_of_range("no item " + std::to_string(id));
        }
        drawn.push_back({gender, itemIDs, backgroundID, skinColor});
    }
    void ScaleAvatar(Gender) override { ++routineScales; }
    void ScaleAvatarFunc(Gender) override { ++directScales; }
};

// Records the meals it is given; as the game's table does, it leaves out (and logs) food ids of
// `catalogueSize` or more.
class FoodTableDouble final : public FoodTableDrawer {
public:
    int catalogueSize = 10;
    std::vector<FoodPostData> drawn;

    // Logs one error for each course id outside 0 to catalogueSize - 1 and does not throw; the
    // meal is stored with its full list of courses.
    void CreateFoodTableImage(const FoodPostData& postData) override {
        for (const auto& course : postData.selectedFoods) {
            if (course.id < 0 || course.id >= catalogueSize) engine::Log::Error("no food " + std::to_string(course.id));
        }
        drawn.push_back(postData);
    }
};

}  // namespace vellora::testing
