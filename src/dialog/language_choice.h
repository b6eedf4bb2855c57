#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <string_view>

#include "presentation/message_texts.h"

namespace vexa::ui {

// The languages the dialog is shown in. Japanese is the language its texts
// are written in; English is the one translation shipped so far.
using UiLanguage = Language;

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

// The language installed last (Japanese before any).
UiLanguage InstalledLanguage();

// A message in the installed language, its number filled in; the texts of
// the engine's and the dialog's messages come from the program's one table
// of message texts, not from the Qt translation.
QString UiMessage(const MessageNote& message);
QString UiMessage(DialogMessageId id);

}  // namespace vexa::ui
