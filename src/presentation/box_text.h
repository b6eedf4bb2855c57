#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexa {

// Number of a cell box as the analysis reads it: the C library's atoi over
// the first five characters of the text. Leading white space is skipped, one
// sign is taken, then digits up to the first other character; a text
// without leading digits reads as 0. Never limited to 0..9. Digits are ASCII
// or full-width (０..９, as a Japanese input method types them).
std::int32_t ScanCellNumber(std::string_view utf8Text);
// The same, with the texts a cell box usually holds (nothing, or one digit)
// read on the spot: the analysis reads all 81 boxes at every press.
inline std::int32_t ReadCellNumber(std::string_view utf8Text) {
    if (utf8Text.empty()) return 0;
    if (utf8Text.size() == 1 && utf8Text[0] >= '0' && utf8Text[0] <= '9') return utf8Text[0] - '0';
    return ScanCellNumber(utf8Text);
}

// The dialog's "%d" scan used when Enter validates the boxes: the first 63
// characters, leading white space skipped, one sign, then digits (ASCII or
// full-width, as above). Returns
// nothing when the text does not begin with a number. A digit run too long
// for 32 bits saturates, so it can never read as a small in-range value.
std::optional<std::int32_t> ScanInteger(std::string_view utf8Text);

// "%d" formatting into a caller-owned buffer (no allocation).
struct IntText {
    char chars[12];
    std::uint8_t length;
    std::string_view view() const { return {chars, length}; }
};
IntText FormatAnyInt(std::int32_t value);
inline IntText FormatInt(std::int32_t value) {
    if (value < 0 || value > 9) return FormatAnyInt(value);
    // A cell's digit: by far the most common case. Only the one character
    // is written: clearing the rest first, then reading the record back
    // whole, would stall on the partly written bytes.
    IntText text;
    text.chars[0] = static_cast<char>('0' + value);
    text.length = 1;
    return text;
}

// The first `count` characters (Unicode code points) of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8Text, std::size_t count);

}  // namespace vexa
