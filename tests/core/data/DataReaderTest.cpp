/*
 * Checks DataReader, which turns JSON into typed records and reports the first fault with the file
 * and the path to the entry. The first half reads a nested record, foods with topics with options,
 * through small reader functions that call one another, and then breaks that record in one place
 * at a time. The second half calls the getters directly for ranges, kinds of value, enums and
 * optional fields. Most faults go through FaultOf, which turns the thrown DataError into text to
 * compare.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/DataReader.h"

namespace {

using vellora::DataError;
using vellora::DataReader;
using vellora::EnumName;

// The gap before 4 makes the number differ from the position in the table, so a lookup by index
// would not pass for one by value.
enum class Kind { Burger = 0, Pizza = 1, Salad = 4 };
constexpr EnumName<Kind> KindNames[] = {{Kind::Burger, "Burger"}, {Kind::Pizza, "Pizza"}, {Kind::Salad, "Salad"}};

const std::string File = "data/food/FoodScriptableObject.json";

// The message of the DataError that reading `text` with `read` throws, or "no fault".
std::string FaultOf(const std::string& text, const std::function<void(DataReader&)>& read) {
    // Parsing stays outside the try block, so a mistake in a test's own JSON is not taken for a
    // fault of the reader.
    const auto json = DataReader::Json::parse(text);
    DataReader root(json, File);
    try {
        // The function runs through Read rather than being called directly, so the root goes
        // through the same checks as the nested objects, among them the one for unknown keys.
        root.Read(read);
    } catch (const DataError& error) {
        return error.what();
    }
    return "no fault";
}

struct Topic {
    int maxSelect;
    std::vector<std::string> options;
};

struct Food {
    std::string name;
    Kind kind;
    float price;
    bool vegan;
    std::optional<int> spice;
    std::vector<Topic> topics;
};

Topic ReadTopic(DataReader& r) {
    // The braces fix the order, MaxSelect before Options, so a MaxSelect of 0 is reported before
    // the options are looked at. The comparison below needs both values and can only follow: 6
    // with five options passes the lower bound of 1 and fails there. The size is cast to int to
    // compare signed with signed.
    Topic topic{r.Int("MaxSelect", 1), r.Array("Options", [](DataReader& o) { return o.AsString(); }, 1)};
    if (topic.maxSelect > static_cast<int>(topic.options.size()))
        r.Fail("MaxSelect", std::to_string(topic.maxSelect) + " is more than the " +
                                std::to_string(topic.options.size()) + " options");
    return topic;
}

// Braced initialisation reads the fields in the order written, so the first fault is the first in the file.
Food ReadFood(DataReader& r) {
    // A missing Vegan becomes false, while a missing Spice stays empty, so no spice given can be
    // told from a spice of 0. Price has a lower bound only.
    return {.name = r.String("Name"),
            .kind = r.EnumByName("Kind", KindNames),
            .price = r.Float("Price", 0),
            .vegan = r.OptionalBool("Vegan").value_or(false),
            .spice = r.OptionalInt("Spice", 0, 3),
            .topics = r.Array("Topics", ReadTopic)};
}

// The last argument is the least number of entries, so an empty AllFoods is a fault, whereas a
// food may have no topics.
std::vector<Food> ReadFoods(DataReader& r) { return r.Array("AllFoods", ReadFood, 1); }

TEST(DataReaderTest, ReadsNestedRecords) {
    // Toast leaves out both optional keys and Margherita gives both, so each optional field is
    // read once absent and once present. The price 2 is written without a decimal point and must
    // still do for a float.
    const auto json = DataReader::Json::parse(R"({"AllFoods": [
        {"Name": "Toast", "Kind": "Burger", "Price": 2, "Topics": []},
        {"Name": "Margherita", "Kind": "Pizza", "Price": 7.5, "Vegan": true, "Spice": 1,
         "Topics": [{"MaxSelect": 2, "Options": ["Basil", "Olives"]}]}]})");
    DataReader root(json, File);
    const auto foods = root.Read(ReadFoods);

    ASSERT_EQ(foods.size(), 2u);
    EXPECT_EQ(foods[0].name, "Toast");
    EXPECT_FALSE(foods[0].vegan);
    EXPECT_EQ(foods[0].spice, std::nullopt);
    EXPECT_EQ(foods[1].kind, Kind::Pizza);
    EXPECT_FLOAT_EQ(foods[1].price, 7.5f);
    EXPECT_TRUE(foods[1].vegan);
    EXPECT_EQ(foods[1].spice, 1);
    ASSERT_EQ(foods[1].topics.size(), 1u);
    EXPECT_EQ(foods[1].topics[0].options, (std::vector<std::string>{"Basil", "Olives"}));
}

TEST(DataReaderTest, FaultsNameFileAndPathOfTheEntry) {
    const std::string food = R"("Name": "Toast", "Kind": "Burger", "Price": 2)";
    struct Case {
        std::string text;
        std::string fault;
    };
    // Each row breaks one thing in an otherwise good record. The path grows by a key or an index
    // per level, as in AllFoods[0].Topics[0].Options[0], and a fault in the root itself has no
    // path. An unknown key is reported at the object that holds it. The misspelt AllFods row also
    // shows the order: the missing AllFoods is reported, not the unknown key, so the fields are
    // read before the leftover keys are checked.
    const Case cases[] = {
        {R"({"AllFoods": [{)" + food + R"(, "Topics": [{"MaxSelect": 6, "Options": ["a","b","c","d","e"]}]}]})",
         "AllFoods[0].Topics[0].MaxSelect: 6 is more than the 5 options"},
        {R"({"AllFoods": [{)" + food + R"(, "Topics": [{"MaxSelect": 0, "Options": ["a"]}]}]})",
         "AllFoods[0].Topics[0].MaxSelect: 0 is less than 1"},
        {R"({"AllFoods": [{)" + food + R"(, "Topics": [], "Prize": 3}]})", "AllFoods[0]: unknown key \"Prize\""},
        {R"({"AllFoods": [{)" + food + R"(, "Topics": [{"MaxSelect": 1, "Options": []}]}]})",
         "AllFoods[0].Topics[0].Options: has 0 entries, fewer than 1"},
        {R"({"AllFoods": [{)" + food + R"(, "Topics": [{"MaxSelect": 1, "Options": [3]}]}]})",
         "AllFoods[0].Topics[0].Options[0]: expected a string, found 3"},
        {R"({"AllFoods": [{"Kind": "Burger", "Price": 2, "Topics": []}]})", "AllFoods[0].Name: missing"},
        {R"({"AllFoods": [{"Name": "Toast", "Kind": "Pasta", "Price": 2, "Topics": []}]})",
         "AllFoods[0].Kind: \"Pasta\" is not one of Burger, Pizza, Salad"},
        {R"({"AllFoods": [{)" + food + R"(, "Spice": 2.5, "Topics": []}]})",
         "AllFoods[0].Spice: expected a whole number, found 2.5"},
        {R"({"AllFoods": [{)" + food + R"(, "Vegan": 1, "Topics": []}]})",
         "AllFoods[0].Vegan: expected true or false, found 1"},
        {R"({"AllFoods": [{"Name": "Toast", "Kind": "Burger", "Price": -0.5, "Topics": []}]})",
         "AllFoods[0].Price: -0.5 is less than 0.0"},
        {R"({"AllFoods": [{"Name": "Toast", "Kind": "Burger", "Price": "free", "Topics": []}]})",
         "AllFoods[0].Price: expected a number, found \"free\""},
        {R"({"AllFoods": [{)" + food + R"(, "Topics": {}}]})",
         "AllFoods[0].Topics: expected an array, found an object"},
        {R"({"AllFoods": [7]})", "AllFoods[0]: expected an object, found 7"},
        {R"({"AllFoods": []})", "AllFoods: has 0 entries, fewer than 1"},
        {R"({"AllFoods": null})", "AllFoods: expected an array, found null"},
        {R"({"AllFods": []})", "AllFoods: missing"},
        {R"([])", "expected an object, found an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The file name is added here, so the rows hold only the part that differs.
        EXPECT_EQ(FaultOf(c.text, ReadFoods), File + ": " + c.fault);
    }
}

TEST(DataReaderTest, ScalarGetterFaults) {
    struct Case {
        std::string text;
        std::function<void(DataReader&)> read;
        std::string fault;
    };
    // Numbers have to be compared before they are narrowed: 3000000000 does not fit an int, and
    // 18446744073709551615 would turn into -1 as a signed 64-bit value and be called too small
    // instead of too large. 1e3 is refused as a whole number because JSON reads it as a
    // floating-point one. A null is a wrong value, not a missing key, even for an optional getter.
    // In the long text the cut keeps 39 bytes, the a and 38 x, and drops both two-byte letters
    // whole.
    const Case cases[] = {
        {R"({"N": 3000000000})", [](DataReader& r) { r.Int("N"); }, "N: 3000000000 is more than 2147483647"},
        {R"({"N": 18446744073709551615})", [](DataReader& r) { r.Int("N", 0, 9); },
         "N: 18446744073709551615 is more than 9"},
        {R"({"N": -5})", [](DataReader& r) { r.OptionalInt("N", 0); }, "N: -5 is less than 0"},
        {R"({"N": 1e3})", [](DataReader& r) { r.Int("N"); }, "N: expected a whole number, found 1000.0"},
        {R"({"F": 2})", [](DataReader& r) { r.Float("F", 0, 1); }, "F: 2 is more than 1.0"},
        {R"({"F": 1e39})", [](DataReader& r) { r.Float("F"); }, "F: 1e+39 is more than 3.4028234663852886e+38"},
        {R"({"S": null})", [](DataReader& r) { r.OptionalString("S"); }, "S: expected a string, found null"},
        {R"({"B": "yes"})", [](DataReader& r) { r.Bool("B"); }, "B: expected true or false, found \"yes\""},
        {R"({"K": 2})", [](DataReader& r) { r.EnumByNumber("K", KindNames); },
         "K: 2 is not one of 0 (Burger), 1 (Pizza), 4 (Salad)"},
        {R"({"K": "Pizza"})", [](DataReader& r) { r.EnumByNumber("K", KindNames); },
         "K: expected a whole number, found \"Pizza\""},
        {R"({"K": "pizza"})", [](DataReader& r) { r.OptionalEnumByName("K", KindNames); },
         "K: \"pizza\" is not one of Burger, Pizza, Salad"},
        {R"({"L": [1, 2, 3]})", [](DataReader& r) { r.Array("L", [](DataReader& e) { return e.AsInt(); }, 0, 2); },
         "L: has 3 entries, more than 2"},
        {R"({"L": [1, 2, 30]})",
         [](DataReader& r) { r.OptionalArray("L", [](DataReader& e) { return e.AsInt(0, 9); }); },
         "L[2]: 30 is more than 9"},
        {R"({"O": {"A": 1, "B": 2}})", [](DataReader& r) { r.Object("O", [](DataReader& o) { o.Int("A"); }); },
         "O: unknown key \"B\""},
        {R"({"O": 5})", [](DataReader& r) { r.OptionalObject("O", [](DataReader& o) { return o.Int("A"); }); },
         "O: expected an object, found 5"},
        // Keys that are no plain names are quoted in the path.
        {R"({"Tips": {"Loading screen": 5}})",
         [](DataReader& r) { r.Object("Tips", [](DataReader& t) { t.Int("Loading screen", 0, 3); }); },
         "Tips[\"Loading screen\"]: 5 is more than 3"},
        // Long texts are cut in the message, never inside a UTF-8 sequence.
        {R"({"N": "a)" + std::string(38, 'x') + "\xC3\xA9\xC3\xA9\"}", [](DataReader& r) { r.Int("N"); },
         "N: expected a whole number, found \"a" + std::string(38, 'x') + "\"..."},
        {R"({"A": 1, "B": 2})", [](DataReader& r) { r.Int("A"); r.Fail("A and B disagree"); }, "A and B disagree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text and prefix rule holds for the single getters as for the nested records.
        EXPECT_EQ(FaultOf(c.text, c.read), File + ": " + c.fault);
    }
}

TEST(DataReaderTest, EnumsByNameOrNumberAndOptionalFields) {
    const auto json = DataReader::Json::parse(R"({"ByName": "Salad", "ByNumber": 4, "Scale": 0.25, "On": false})");
    DataReader r(json, File);
    // The getters are called on the reader itself here, without Read around them, so each result
    // can be checked alone.
    EXPECT_EQ(r.EnumByName("ByName", KindNames), Kind::Salad);
    EXPECT_EQ(r.EnumByNumber("ByNumber", KindNames), Kind::Salad);
    EXPECT_EQ(r.OptionalEnumByName("Missing", KindNames), std::nullopt);
    // The key was read two lines above; reading it again is allowed and gives the same value.
    EXPECT_EQ(r.OptionalEnumByNumber("ByNumber", KindNames), Kind::Salad);
    // 0.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(r.OptionalFloat("Scale", 0, 1), 0.25f);
    // This compares an optional with false, so it holds only for a value that is present and
    // false; an empty optional would fail it.
    EXPECT_EQ(r.OptionalBool("On"), false);
    EXPECT_EQ(r.OptionalString("Missing"), std::nullopt);
    EXPECT_EQ(r.OptionalArray("Missing", [](DataReader& e) { return e.AsInt(); }), std::nullopt);
    EXPECT_FALSE(r.Has("Missing"));
}

TEST(DataReaderTest, UnknownKeysPassWhereAllowed) {
    const std::string text = R"({"Name": "a", "Note": "for the editor", "Inner": {"X": 1, "Y": 2}})";
    // The permission covers only the object it is given on: Note passes in the root, but Y inside
    // Inner is still refused.
    EXPECT_EQ(FaultOf(text,
                      [](DataReader& r) {
                          r.AllowUnknownKeys();
                          r.String("Name");
                          r.Object("Inner", [](DataReader& inner) { inner.Int("X"); });
                      }),
              File + ": Inner: unknown key \"Y\"");
    EXPECT_EQ(FaultOf(text,
                      [](DataReader& r) {
                          r.AllowUnknownKeys();
                          r.Object("Inner", [](DataReader& inner) {
                              // The inner object needs a permission of its own; with it, Y passes
                              // too.
                              inner.AllowUnknownKeys();
                              inner.Int("X");
                          });
                      }),
              "no fault");
}

}  // namespace
