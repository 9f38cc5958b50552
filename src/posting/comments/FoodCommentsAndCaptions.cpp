/*
 * Loads the comments and captions for food posts from a data file into three lists: general ones,
 * ones by food type and ones by food time. The two grouped lists share ReadGroups, which also
 * checks that each known type or time is present, so a gap in the data shows up at loading and not
 * when a post is made.
 */
#include "posting/comments/FoodCommentsAndCaptions.h"

#include <string_view>

#include "core/data/DataFile.h"

namespace vellora {

namespace {

using Texts = FoodCommentsAndCaptions;

constexpr EnumName<Texts::FoodType> FoodTypeNames[] = {
    {Texts::FoodType::MainFood, "MainFood"},
    {Texts::FoodType::SideFood, "SideFood"},
    {Texts::FoodType::Drinks, "Drinks"},
    {Texts::FoodType::Dessert, "Dessert"},
};

constexpr EnumName<Texts::FoodTime> FoodTimeNames[] = {
    {Texts::FoodTime::Breakfast_And_Brunch, "Breakfast_And_Brunch"},
    {Texts::FoodTime::Lunch_And_Linner, "Lunch_And_Linner"},
    {Texts::FoodTime::Dinner_And_Supper, "Dinner_And_Supper"},
};

// Comments and captions both go through here, so they share the TextsPerPost setting that the
// general list also uses.
std::vector<std::string> ReadTexts(DataReader& entry, std::string_view key) {
    return entry.Array(
        key, [](DataReader& text) { return text.AsString(); }, Texts::TextsPerPost);
}

// The groups under `key`, each named by its `kindKey` member (`kind`); every name of `names` needs one.
template <class Group, class Kind, std::size_t N>
std::vector<Group> ReadGroups(DataReader& root, std::string_view key, std::string_view kindKey, Kind Group::*kind,
                              const EnumName<Kind> (&names)[N]) {
    // The member pointer `kind` lets one body fill both group types, writing foodType in one and
    // foodTime in the other.
    auto groups = root.Array(key, [&](DataReader& entry) {
        Group group;
        group.*kind = entry.EnumByName(kindKey, names);
        group.Comments = ReadTexts(entry, "Comments");
        group.Captions = ReadTexts(entry, "Captions");
        return group;
    });
    // Looks for absent names only: a file with MainFood twice but no Drinks fails on Drinks, while
    // the repeated group itself is not reported.
    for (const auto& name : names) {
        bool found = false;
        for (const auto& group : groups) found = found || group.*kind == name.value;
        if (!found) root.Fail(key, "has no entry for " + std::string(name.name));
    }
    return groups;
}

}  // namespace

FoodCommentsAndCaptions FoodCommentsAndCaptions::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        FoodCommentsAndCaptions texts;
        texts.generalCommentsData = root.Array(
            "generalCommentsData",
            [](DataReader& entry) {
                // A general entry pairs one comment with one caption, unlike the groups, which
                // hold a list of each.
                return GeneralComments{entry.String("Comments"), entry.String("Captions")};
            },
            TextsPerPost);
        texts.foodTypeCommentsData =
            ReadGroups(root, "foodTypeCommentsData", "foodType", &FoodTypeComments::foodType, FoodTypeNames);
        texts.foodTimeCommentsData =
            ReadGroups(root, "foodTimeCommentsData", "foodTime", &FoodTimeComments::foodTime, FoodTimeNames);
        return texts;
    });
}

}  // namespace vellora
