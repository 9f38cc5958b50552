#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "posting/records/FoodPostData.h"
#include "posting/records/TaggedUser.h"

namespace vellora {

// What the posting pipeline asks of the food game (FoodGameDataManager): the last finished meal as the game
// stored it, the caption and tags chosen for it on the compose panel, and its fan comments. The mini-games
// implement it.
class FoodGameResult : public engine::Component {
public:
    // The FoodPostData JSON of the last finished meal ("currentFoodPost"); empty when none.
    virtual std::string CurrentPostData() const = 0;
    virtual std::string CurrentPostDescription() const = 0;
    virtual std::vector<TaggedUser> CurrentTaggedUsers() const = 0;
    // What the compose panel chose for the meal's post: the caption text and the tagged friends.
    virtual void CurrentPostDescription(std::string description) = 0;
    virtual void CurrentTaggedUsers(std::vector<TaggedUser> users) = 0;

    // `count` comment texts for the meal `postData`, or for the stored meal when none is given; with neither
    // (or a stored meal that cannot be read) it logs "no cached post data found!" and gives none.
    virtual std::vector<std::string> GenerateComments(int count, const std::optional<FoodPostData>& postData) = 0;
    // `count` caption texts for the meal, by the same rule.
    virtual std::vector<std::string> GenerateDescriptions(int count, const std::optional<FoodPostData>& postData) = 0;
};

}  // namespace vellora
