#include "dialog/file_messages.h"

#include <QCoreApplication>

#include "dialog/language_choice.h"
#include "engine/messages.h"

namespace vexa {
namespace {

constexpr char kContext[] = "vexa::FileMessages";
const char* const kReadFailed =
    QT_TRANSLATE_NOOP("vexa::FileMessages", "データファイル(%s)の読み込み中にエラーが発生しました。");
const char* const kNoPuzzleInText =
    QT_TRANSLATE_NOOP("vexa::FileMessages",
                      "データファイル(%s)に数独の問題が見つかりません。\n"
                      "問題は 1 行に 81 マス、または 9 マスずつ 9 行で書き、数字は 1 から 9、"
                      "空きマスは 0 . - * x _ のどれか 1 種類の記号にしてください。");
const char* const kSaveFailed = QT_TRANSLATE_NOOP(
    "vexa::FileMessages", "データファイル(%s)に保存できませんでした。ファイルは変更されていません。");

QString Translated(const char* pattern) { return QCoreApplication::translate(kContext, pattern); }

}  // namespace

QString InsertIntoPattern(const QString& pattern, const QString& text) {
    const qsizetype slot = pattern.indexOf(QStringLiteral("%s"));
    if (slot < 0) return pattern + text;
    return pattern.left(slot) + text + pattern.mid(slot + 2);
}

QString DataFileOpenFailedMessage(const QString& path) {
    return InsertIntoPattern(ui::TranslateEngineMessage(msg::kDataFileOpenFailed), path);
}
QString DataFileReadFailedMessage(const QString& path) {
    return InsertIntoPattern(Translated(kReadFailed), path);
}
QString DataFileNoPuzzleMessage(const QString& path) {
    return InsertIntoPattern(Translated(kNoPuzzleInText), path);
}
QString DataFileSaveFailedMessage(const QString& path) {
    return InsertIntoPattern(Translated(kSaveFailed), path);
}

}  // namespace vexa
