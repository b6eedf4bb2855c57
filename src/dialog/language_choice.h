#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <string_view>

namespace vexa::ui {

// The languages the dialog is shown in. Japanese is the language its texts
// are written in; English is the one translation shipped so far.
enum class UiLanguage { Japanese, English };

// The language for a desktop's preferred UI languages, most preferred
// first (as QLocale::uiLanguages() lists them): Japanese for Japanese and
// for no language at all (C or POSIX), English for every other.
UiLanguage UiLanguageFor(const QStringList& uiLanguages);
// The language the desktop asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
UiLanguage SystemUiLanguage();

// Installs the program's translation and the toolkit's own (file dialogs,
// message box buttons) for `language`, replacing any installed before.
// Both are compiled into the program.
void InstallTranslations(UiLanguage language);

// An engine message (UTF-8, as the engine hands it over, numbers already
// filled in) in the installed language. Unknown texts pass unchanged.
QString TranslateEngineMessage(std::string_view text);

}  // namespace vexa::ui
