#pragma once

#include <optional>
#include <string_view>

#include "presentation/message_texts.h"

// The language of vexa-cli's human-readable output. --json keeps the
// engine's Japanese texts whatever the language: scripts match on them.
namespace vexa::cli {

// The language for a locale or language name ("ja_JP.UTF-8", "en", "C"):
// Japanese for Japanese and for no language (empty, C, POSIX), English for
// any other, as the dialog chooses.
Language LanguageForLocaleName(std::string_view name);
// The language the environment asks for: the first entry of LANGUAGE, else
// the first of LC_ALL, LC_MESSAGES and LANG that is set.
Language LanguageFromEnvironment();
// "ja" or "en", as --lang takes them.
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace vexa::cli
