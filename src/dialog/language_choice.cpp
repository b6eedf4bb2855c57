#include "dialog/language_choice.h"

#include <QLocale>
#include <QTranslator>
#include <array>
#include <optional>

#include "engine/messages.h"

namespace vexa::ui {
namespace {

// Qt's translation files, from the resources (see src/dialog/CMakeLists.txt).
constexpr char kTranslationsFolder[] = ":/i18n";

// The engine's messages, each with its text marked for translation; the
// check below keeps the two copies of every text the same.
constexpr char kEngineContext[] = "vexa::EngineMessages";
struct EngineMessage {
    std::string_view engineText;
    const char* source;
};
// clang-format off
constexpr std::array kEngineMessages{
    EngineMessage{msg::kAllEntered,           QT_TRANSLATE_NOOP("vexa::EngineMessages", "すべての数字は入力されています。")},
    EngineMessage{msg::kVeryHard,             QT_TRANSLATE_NOOP("vexa::EngineMessages", "非常に難しい問題です")},
    EngineMessage{msg::kFinalProgram,         QT_TRANSLATE_NOOP("vexa::EngineMessages", "最終プログラム発動します")},
    EngineMessage{msg::kDone,                 QT_TRANSLATE_NOOP("vexa::EngineMessages", "できました。")},
    EngineMessage{msg::kImpossible,           QT_TRANSLATE_NOOP("vexa::EngineMessages", "無　理！！")},
    EngineMessage{msg::kArrayError,           QT_TRANSLATE_NOOP("vexa::EngineMessages", "配列エラーです。")},
    EngineMessage{msg::kPatternOverflow,      QT_TRANSLATE_NOOP("vexa::EngineMessages", "処理能力を超えました（仮数配列オーバー）。")},
    EngineMessage{msg::kRecordOpenFailed,     QT_TRANSLATE_NOOP("vexa::EngineMessages", "解答記録ファィルが開けませんでした。")},
    EngineMessage{msg::kUnrecordedSolutions,  QT_TRANSLATE_NOOP("vexa::EngineMessages", "解答記録ファイルに記録できなかった解が %d 個あります。")},
    EngineMessage{msg::kSearchStopped,        QT_TRANSLATE_NOOP("vexa::EngineMessages", "探索を中止しました。記録した解は %d 個です。")},
    EngineMessage{msg::kNotAnInteger,         QT_TRANSLATE_NOOP("vexa::EngineMessages", "整数を入力してください。")},
    EngineMessage{msg::kOutOfRange,           QT_TRANSLATE_NOOP("vexa::EngineMessages", "0 から 9 までの整数を入力してください。")},
    EngineMessage{msg::kPasteNoPuzzle,        QT_TRANSLATE_NOOP("vexa::EngineMessages",
        "クリップボードに数独の問題が見つかりません。\n"
        "問題は 1 行に 81 マス、または 9 マスずつ 9 行で書き、数字は 1 から 9、"
        "空きマスは 0 . - * x _ のどれか 1 種類の記号にしてください。")},
    EngineMessage{msg::kDataFileOpenFailed,   QT_TRANSLATE_NOOP("vexa::EngineMessages", "データファイル(%s)が開けません。\n")},
};
// clang-format on

constexpr bool TableMatchesEngine() {
    for (const EngineMessage& message : kEngineMessages) {
        if (message.engineText != std::string_view(message.source)) return false;
    }
    return true;
}
static_assert(TableMatchesEngine(), "an engine message and its translation entry differ");

QString TranslatedSource(const EngineMessage& message) {
    return QCoreApplication::translate(kEngineContext, message.source);
}

// `text` as `pattern` with its one "%d" filled in: the number, or nothing.
std::optional<std::string_view> NumberIn(std::string_view text, std::string_view pattern) {
    const std::size_t slot = pattern.find("%d");
    if (slot == std::string_view::npos) return std::nullopt;
    const std::string_view head = pattern.substr(0, slot);
    const std::string_view tail = pattern.substr(slot + 2);
    if (text.size() < head.size() + tail.size() + 1 || !text.starts_with(head) || !text.ends_with(tail))
        return std::nullopt;
    const std::string_view number = text.substr(head.size(), text.size() - head.size() - tail.size());
    const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return number;
}

QTranslator* g_programTranslator = nullptr;
QTranslator* g_toolkitTranslator = nullptr;

void Replace(QTranslator*& installed, QTranslator* next) {
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = next;
    if (next != nullptr) QCoreApplication::installTranslator(next);
}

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
    if (first == u"C" || first == u"POSIX" || first.startsWith(u"C.") || first.startsWith(u"POSIX."))
        return UiLanguage::Japanese;
    return QLocale(first).language() == QLocale::Japanese ? UiLanguage::Japanese : UiLanguage::English;
}

UiLanguage SystemUiLanguage() { return UiLanguageFor(QLocale::system().uiLanguages()); }

void InstallTranslations(UiLanguage language) {
    // Japanese is the language the texts are written in: only the toolkit's
    // own texts need a translation. English needs the program's only, the
    // toolkit being written in English.
    const bool japanese = language == UiLanguage::Japanese;
    Replace(g_programTranslator, japanese ? nullptr : LoadFromResources(QStringLiteral("vexa_en")));
    Replace(g_toolkitTranslator, japanese ? LoadFromResources(QStringLiteral("qtbase_ja")) : nullptr);
}

QString TranslateEngineMessage(std::string_view text) {
    for (const EngineMessage& message : kEngineMessages) {
        if (message.engineText == text) return TranslatedSource(message);
        if (const auto number = NumberIn(text, message.engineText)) {
            return TranslatedSource(message).replace(
                QStringLiteral("%d"), QString::fromUtf8(number->data(), qsizetype(number->size())));
        }
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace vexa::ui
