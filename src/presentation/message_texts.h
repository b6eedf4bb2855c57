#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_messages.h"

// The Japanese texts of the messages, exactly as the user sees them.
namespace vexa::msg {

inline constexpr std::string_view kAllEntered = "すべての数字は入力されています。";
inline constexpr std::string_view kVeryHard = "非常に難しい問題です";
inline constexpr std::string_view kFinalProgram = "最終プログラム発動します";
inline constexpr std::string_view kDone = "できました。";
inline constexpr std::string_view kImpossible = "無　理！！";  // U+3000 between the two characters
inline constexpr std::string_view kPatternOverflow = "処理能力を超えました（仮数配列オーバー）。";
inline constexpr std::string_view kRecordOpenFailed = "解答記録ファィルが開けませんでした。";
// After a search that could not record every solution; %d stands for their number.
inline constexpr std::string_view kUnrecordedSolutions =
    "解答記録ファイルに記録できなかった解が %d 個あります。";
// A search the user stopped; %d stands for the number of solutions recorded.
inline constexpr std::string_view kSearchStopped = "探索を中止しました。記録した解は %d 個です。";
// A search that stopped by itself before the record filled the disk; %d
// stands for the number of solutions recorded.
inline constexpr std::string_view kDiskNearlyFull =
    "ディスクの空きが少なくなったため探索を中止しました。記録した解は %d 個です。";
inline constexpr std::string_view kNotAnInteger = "整数を入力してください。";
inline constexpr std::string_view kOutOfRange = "0 から 9 までの整数を入力してください。";
// Paste found no puzzle in the clipboard's text.
inline constexpr std::string_view kPasteNoPuzzle =
    "クリップボードに数独の問題が見つかりません。\n"
    "問題は 1 行に 81 マス、または 9 マスずつ 9 行で書き、数字は 1 から 9、"
    "空きマスは 0 . - * x _ のどれか 1 種類の記号にしてください。";
// Puzzle-file open failure; %s stands for the whole path.
inline constexpr std::string_view kDataFileOpenFailed = "データファイル(%s)が開けません。\n";

}  // namespace vexa::msg

namespace vexa {

// The languages the program speaks: Japanese, the language its texts are
// written in, and English.
enum class Language { Japanese, English };

// The dialog's own messages, beside the engine's.
enum class DialogMessageId : std::uint8_t {
    NotAnInteger,        // a box checked by Enter holds no number
    PasteNoPuzzle,       // the clipboard's text holds no puzzle
    DataFileOpenFailed,  // %s: the path of a puzzle file that cannot be opened
};

// A message's text in `language`; "%d" stands for the number it carries,
// "%s" for the path.
std::string_view MessagePattern(MessageId id, Language language);
std::string_view MessagePattern(DialogMessageId id, Language language);

// A message with its number filled in, in fixed storage: a search shows
// such messages without allocating.
struct MessageText {
    char chars[256];
    std::uint16_t length;
    std::string_view view() const { return {chars, length}; }
};
MessageText ComposeMessage(const MessageNote& message, Language language);
// `pattern` with its first "%d" replaced by the number in ASCII digits; cut
// short where the storage ends.
MessageText FormatMessage(std::string_view pattern, std::int64_t number);

}  // namespace vexa
