/*
 * Keeps the finished meal, its description and its tags in stored settings, and writes captions or
 * comments for a meal. Generate does the writing for both kinds: it resolves the meal's foods,
 * shares the wanted count among general, food type and meal time texts, draws them from shuffled
 * lists and passes each through BuildFinalString to fill in food names. The posting side reads the
 * meal back from the settings, so StorePostData has to run before it asks for the current post.
 */
#include "minigames/food/FoodGameDataManager.h"

#include <array>
#include <string_view>

#include "core/util/ArraySettings.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "minigames/food/FoodGameManager.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

using Food = FoodScriptableObject;
using Texts = FoodCommentsAndCaptions;

Texts::FoodType TextKind(Food::Type type) {
    switch (type) {
        case Food::Type::Main: return Texts::FoodType::MainFood;
        case Food::Type::Dessert: return Texts::FoodType::Dessert;
        case Food::Type::Drink: return Texts::FoodType::Drinks;
        default: return Texts::FoodType::SideFood;  // appetizers and fruit
    }
}

// Pairs the six meal times: 0 and 1 give the first group, 2 and 3 the second, 4 and 5 the third. A
// number outside that range still gets a group, -1 the first and 9 the last.
Texts::FoodTime TextTime(int foodTime) {
    if (foodTime <= 1) return Texts::FoodTime::Breakfast_And_Brunch;
    if (foodTime <= 3) return Texts::FoodTime::Lunch_And_Linner;
    return Texts::FoodTime::Dinner_And_Supper;
}

// The search resumes behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The placeholder must not be empty, since an empty match is
// found at each position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The first `count` texts of `list` after shuffling it in place.
template <class Entry, class Take>
void Draw(std::vector<Entry>& list, int count, std::vector<std::string>& out, Take take) {
    if (count == 0) return;
    for (const Entry& entry : FoodGameManager::ShuffleAndGenerateRandomItems(list, count)) out.push_back(take(entry));
}

}  // namespace

void FoodGameDataManager::Awake() { instance = this; }

// Clears the shared pointer only if it still names this object, so destroying an older manager
// after a newer one awoke leaves the newer one reachable.
void FoodGameDataManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

std::string FoodGameDataManager::StoredPostData() { return platform::Settings::Current().GetString(CurrentPostKey); }

void FoodGameDataManager::StorePostData(const std::string& json) {
    platform::Settings::Current().SetString(CurrentPostKey, json);
}

std::string FoodGameDataManager::CurrentPostDescription() const {
    return platform::Settings::Current().GetString(DescriptionKey);
}

void FoodGameDataManager::CurrentPostDescription(std::string description) {
    platform::Settings::Current().SetString(DescriptionKey, description);
}

std::vector<TaggedUser> FoodGameDataManager::CurrentTaggedUsers() const {
    std::vector<TaggedUser> users;
    // Tags are parsed one by one, so an unreadable entry is logged and dropped while the others
    // are kept.
    for (const std::string& text : ArraySettings::GetStringArray(TaggedUsersKey)) {
        if (auto user = TaggedUser::FromJsonText(text)) {
            users.push_back(*user);
        } else {
            engine::Log::Error("FoodGameDataManager: a stored tag is unreadable: " + user.Error());
        }
    }
    return users;
}

void FoodGameDataManager::CurrentTaggedUsers(std::vector<TaggedUser> users) {
    std::vector<std::string> texts;
    for (const TaggedUser& user : users) texts.push_back(user.ToJsonText());
    // When the list is refused, an empty one is written in its place, so that tags still stored
    // from an earlier post do not end up on this one.
    if (ArraySettings::SetStringArray(TaggedUsersKey, texts)) return;
    engine::Log::Error("FoodGameDataManager: the tags could not be stored; the food post goes out untagged");
    ArraySettings::SetStringArray(TaggedUsersKey, {});
}

std::vector<std::string> FoodGameDataManager::GenerateComments(int count, const std::optional<FoodPostData>& postData) {
    return Generate(count, postData, false);
}

std::vector<std::string> FoodGameDataManager::GenerateDescriptions(int count,
                                                                   const std::optional<FoodPostData>& postData) {
    return Generate(count, postData, true);
}

