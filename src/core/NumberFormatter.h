#pragma once
// Turns every large amount of the game into the short text the player reads:
// 99,999 in full, then four digits and a suffix (100.0K, 1.234M, 18.44Qi).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ok {

class NumberFormatter {
public:
    // Thousand, million, billion, trillion, quadrillion, quintillion.
    static constexpr std::array<std::string_view, 6> Prefix{"K", "M", "B", "t", "Qa", "Qi"};
    // Longest text Format can produce ("18,446" would be 6; "999.9Qa" is 7), plus slack.
    static constexpr std::size_t kMaxLength = 16;

    // Fixed-size text so counters can refresh every frame without touching the heap.
    struct Text {
        std::array<char, kMaxLength> chars{};
        std::size_t length = 0;
        std::string_view View() const { return {chars.data(), length}; }
        friend bool operator==(const Text& a, const Text& b) { return a.View() == b.View(); }
    };

    static std::string Format(uint64_t number);
    static Text FormatText(uint64_t number);

    // The group separator of amounts below 100,000. The game ships one locale.
    static constexpr char kGroupSeparator = ',';
};

}  // namespace ok
