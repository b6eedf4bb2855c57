#include "dialog/file_messages.h"

#include "engine/messages.h"

namespace vexa {
namespace {

constexpr std::string_view kReadFailed = "データファイル(%s)の読み込み中にエラーが発生しました。";
constexpr std::string_view kNoPuzzleInText =
    "データファイル(%s)に数独の問題が見つかりません。\n"
    "問題は 1 行に 81 マス、または 9 マスずつ 9 行で書き、数字は 1 から 9、"
    "空きマスは 0 . - * x _ のどれか 1 種類の記号にしてください。";
constexpr std::string_view kSaveFailed =
    "データファイル(%s)に保存できませんでした。ファイルは変更されていません。";

}  // namespace

QString InsertIntoPattern(std::string_view utf8Pattern, const QString& text) {
    const std::size_t slot = utf8Pattern.find("%s");
    const std::string_view head = utf8Pattern.substr(0, slot);
    const std::string_view tail =
        slot == std::string_view::npos ? std::string_view{} : utf8Pattern.substr(slot + 2);
    return QString::fromUtf8(head.data(), qsizetype(head.size())) + text +
           QString::fromUtf8(tail.data(), qsizetype(tail.size()));
}

QString DataFileOpenFailedMessage(const QString& path) {
    return InsertIntoPattern(msg::kDataFileOpenFailed, path);
}
QString DataFileReadFailedMessage(const QString& path) { return InsertIntoPattern(kReadFailed, path); }
QString DataFileNoPuzzleMessage(const QString& path) { return InsertIntoPattern(kNoPuzzleInText, path); }
QString DataFileSaveFailedMessage(const QString& path) { return InsertIntoPattern(kSaveFailed, path); }

}  // namespace vexa