std::vector<std::string> FoodGameDataManager::Generate(int count, const std::optional<FoodPostData>& postData,
                                                       bool captions) {
    // A meal passed in wins; the stored one is parsed only when none was given.
    std::optional<FoodPostData> meal = postData;
    if (!meal) {
        if (auto stored = FoodPostData::FromJsonText(StoredPostData())) meal = *stored;
    }
    if (!meal) {
        engine::Log::Error(NoPostData);
        return {};
    }
    if (!foodDB || !foodCommentsData) {
        engine::Log::Error("FoodGameDataManager: no food catalogue or texts to write from");
        return {};
    }
    // Another player's meal may name foods this catalogue lacks: those courses are left out.
    std::vector<const Food::Item*> foods;
    for (const auto& course : meal->selectedFoods) {
        if (const auto* item = foodDB->Find(course.id)) {
            foods.push_back(item);
        } else {
            engine::Log::Error("FoodGameDataManager: no food " + std::to_string(course.id) + " in the catalogue");
        }
    }
    // Past this point there is at least one food, which pick relies on when it draws an index.
    if (foods.empty()) return {};
    engine::RandomSource& random = engine::Random::Current();
    const auto pick = [&] { return foods[random.NextInt(0, static_cast<int>(foods.size()))]; };

    // Throws each wanted text into one of three groups at random, so the shares always add up to
    // count: for 5 they may be 2, 0 and 3.
    std::array<int, 3> groups{};
    for (int i = 0; i < count; ++i) ++groups[random.NextInt(0, 3)];
    // The kind comes from one randomly picked course and holds for the whole batch, so a meal of a
    // main, a dessert and a drink gets type texts for just one of these.
    const Texts::FoodType kind = TextKind(pick()->FoodType);
    const Texts::FoodTime time = TextTime(meal->foodTime);

    std::vector<std::string> texts;
    try {
        Draw(foodCommentsData->generalCommentsData, groups[0], texts,
             [captions](const Texts::GeneralComments& entry) { return captions ? entry.Captions : entry.Comments; });
        // Only the first entry of the matching kind is drawn from. If the kind has no entry, its
        // share is not handed to the other groups and fewer than count texts come back.
        for (auto& entry : foodCommentsData->foodTypeCommentsData) {
            if (entry.foodType != kind) continue;
            Draw(captions ? entry.Captions : entry.Comments, groups[1], texts, [](const std::string& t) { return t; });
            break;
        }
        for (auto& entry : foodCommentsData->foodTimeCommentsData) {
            if (entry.foodTime != time) continue;
            Draw(captions ? entry.Captions : entry.Comments, groups[2], texts, [](const std::string& t) { return t; });
            break;
        }
    } catch (const std::invalid_argument& refused) {
        // A refused draw gives up the whole batch, including texts already drawn from earlier
        // groups.
        engine::Log::Error(std::string("FoodGameDataManager: ") + refused.what());
        return {};
    }

    std::string main, drink;
    std::vector<std::string> names;
    for (const auto* item : foods) {
        if (item->FoodType == Food::Type::Main) main = item->FoodName;
        if (item->FoodType == Food::Type::Drink) drink = item->FoodName;
    }
    for (std::string& text : texts) {
        // The name is picked anew for each text, so two texts may speak of different courses, but
        // within one text the same name fills each food placeholder.
        const std::string name = pick()->FoodName;
        text = BuildFinalString(std::move(text), {name}, main, drink);
    }
    return texts;
}

// Without a drink or main course the picked name stands in: "(drink) and (Food item)" with the
// name "Soup" and no drink becomes "Soup and Soup".
std::string FoodGameDataManager::BuildFinalString(std::string text, const std::vector<std::string>& names,
                                                  const std::string& main, const std::string& drink) {
    const std::string name = names.empty() ? std::string() : names.front();
    // Order matters: the closed forms come before the unclosed "(Food item". Were that one first,
    // "(Food item)" would turn into "Soup)" with a stray bracket.
    static constexpr std::string_view Food[] = {"(Food item)", "(food item)", "(food item )", "(Food item )",
                                                "(Food item",  "(food item name)", "(food  item", "(side dish)"};
    for (std::string_view placeholder : Food) ReplaceAll(text, placeholder, name);
    ReplaceAll(text, "(drink)", drink.empty() ? name : drink);
    ReplaceAll(text, "(main course)", main.empty() ? name : main);
    ReplaceAll(text, "(b/l/d)", name);
    // Runs last so that it also strips the mark from food names that were just inserted.
    ReplaceAll(text, "(Clone)", "");
    return text;
}

}  // namespace vellora
