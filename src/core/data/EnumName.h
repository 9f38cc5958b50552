#pragma once
#include <string_view>

namespace vellora {

// One value of an enum and the name a data file gives it. A loader keeps a table of them per enum, which
// serves both DataReader::EnumByName and DataReader::EnumByNumber:
//     constexpr EnumName<FoodKind> FoodKindNames[] = {{FoodKind::Burger, "Burger"}, {FoodKind::Pizza, "Pizza"}};
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

}  // namespace vellora
