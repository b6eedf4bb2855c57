/*
 * Picks Japanese or English from the desktop's preferred languages and installs the matching Qt
 * translators. InstallTranslations records the language and swaps both translators, which stay in
 * file-level globals until the next call. UiMessage reads only the recorded language, so message
 * texts do not depend on a translator having loaded.
 */
#include "dialog/language_choice.h"

#include <QLocale>
#include <QTranslator>

namespace vexa::ui {
namespace {

// Qt's translation files, from the resources (see src/dialog/CMakeLists.txt).
constexpr char kTranslationsFolder[] = ":/i18n";

UiLanguage g_installedLanguage = UiLanguage::Japanese;

// Owned here and deleted by Replace; null while that slot has no translation.
QTranslator* g_programTranslator = nullptr;
QTranslator* g_toolkitTranslator = nullptr;

// Takes the pointer by reference, so the global itself is updated; a null `next` just empties the
// slot.
void Replace(QTranslator*& installed, QTranslator* next) {
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = next;
    if (next != nullptr) QCoreApplication::installTranslator(next);
}

// The caller owns the result. A failed load gives null, which Replace accepts, leaving those texts
// in their source language.
QTranslator* LoadFromResources(const QString& name) {
    auto* translator = new QTranslator;
    if (translator->load(name, QString::fromLatin1(kTranslationsFolder))) return translator;
    delete translator;
    return nullptr;
}

}  // namespace

UiLanguage UiLanguageFor(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return UiLanguage::Japanese;
    const QString& first = uiLanguages.first();
    // QLocale would not report Japanese for these, so the last line would choose English.
    if (first == u"C" || first == u"POSIX" || first.startsWith(u"C.") || first.startsWith(u"POSIX."))
        return UiLanguage::Japanese;
    // Only the first entry counts: "fr-FR" followed by "ja-JP" gives English.
    return QLocale(first).language() == QLocale::Japanese ? UiLanguage::Japanese : UiLanguage::English;
}

UiLanguage SystemUiLanguage() { return UiLanguageFor(QLocale::system().uiLanguages()); }

void InstallTranslations(UiLanguage language) {
    // Japanese is the language the texts are written in: only the toolkit's
    // own texts need a translation. English needs the program's only, the
    // toolkit being written in English.
    const bool japanese = language == UiLanguage::Japanese;
    g_installedLanguage = language;
    Replace(g_programTranslator, japanese ? nullptr : LoadFromResources(QStringLiteral("vexa_en")));
    Replace(g_toolkitTranslator, japanese ? LoadFromResources(QStringLiteral("qtbase_ja")) : nullptr);
}

UiLanguage InstalledLanguage() { return g_installedLanguage; }

QString UiMessage(const MessageNote& message) {
    const MessageText text = ComposeMessage(message, g_installedLanguage);
    return QString::fromUtf8(text.chars, text.length);
}

QString UiMessage(DialogMessageId id) {
    const std::string_view text = MessagePattern(id, g_installedLanguage);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace vexa::ui
