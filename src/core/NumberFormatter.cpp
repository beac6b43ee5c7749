#include "core/NumberFormatter.h"

namespace ok {

namespace {

// Decimal digits of n, most significant first; returns how many.
std::size_t Digits(uint64_t n, std::array<char, 20>& out) {
    std::array<char, 20> reversed{};
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (std::size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

}  // namespace

NumberFormatter::Text NumberFormatter::FormatText(uint64_t number) {
    Text text;
    std::array<char, 20> digits{};
    const std::size_t d = Digits(number, digits);
    auto push = [&text](char c) { text.chars[text.length++] = c; };

    if (number < 100000) {
        for (std::size_t i = 0; i < d; ++i) {
            if (i > 0 && (d - i) % 3 == 0) push(kGroupSeparator);
            push(digits[i]);
        }
        return text;
    }

    // Four significant digits; trailing zeros stay so the width does not jump while rolling.
    const std::size_t beforePoint = (d - 4) % 3 + 1;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == beforePoint) push('.');
        push(digits[i]);
    }
    for (char c : Prefix[(d - 4) / 3]) push(c);
    return text;
}

std::string NumberFormatter::Format(uint64_t number) { return std::string(FormatText(number).View()); }

}  // namespace ok
