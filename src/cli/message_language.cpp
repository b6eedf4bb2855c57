/*
 * Picks Japanese or English, either from an exact option text or from the first non-empty entry
 * among the environment's locale variables, judged by its language part alone.
 */
#include "cli/message_language.h"

#include <cstdlib>

namespace vexa::cli {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view(value);
}

}  // namespace

Language LanguageForLocaleName(std::string_view name) {
    // Cuts off territory, encoding and modifier: "ja_JP.UTF-8" gives "ja", "C.UTF-8" gives "C".
    // Without a separator the search yields npos, and substr keeps the whole name.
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
        // The list starts with a colon here, so dropping one character skips an empty entry: ":en"
        // becomes "en".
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

}  // namespace vexa::cli
