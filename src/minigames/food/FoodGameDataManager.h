#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "minigames/contracts/FoodGameResult.h"
#include "minigames/food/FoodScriptableObject.h"
#include "posting/comments/FoodCommentsAndCaptions.h"

namespace vellora {

// The food game's side of the posting pipeline: the last finished meal and what the compose panel chose for
// it, kept in stored settings, and the captions and fan comments written from a meal's foods and meal time.
class FoodGameDataManager : public FoodGameResult {
public:
    static constexpr const char* CurrentPostKey = "currentFoodPost";
    static constexpr const char* DescriptionKey = "currentFoodPostDescription";
    static constexpr const char* TaggedUsersKey = "FoodPostTaggedUsers";
    static constexpr const char* NoPostData = "no cached post data found!";

    enum class FoodTime : std::int32_t { Breakfast = 0, Brunch = 1, Lunch = 2, Linner = 3, Dinner = 4, Supper = 5 };

    // The one in the running menu; null outside it.
    static FoodGameDataManager* Instance() { return instance.Get(); }

    // The small food picture a food post shows where it has no table (an art file).
    std::string foodThumbnailSprite;
    // The texts are shuffled in place as they are drawn, as the catalogue of the whole run.
    FoodCommentsAndCaptions* foodCommentsData = nullptr;
    const FoodScriptableObject* foodDB = nullptr;

    // The stored meal ("currentFoodPost"): the FoodPostData JSON of the last finished meal, empty when none.
    static std::string StoredPostData();
    static void StorePostData(const std::string& json);

    std::string CurrentPostData() const override { return StoredPostData(); }
    std::string CurrentPostDescription() const override;
    std::vector<TaggedUser> CurrentTaggedUsers() const override;
    void CurrentPostDescription(std::string description) override;
    // A list the store refuses (an entry too long) is logged and the post goes out untagged.
    void CurrentTaggedUsers(std::vector<TaggedUser> users) override;

    // With no meal given and none stored that can be read, "no cached post data found!" is logged and no
    // texts are given. Courses whose food is not in the catalogue (another player's record) are left out.
    std::vector<std::string> GenerateComments(int count, const std::optional<FoodPostData>& postData) override;
    std::vector<std::string> GenerateDescriptions(int count, const std::optional<FoodPostData>& postData) override;

    // The placeholders of `text` filled from the meal's foods: `names` the course foods' names, `main` and
    // `drink` those of its main food and drink (empty when none).
    static std::string BuildFinalString(std::string text, const std::vector<std::string>& names,
                                        const std::string& main, const std::string& drink);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> Generate(int count, const std::optional<FoodPostData>& postData, bool captions);

    static inline engine::Ref<FoodGameDataManager> instance;
};

}  // namespace vellora
