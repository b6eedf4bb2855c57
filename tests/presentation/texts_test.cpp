// The program's own texts: every message and reason in Japanese and in
// English, with its numbers put in.
#include <gtest/gtest.h>

#include <string>

#include "presentation/message_texts.h"
#include "presentation/reason_texts.h"

namespace vexa {
namespace {

// Whether a UTF-8 text holds a kana, a kanji or a full-width form.
bool HasJapanese(std::string_view text) {
    // The characters looked for take three bytes in UTF-8, so a lead byte needs two more after it.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0xE3 leads U+3000 to U+3FFF, with the kana and Japanese punctuation; 0xE4 to 0xE9 lead
        // U+4000 to U+9FFF, the kanji; 0xEF leads U+F000 to U+FFFF, with the full-width forms.
        // Continuation bytes lie in 0x80 to 0xBF and cannot be mistaken for any of these.
        if (lead == 0xE3 || (lead >= 0xE4 && lead <= 0xE9) || lead == 0xEF) return true;
    }
    return false;
}

TEST(MessageTextsTest, EveryMessageHasBothLanguagesWithTheSameSlots) {
    std::vector<std::pair<std::string_view, std::string_view>> all;
    // Counts on the ids running from 0 without gaps and on DiskNearlyFull being the last. A
    // message added after it would go unchecked until this bound is moved.
    for (int id = 0; id <= static_cast<int>(MessageId::DiskNearlyFull); ++id) {
        const auto message = static_cast<MessageId>(id);
        all.emplace_back(MessagePattern(message, Language::Japanese),
                         MessagePattern(message, Language::English));
    }
    // The dialog messages are a separate enum with its own last id, and the same condition holds
    // for it.
    for (int id = 0; id <= static_cast<int>(DialogMessageId::DataFileOpenFailed); ++id) {
        const auto message = static_cast<DialogMessageId>(id);
        all.emplace_back(MessagePattern(message, Language::Japanese),
                         MessagePattern(message, Language::English));
    }
    for (const auto& [japanese, english] : all) {
        SCOPED_TRACE(std::string(japanese));
        EXPECT_TRUE(HasJapanese(japanese));
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(HasJapanese(english)) << english;
        for (const std::string_view slot : {"%d", "%s"}) {
            // Both sides must agree on whether the slot occurs at all. Neither its position nor
            // how often it occurs is compared, since word order differs between the languages.
            EXPECT_EQ(japanese.find(slot) == std::string_view::npos,
                      english.find(slot) == std::string_view::npos)
                << slot;
        }
    }
}

TEST(MessageTextsTest, AMessageIsComposedWithItsNumberInEitherLanguage) {
    struct Case {
        MessageNote message;
        std::string_view japanese, english;
    };
    // The second member of a note is the number for the slot. It may be left out, and 0 is a real
    // number that must be printed, as the second SearchStopped case shows.
    const Case cases[] = {
        {{MessageId::Done}, "できました。", "Solved."},
        {{MessageId::Impossible}, "無　理！！", "Could not solve it!!"},
        {{MessageId::AllEntered}, "すべての数字は入力されています。", "Every cell is already filled in."},
        {{MessageId::SearchStopped, 5},
         "探索を中止しました。記録した解は 5 個です。",
         "Search stopped. Solutions recorded: 5."},
        {{MessageId::SearchStopped, 0},
         "探索を中止しました。記録した解は 0 個です。",
         "Search stopped. Solutions recorded: 0."},
        {{MessageId::DiskNearlyFull, 1234},
         "ディスクの空きが少なくなったため探索を中止しました。記録した解は 1234 個です。",
         "The search was stopped because the disk is nearly full. Solutions recorded: 1234."},
        {{MessageId::UnrecordedSolutions, 70000},
         "解答記録ファイルに記録できなかった解が 70000 個あります。",
         "Solutions that could not be written to the solution record file: 70000."},
        // A number a message without a slot carries is not shown.
        {{MessageId::Done, 3}, "できました。", "Solved."},
    };
    for (const Case& c : cases) {
        // The composed message is a temporary that lives until the end of the statement, so the
        // view into it is still valid during the comparison.
        EXPECT_EQ(ComposeMessage(c.message, Language::Japanese).view(), c.japanese);
        EXPECT_EQ(ComposeMessage(c.message, Language::English).view(), c.english);
    }
    // The pattern is returned raw: %s is not filled in, and the line break at the end belongs to
    // the text.
    EXPECT_EQ(MessagePattern(DialogMessageId::DataFileOpenFailed, Language::Japanese),
              "データファイル(%s)が開けません。\n");
}

TEST(ReasonTextsTest, SaysWhichSweepAndLevelInThePlainWordsOfTheDialog) {
    struct Case {
        CellReason reason;
        std::string_view japanese, english;
    };
    // A reason reads as level, digit, rule and unit index. Units count from 0 inside and from 1 in
    // the text, so {1, 7, Row, 2} speaks of level 1, digit 7 and row 3. A default reason gives an
    // empty text.
    const Case cases[] = {
        {{0, 4, SingleRule::Naked, 0},
         "このマスに残った候補は 4 だけです。（解法レベル 0 で確定）",
         "4 is the only candidate left in this cell. (placed at solve level 0)"},
        {{1, 7, SingleRule::Row, 2},
         "3 行目で 7 が入るマスはここだけです。（解法レベル 1 で確定）",
         "In row 3, this is the only cell where 7 fits. (placed at solve level 1)"},
        {{2, 1, SingleRule::Column, 8},
         "9 列目で 1 が入るマスはここだけです。（解法レベル 2 で確定）",
         "In column 9, this is the only cell where 1 fits. (placed at solve level 2)"},
        {{0, 9, SingleRule::Box, 0},
         "1 番目のブロックで 9 が入るマスはここだけです。（解法レベル 0 で確定）",
         "In box 1, this is the only cell where 9 fits. (placed at solve level 0)"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReasonText(c.reason, Language::Japanese), c.japanese);
        EXPECT_EQ(ReasonText(c.reason, Language::English), c.english);
    }
}

// A hint in the wording of the reasons: where, what, the rule and unit,
// the level; or what the press would do instead of writing.
TEST(ReasonTextsTest, AHintNamesTheCellTheRuleAndTheLevelOrWhatThePressWouldDo) {
    using End = PressResult::End;
    struct Case {
        NextStep next;
        std::string_view japanese, english;
    };
    // The cell index is split into row and column, both shown from 1: 21 is 2 * 9 + 3, so row 3,
    // column 4. The reason follows on a second line with "found" instead of "placed", as nothing
    // has been written yet. The other ends ignore the reason, and the text for Refused does not
    // name its cell 5.
    const Case cases[] = {
        {{End::Deduced, 21, {1, 7, SingleRule::Row, 2}},
         "3 行 4 列に 7 が入ります。\n3 行目で 7 が入るマスはここだけです。（解法レベル 1 で見つかります）",
         "7 goes in row 3, column 4.\nIn row 3, this is the only cell where 7 fits. (found at solve level "
         "1)"},
        {{End::Deduced, 0, {0, 4, SingleRule::Naked, 0}},
         "1 行 1 列に 4 が入ります。\nこのマスに残った候補は 4 だけです。（解法レベル 0 で見つかります）",
         "4 goes in row 1, column 1.\n4 is the only candidate left in this cell. (found at solve level 0)"},
        {{End::SearchNext, -1, {}},
         "レベル 0〜2 で決まるマスはありません。次の解析はレベル 3 の全探索です。",
         "No cell is settled at levels 0 to 2: the next press runs the level 3 search."},
        {{End::Refused, 5, {}},
         "0 から 9 までの整数を入力してください。",
         "Please enter a whole number from 0 to 9."},
        {{End::AllEntered, -1, {}}, "すべての数字は入力されています。", "Every cell is already filled in."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintText(c.next, Language::Japanese), c.japanese);
        EXPECT_EQ(HintText(c.next, Language::English), c.english);
    }
}

TEST(ReasonTextsTest, AHiddenPairNamesItsUnitCellsAndDigits) {
    // The pair's cells are 28 = 3 * 9 + 1 and 37 = 4 * 9 + 1, shown as row 4, column 2 and row 5,
    // column 2. Unit index 3 becomes box 4, and 6 is the digit ruled out.
    const PairElimination boxPair{30, 6, {{28, 37}}, {{2, 8}}, PairUnit::Box, 3};
    EXPECT_EQ(EliminationText(boxPair, Language::Japanese),
              "6 を除外: 4 番目のブロックの 2 と 8 は 4 行 2 列・5 行 2 列 の 2 "
              "マスにしか入りません（隠れペア）。");
    EXPECT_EQ(
        EliminationText(boxPair, Language::English),
        "6 ruled out: in box 4, 2 and 8 can only go in row 4, column 2 and row 5, column 2 (a hidden pair).");
    // The same wording with a row as the unit: cells 3 and 8 are columns 4 and 9 of row 1.
    const PairElimination rowPair{0, 1, {{3, 8}}, {{4, 9}}, PairUnit::Row, 0};
    EXPECT_EQ(EliminationText(rowPair, Language::Japanese),
              "1 を除外: 1 行目の 4 と 9 は 1 行 4 列・1 行 9 列 の 2 マスにしか入りません（隠れペア）。");
    // The naming helpers also add 1 to their indices: cell 80 is 8 * 9 + 8, the last one, and
    // column index 4 is the fifth column.
    EXPECT_EQ(CellName(80, Language::English), "row 9, column 9");
    EXPECT_EQ(UnitName(PairUnit::Column, 4, Language::Japanese), "5 列目");
}

}  // namespace
}  // namespace vexa
