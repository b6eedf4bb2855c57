#include "cli/message_language.h"

#include <array>
#include <cstdlib>

#include "engine/messages.h"

namespace vexa::cli {
namespace {

// The English texts of the engine's messages, the same as the dialog's
// (src/dialog/translations/vexa_en.ts). "%d" stands for the number.
struct EnglishMessage {
    std::string_view japanese;
    std::string_view english;
};
constexpr std::array kEnglish{
    EnglishMessage{msg::kAllEntered, "Every cell is already filled in."},
    EnglishMessage{msg::kVeryHard, "This is a very hard puzzle."},
    EnglishMessage{msg::kFinalProgram, "Falling back on the last resort: a full search."},
    EnglishMessage{msg::kDone, "Solved."},
    EnglishMessage{msg::kImpossible, "Could not solve it!!"},
    EnglishMessage{msg::kArrayError, "Internal error: an array is out of range."},
    EnglishMessage{msg::kPatternOverflow, "Too much to handle: the table of trial patterns is full."},
    EnglishMessage{msg::kRecordOpenFailed, "Could not open the solution record file."},
    EnglishMessage{msg::kUnrecordedSolutions,
                   "Solutions that could not be written to the solution record file: %d."},
    EnglishMessage{msg::kSearchStopped, "Search stopped. Solutions recorded: %d."},
    EnglishMessage{msg::kNotAnInteger, "Please enter a whole number."},
    EnglishMessage{msg::kOutOfRange, "Please enter a whole number from 0 to 9."},
    EnglishMessage{msg::kPasteNoPuzzle,
                   "There is no sudoku puzzle on the clipboard.\n"
                   "Write a puzzle as 81 cells on one line, or as 9 lines of 9 cells, with the digits 1 to 9 "
                   "and one kind of mark for the empty cells: 0 . - * x or _."},
    EnglishMessage{msg::kDataFileOpenFailed, "Cannot open the data file (%s).\n"},
};

// The number that fills the one "%d" of `pattern` to make `text`, if it does.
std::optional<std::string_view> NumberIn(std::string_view text, std::string_view pattern) {
    const std::size_t slot = pattern.find("%d");
    if (slot == std::string_view::npos) return std::nullopt;
    const std::string_view head = pattern.substr(0, slot);
    const std::string_view tail = pattern.substr(slot + 2);
    if (text.size() <= head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail))
        return std::nullopt;
    const std::string_view number = text.substr(head.size(), text.size() - head.size() - tail.size());
    const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return number;
}

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view(value);
}

}  // namespace

Language LanguageForLocaleName(std::string_view name) {
    const std::string_view language = name.substr(0, name.find_first_of("_.@-"));
    if (language.empty() || language == "C" || language == "POSIX" || language == "ja")
        return Language::Japanese;
    return Language::English;
}

Language LanguageFromEnvironment() {
    // LANGUAGE lists languages by preference, separated by colons.
    std::string_view list = Variable("LANGUAGE");
    while (!list.empty()) {
        const std::string_view first = list.substr(0, list.find(':'));
        if (!first.empty()) return LanguageForLocaleName(first);
        list.remove_prefix(1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = Variable(name);
        if (!value.empty()) return LanguageForLocaleName(value);
    }
    return Language::Japanese;
}

std::optional<Language> ParseLanguage(std::string_view name) {
    if (name == "ja") return Language::Japanese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

std::string MessageIn(Language language, std::string_view engineText) {
    if (language == Language::English) {
        for (const EnglishMessage& message : kEnglish) {
            if (message.japanese == engineText) return std::string(message.english);
            if (const auto number = NumberIn(engineText, message.japanese)) {
                std::string english(message.english);
                english.replace(english.find("%d"), 2, *number);
                return english;
            }
        }
    }
    return std::string(engineText);
}

}  // namespace vexa::cli
