/*
 * Builds the message texts shown when loading, saving, drawing a picture or printing fails. A
 * pattern is looked up in the current translation, then the path is put into its slot. Patterns
 * with "%s" go through InsertIntoPattern, those with "%1" through QString::arg(). No state is kept
 * between calls.
 */
#include "dialog/file_messages.h"

#include <QCoreApplication>

#include "dialog/language_choice.h"
#include "presentation/message_texts.h"

namespace vexa {
namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and the Japanese source text is shown.
constexpr char kContext[] = "vexa::FileMessages";
const char* const kReadFailed =
    QT_TRANSLATE_NOOP("vexa::FileMessages", "データファイル(%s)の読み込み中にエラーが発生しました。");
// The first line only: the lines on how to write a puzzle are the paste
// message's, shared so that they are written and translated once.
const char* const kNoPuzzleInText =
    QT_TRANSLATE_NOOP("vexa::FileMessages", "データファイル(%s)に数独の問題が見つかりません。");
const char* const kNotAPuzzleFile =
    QT_TRANSLATE_NOOP("vexa::FileMessages", "「%1」は数独問題ファイルとして読めません。");
const char* const kSaveFailed = QT_TRANSLATE_NOOP(
    "vexa::FileMessages", "データファイル(%s)に保存できませんでした。ファイルは変更されていません。");

const char* const kPictureSaveFailed = QT_TRANSLATE_NOOP(
    "vexa::FileMessages", "画像ファイル(%s)に保存できませんでした。ファイルは変更されていません。");
const char* const kPictureName = QT_TRANSLATE_NOOP(
    "vexa::FileMessages",
    "「%1」には保存できません。画像のファイル名は .png (PNG 画像) か .pdf (PDF 文書) で終えてください。");
const char* const kPrintFailed = QT_TRANSLATE_NOOP("vexa::FileMessages", "印刷できませんでした。");
const char* const kPrintToFileFailed =
    QT_TRANSLATE_NOOP("vexa::FileMessages", "ファイル(%s)に印刷できませんでした。");

// Looked up at the call, since QT_TRANSLATE_NOOP only marks a text for extraction and leaves it
// untranslated.
QString Translated(const char* pattern) { return QCoreApplication::translate(kContext, pattern); }

}  // namespace

QString InsertIntoPattern(const QString& pattern, const QString& text) {
    const qsizetype slot = pattern.indexOf(QStringLiteral("%s"));
    // A translation that lost its "%s" still shows the path, at the end.
    if (slot < 0) return pattern + text;
    // For "A(%s)B" the slot is 2: "A(" + text + ")B". The inserted text is not searched again, so
    // a "%s" in a path stays as it is.
    return pattern.left(slot) + text + pattern.mid(slot + 2);
}

QString DataFileOpenFailedMessage(const QString& path) {
    return InsertIntoPattern(ui::UiMessage(DialogMessageId::DataFileOpenFailed), path);
}
QString DataFileReadFailedMessage(const QString& path) {
    return InsertIntoPattern(Translated(kReadFailed), path);
}
QString DataFileNoPuzzleMessage(const QString& path) {
    const QString paste = ui::UiMessage(DialogMessageId::PasteNoPuzzle);
    // The tail keeps its leading line break, so it starts on a new line below the first; a
    // one-line paste message adds nothing.
    const qsizetype hint = paste.indexOf(u'\n');
    return InsertIntoPattern(Translated(kNoPuzzleInText), path) + (hint < 0 ? QString() : paste.mid(hint));
}
QString NotAPuzzleFileMessage(const QString& path) {
    // arg() fills the one slot and reads nothing in the path as a slot.
    return Translated(kNotAPuzzleFile).arg(path);
}
QString DataFileSaveFailedMessage(const QString& path) {
    return InsertIntoPattern(Translated(kSaveFailed), path);
}

QString PictureSaveFailedMessage(const QString& path) {
    return InsertIntoPattern(Translated(kPictureSaveFailed), path);
}
QString PictureNameMessage(const QString& path) { return Translated(kPictureName).arg(path); }
QString PrintFailedMessage(const QString& outputFile) {
    return outputFile.isEmpty() ? Translated(kPrintFailed)
                                : InsertIntoPattern(Translated(kPrintToFileFailed), outputFile);
}

}  // namespace vexa
