#pragma once

namespace vellora {

class IntExtension {
public:
    // The `digits`-th decimal digit of `value` counted from the left (1 is the first), for a value of more than
    // `digits` digits. std::out_of_range: "Digits cannot be zero" for 0, "Digits cannot be negative" below,
    // "Digits greater than value" when `value` is below 10^digits.
    static int GetNthDigit(int value, int digits);
};

}  // namespace vellora
