/*
 * Looks up a message's text by its id and language, and fills its number in. Two constant tables,
 * one for the engine's messages and one for the dialog's, hold the text pairs, with the enum value
 * as the index. ComposeMessage joins the two steps: it picks the pattern and passes it to
 * FormatMessage, which builds the result in a fixed buffer.
 */
#include "presentation/message_texts.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vexa {
namespace {

struct Texts {
    std::string_view japanese;
    std::string_view english;
};

// Indexed by MessageId.
constexpr std::array kEngineTexts{
    Texts{msg::kAllEntered, "Every cell is already filled in."},
    Texts{msg::kOutOfRange, "Please enter a whole number from 0 to 9."},
    Texts{msg::kVeryHard, "This is a very hard puzzle."},
    Texts{msg::kFinalProgram, "Falling back on the last resort: a full search."},
    Texts{msg::kDone, "Solved."},
    Texts{msg::kImpossible, "Could not solve it!!"},
    Texts{msg::kPatternOverflow, "Too much to handle: the table of trial patterns is full."},
    Texts{msg::kRecordOpenFailed, "Could not open the solution record file."},
    Texts{msg::kUnrecordedSolutions, "Solutions that could not be written to the solution record file: %d."},
    Texts{msg::kSearchStopped, "Search stopped. Solutions recorded: %d."},
    Texts{msg::kDiskNearlyFull,
          "The search was stopped because the disk is nearly full. Solutions recorded: %d."},
};
// Compares only the number of entries, through the last enum value; two entries in swapped order
// would still compile, so the order has to be kept by hand. A new id added after the last one must
// also be named here.
static_assert(kEngineTexts.size() == static_cast<std::size_t>(MessageId::DiskNearlyFull) + 1,
              "one entry for every engine message, in the order of MessageId");

// Indexed by DialogMessageId.
constexpr std::array kDialogTexts{
    Texts{msg::kNotAnInteger, "Please enter a whole number."},
    Texts{msg::kPasteNoPuzzle,
          "There is no sudoku puzzle on the clipboard.\n"
          "Write a puzzle as 81 cells on one line, or as 9 lines of 9 cells, with the digits 1 to 9 "
          "and one kind of mark for the empty cells: 0 . - * x or _."},
    Texts{msg::kDataFileOpenFailed, "Cannot open the data file (%s).\n"},
};
static_assert(kDialogTexts.size() == static_cast<std::size_t>(DialogMessageId::DataFileOpenFailed) + 1,
              "one entry for every dialog message, in the order of DialogMessageId");

// Any value other than English gives the Japanese text.
std::string_view In(const Texts& texts, Language language) {
    return language == Language::English ? texts.english : texts.japanese;
}

}  // namespace

std::string_view MessagePattern(MessageId id, Language language) {
    const auto index = static_cast<std::size_t>(id);
    // An id past the end of the table gives an empty pattern, which FormatMessage turns into a
    // text of length 0.
    return index < kEngineTexts.size() ? In(kEngineTexts[index], language) : std::string_view{};
}

std::string_view MessagePattern(DialogMessageId id, Language language) {
    const auto index = static_cast<std::size_t>(id);
    return index < kDialogTexts.size() ? In(kDialogTexts[index], language) : std::string_view{};
}

MessageText ComposeMessage(const MessageNote& message, Language language) {
    // The number is passed for every message; a pattern without "%d" ignores it.
    return FormatMessage(MessagePattern(message.id, language), message.number);
}

MessageText FormatMessage(std::string_view pattern, std::int64_t number) {
    MessageText text{};
    char* const end = text.chars + sizeof text.chars;
    char* out = text.chars;
    auto append = [&](std::string_view part) {
        // Each part is cut to the bytes still free, and once the buffer is full further parts add
        // nothing. No terminator is written, so the text is read through its length.
        const std::size_t room = static_cast<std::size_t>(end - out);
        out = std::copy_n(part.data(), std::min(part.size(), room), out);
    };
    const std::size_t at = pattern.find("%d");
    // Without a "%d", `at` is npos and this copies the whole pattern.
    append(pattern.substr(0, at));
    if (at != std::string_view::npos) {
        // The longest 64-bit number, the minimum with its sign, takes 20 characters, so the
        // conversion cannot run out of room.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        append({digits, static_cast<std::size_t>(result.ptr - digits)});
        // Skips the two characters of "%d". For "Solutions recorded: %d." and 12, the parts are
        // 20, 2 and 1 bytes long, 23 in all.
        append(pattern.substr(at + 2));
    }
    text.length = static_cast<std::uint16_t>(out - text.chars);
    return text;
}

}  // namespace vexa
