/*
 * Turns an option's text into a number, telling text that is not all digits apart from a number
 * too large.
 */
#include "cli/option_numbers.h"

#include <algorithm>
#include <charconv>

namespace vexa::cli {

WholeNumber ReadWholeNumber(std::string_view text, std::uint64_t most) {
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    // Checked first because from_chars stops at the first non-digit and would read "12x" as 12.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return {};
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > most) {
        return {WholeNumber::Kind::TooLarge, 0};
    }
    return {WholeNumber::Kind::Number, value};
}

}  // namespace vexa::cli
