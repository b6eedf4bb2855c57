#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace vexa::cli {

// How the text of a numeric option reads. Every number vexa-cli takes is
// written in plain decimal digits: no sign, space, prefix ("0x") or point,
// and leading zeros are decimal ("010" is ten).
struct WholeNumber {
    enum class Kind { Number, NotDigits, TooLarge };
    Kind kind = Kind::NotDigits;
    std::uint64_t value = 0;  // with Number
};

// Reads `text` as a number of at most `most`.
WholeNumber ReadWholeNumber(std::string_view text, std::uint64_t most);

// The most any count option (presses, solutions, puzzles) takes.
inline constexpr std::uint64_t kMostCount =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

}  // namespace vexa::cli
