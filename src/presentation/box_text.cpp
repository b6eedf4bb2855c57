#include "presentation/box_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vexa {
namespace {

// White space as the C locale's isspace sees it.
constexpr bool IsCSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

struct Scan {
    bool hasDigits = false;
    std::int32_t value = 0;
};

// A Japanese input method types the full-width digits U+FF10..U+FF19 (UTF-8
// EF BC 90..99); they count as the digits they look like.
constexpr bool IsFullWidthDigit(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC' &&
           static_cast<unsigned char>(text[i + 2]) >= 0x90 && static_cast<unsigned char>(text[i + 2]) <= 0x99;
}
// The digit that starts at byte i, ASCII or full-width, or -1.
constexpr int DigitAt(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') return text[i] - '0';
    if (IsFullWidthDigit(text, i)) return static_cast<unsigned char>(text[i + 2]) - 0x90;
    return -1;
}
constexpr std::size_t DigitLength(std::string_view text, std::size_t i) {
    return IsFullWidthDigit(text, i) ? 3 : 1;
}

// Shared front end of atoi and "%d": white space, sign, digits. Accumulates
// in 64 bits and saturates, so no input length can overflow.
Scan ScanLeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    Scan scan;
    for (int digit; (digit = DigitAt(text, i)) >= 0; i += DigitLength(text, i)) {
        scan.hasDigits = true;
        magnitude = std::min<std::int64_t>(magnitude * 10 + digit, kLimit);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    scan.value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        signedValue, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return scan;
}

}  // namespace

std::string_view FirstCharacters(std::string_view utf8Text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8Text.size() && seen < count; ++seen) {
        ++i;  // lead byte
        while (i < utf8Text.size() && (static_cast<unsigned char>(utf8Text[i]) & 0xC0) == 0x80) ++i;
    }
    return utf8Text.substr(0, i);
}

std::int32_t ScanCellNumber(std::string_view utf8Text) {
    return ScanLeadingInteger(FirstCharacters(utf8Text, 5)).value;
}

std::optional<std::int32_t> ScanInteger(std::string_view utf8Text) {
    const Scan scan = ScanLeadingInteger(FirstCharacters(utf8Text, 63));
    if (!scan.hasDigits) return std::nullopt;
    return scan.value;
}

IntText FormatAnyInt(std::int32_t value) {
    IntText text{};
    const auto result = std::to_chars(text.chars, text.chars + sizeof text.chars, value);
    text.length = static_cast<std::uint8_t>(result.ptr - text.chars);
    return text;
}

}  // namespace vexa
