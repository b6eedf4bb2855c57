// The dialog in English: the choice of language from the desktop's, the
// translated texts (buttons, engine messages, the file dialog, the toolkit's
// own buttons), and English texts that fit their controls.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "dialog/about_dialog.h"
#include "dialog/cell_box.h"
#include "dialog/dialog_template.h"
#include "dialog/file_messages.h"
#include "dialog/language_choice.h"
#include "dialog/progress_window.h"
#include "dialog/puzzle_file_chooser.h"
#include "dialog_fixture.h"
#include "presentation/box_text.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;

// The length is passed along because a string_view need not end in a NUL; the cast gives fromUtf8
// the signed size it takes.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Installs a language for the lifetime of a test, then the desktop's again
// (the one the test program started with).
class LanguageScope {
   public:
    explicit LanguageScope(UiLanguage language) { InstallTranslations(language); }
    // This goes back to the desktop's language, not to whatever was installed before the scope.
    // Scopes therefore don't nest: when an inner one ends, the rest of the outer one runs in the
    // desktop's language.
    ~LanguageScope() { InstallTranslations(SystemUiLanguage()); }
    // A copy would reset the language when it died, while the first scope still counted on it.
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

// The real dialog, built after the English translation was installed.
class EnglishDialogTest : public DialogTest {
   protected:
    void SetUp() override {
        InstallTranslations(UiLanguage::English);
        DialogTest::SetUp();
    }
    void TearDown() override {
        // The reverse order of SetUp: the fixture is taken down with English still installed, and
        // only then do later tests get the desktop's language back.
        DialogTest::TearDown();
        InstallTranslations(SystemUiLanguage());
    }
};

TEST(UiLanguageTest, JapaneseForJapaneseOrNoLanguageEnglishForAnyOther) {
    struct Case {
        QStringList uiLanguages;
        UiLanguage expected;
    };
    // Both mixed lists hold Japanese and English, in opposite orders, and give opposite answers.
    // The empty list, "C" and "POSIX" name no language and so fall to Japanese.
    const Case cases[] = {
        {{}, UiLanguage::Japanese},
        {{"C"}, UiLanguage::Japanese},
        {{"POSIX"}, UiLanguage::Japanese},
        {{"ja"}, UiLanguage::Japanese},
        {{"ja-JP"}, UiLanguage::Japanese},
        {{"ja-JP", "en-US"}, UiLanguage::Japanese},
        {{"en-US"}, UiLanguage::English},
        {{"en-GB", "ja-JP"}, UiLanguage::English},  // the first preference decides
        {{"de-DE"}, UiLanguage::English},           // no German yet: English
        {{"zh-Hans-CN"}, UiLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiLanguageFor(c.uiLanguages), c.expected) << c.uiLanguages.join(',').toStdString();
    }
}

// The dialog shows the program's messages from the one table of texts, in
// the language installed: English once it is, Japanese again after.
TEST(EngineMessageTest, MessagesFollowTheInstalledLanguageWithTheirNumbers) {
    struct Case {
        MessageNote message;
        QString english;
        std::string_view japanese;
    };
    // The table holds only ids and numbers beside the expected texts, so it can be built before a
    // language is chosen and used for both: the wording is picked when UiMessage is called. The
    // two entries with a count have it written out in both languages, so the 12 and the 7 must
    // turn up inside the sentence.
    const Case cases[] = {
        {{MessageId::Done}, "Solved.", msg::kDone},
        {{MessageId::Impossible}, "Could not solve it!!", msg::kImpossible},
        {{MessageId::OutOfRange}, "Please enter a whole number from 0 to 9.", msg::kOutOfRange},
        {{MessageId::SearchStopped, 12},
         "Search stopped. Solutions recorded: 12.",
         "探索を中止しました。記録した解は 12 個です。"},
        {{MessageId::DiskNearlyFull, 7},
         "The search was stopped because the disk is nearly full. Solutions recorded: 7.",
         "ディスクの空きが少なくなったため探索を中止しました。記録した解は 7 個です。"},
    };
    {
        // The block ends the English scope first, so the Japanese one below starts from the
        // desktop's language.
        const LanguageScope english(UiLanguage::English);
        EXPECT_EQ(InstalledLanguage(), UiLanguage::English);
        for (const Case& c : cases) EXPECT_EQ(UiMessage(c.message), c.english) << c.english.toStdString();
        EXPECT_EQ(UiMessage(DialogMessageId::NotAnInteger), "Please enter a whole number.");
    }
    const LanguageScope japanese(UiLanguage::Japanese);
    EXPECT_EQ(InstalledLanguage(), UiLanguage::Japanese);
    for (const Case& c : cases) EXPECT_EQ(UiMessage(c.message), Utf8(c.japanese)) << c.english.toStdString();
    EXPECT_EQ(UiMessage(DialogMessageId::NotAnInteger), Utf8(msg::kNotAnInteger));
}

// The file messages, the path put in as it is; the lines on how to write a
// puzzle are the paste message's, in either language.
TEST(FileMessageTest, FileMessagesInBothLanguages) {
    // The path holds a "%s", a space and an "<i>", which would come out changed if the name were
    // used as a printf format or escaped as markup.
    const QString path = QStringLiteral("/tmp/a%sb <i>.txt");
    const QString hint = QStringLiteral(
        "Write a puzzle as 81 cells on one line, or as 9 lines of 9 cells, with the digits 1 to 9 and one "
        "kind of mark for the empty cells: 0 . - * x or _.");
    {
        const LanguageScope english(UiLanguage::English);
        EXPECT_EQ(DataFileNoPuzzleMessage(path),
                  "There is no sudoku puzzle in the data file (" + path + ").\n" + hint);
        // The comparison is exact, so the newline at the end belongs to this text; the read and
        // save messages below end without one.
        EXPECT_EQ(DataFileOpenFailedMessage(path), "Cannot open the data file (" + path + ").\n");
        EXPECT_EQ(DataFileReadFailedMessage(path),
                  "An error occurred while reading the data file (" + path + ").");
        EXPECT_EQ(DataFileSaveFailedMessage(path),
                  "Could not save to the data file (" + path + "). The file has not been changed.");
        EXPECT_EQ(NotAPuzzleFileMessage(path), "“" + path + "” cannot be read as a sudoku puzzle file.");
        // This name looks like QString::arg's own placeholders. If it were put in and arg then ran
        // again over the result, the "%1" in the name would be replaced; it must come back
        // unchanged.
        EXPECT_EQ(NotAPuzzleFileMessage("%1%2.sdk"), "“%1%2.sdk” cannot be read as a sudoku puzzle file.");
    }
    const LanguageScope japanese(UiLanguage::Japanese);
    EXPECT_EQ(DataFileNoPuzzleMessage(path),
              "データファイル(" + path +
                  ")に数独の問題が見つかりません。\n"
                  "問題は 1 行に 81 マス、または 9 マスずつ 9 行で書き、数字は 1 から 9、"
                  "空きマスは 0 . - * x _ のどれか 1 種類の記号にしてください。");
    EXPECT_EQ(NotAPuzzleFileMessage(path), "「" + path + "」は数独問題ファイルとして読めません。");
}

TEST(ToolkitTextTest, TheToolkitsOwnButtonsFollowTheChosenLanguage) {
    // Builds a new button box at each call, so the text comes from the translation installed at
    // that moment and no widget lives on across a change of language.
    const auto cancelText = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    {
        const LanguageScope japanese(UiLanguage::Japanese);
        // Looks for the word only, since the toolkit's Japanese text may carry a shortcut letter
        // and its "&" as well.
        EXPECT_TRUE(cancelText().contains(QStringLiteral("キャンセル"))) << cancelText().toStdString();
    }
    const LanguageScope english(UiLanguage::English);
    EXPECT_EQ(cancelText().remove(u'&'), "Cancel");
}

TEST(PuzzleFileDialogTest, TheFilterIsInEnglishWhenEnglishIsChosen) {
    const LanguageScope english(UiLanguage::English);
    // Declared after the scope, so it is destroyed before the language changes back. It is never
    // shown; the filters are read from the object.
    PuzzleFileDialog dialog(nullptr, QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Sudoku puzzle files (*.sdk)", "All files (*)"}));
}

TEST_F(EnglishDialogTest, ButtonsLabelsAndMenuAreInEnglish) {
    EXPECT_EQ(dialog->analyseButton()->text(), "Analyse");
    EXPECT_EQ(dialog->loadButton()->text(), "Open...");
    EXPECT_EQ(dialog->saveButton()->text(), "Save...");
    EXPECT_EQ(dialog->clearButton()->text(), "Clear");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
    // findChildren gives the labels in the order of the object tree, which is no part of the test;
    // sorting makes the comparison independent of it. The list must still match as a whole, so an
    // extra label fails, even one with no text.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Puzzle level", "Solutions", "Solve level", "Solves sudoku puzzles"}));

    const QPoint background(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
    // Sent straight to the dialog, so no child under the point can take it. sendEvent returns only
    // once the event is handled, so the menu's items can be read on the next line.
    QApplication::sendEvent(dialog.get(), &event);
    EXPECT_EQ(user.menuItems, (QStringList{"Analyse",
                                           "Solve to the end",
                                           "Hint",
                                           "",
                                           "Undo",
                                           "Redo",
                                           "",
                                           "New puzzle",
                                           "Show candidates",
                                           "",
                                           "Previous solution",
                                           "Next solution",
                                           "Search past the row limit",
                                           "",
                                           "Print...",
                                           "Print as shown...",
                                           "Save picture...",
                                           "Save picture as shown...",
                                           "",
                                           "&About Vexa..."}));
}

TEST_F(EnglishDialogTest, ABoxRefusalAndASearchReportInEnglish) {
    // A typed number out of range, refused before the press.
    Type(1, "12");
    Click(dialog->analyseButton());
    EXPECT_EQ(user.TakeMessages(), QStringList{"Please enter a whole number from 0 to 9."});

    // The messages taken above don't come back in the next list. The test counts on the new puzzle
    // replacing the 12 in box 1; if that stayed, each press would be refused again.
    TypePuzzle(".................1....23......1........4.5..6.26....7..3.....8..9....23.4..6.....");
    for (int press = 0; press < 5; ++press)
        Click(dialog->analyseButton());  // levels 0, 0, 0, 2, then the search
    EXPECT_EQ(user.TakeMessages(),
              (QStringList{"This is a very hard puzzle.", "Falling back on the last resort: a full search.",
                           "Solved."}));
}

TEST_F(EnglishDialogTest, AFoundDigitsReasonIsInEnglish) {
    std::string puzzle(kSolvedGrid);
    // Cell 40 is row 40 / 9 = 4 and column 40 % 9 = 4 counted from 0, the middle of the grid and
    // so of box 5. With just this cell open, one press is enough to fill it.
    puzzle[40] = '.';
    TypePuzzle(puzzle);
    Click(dialog->analyseButton());
    ASSERT_EQ(Cell(40).text(), "5");
    // Cell() hands out the box as a plain line edit. The cast is not checked at run time and holds
    // only while the grid's boxes are CellBox objects.
    EXPECT_EQ(static_cast<CellBox&>(Cell(40)).ReasonText(),
              "In box 5, this is the only cell where 5 fits. (placed at solve level 0)");
}

TEST_F(EnglishDialogTest, UndoAndRedoNameTheirStepsInEnglish) {
    std::string puzzle(kSolvedGrid);
    puzzle[40] = '.';
    TypePuzzle(puzzle);
    Click(dialog->analyseButton());
    const auto firstTwoItems = [&] {
        const QPoint background(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
        QApplication::sendEvent(dialog.get(), &event);
        // For a string list, indexOf with a regular expression wants the whole item to match; the
        // ".*" lets both "Undo" and "Undo: Typing" through. The item after it is Redo.
        return user.menuItems.mid(user.menuItems.indexOf(QRegularExpression("Undo.*")), 2);
    };
    EXPECT_EQ(firstTwoItems(), (QStringList{"Undo: Analyse (level 0)", "Redo"}));
    dialog->undoStep();
    // The step taken back moves to Redo, and Undo now names the one before it, the typing.
    EXPECT_EQ(firstTwoItems(), (QStringList{"Undo: Typing", "Redo: Analyse (level 0)"}));
    Click(dialog->clearButton());
    // Clearing is a new step, so the analysis that could have been redone is dropped and Redo
    // loses its name.
    EXPECT_EQ(firstTwoItems(), (QStringList{"Undo: Clear", "Redo"}));
}

TEST_F(EnglishDialogTest, ARepeatedDigitIsNamedInEnglish) {
    // Cells 0, 4 and 8 lie in row 1, and cell 10 is row 2, column 2, which shares box 1 with cell
    // 0. Cell 0 therefore has two conflicts with different counts: three 5s in its row, two in its
    // box.
    for (const int k : {0, 4, 8, 10}) Type(k, "5");
    // Cells 27 and 63 are rows 4 and 8 of column 1, in different boxes, so the column is their
    // only conflict.
    Type(27, "7");
    Type(63, "7");
    EXPECT_EQ(static_cast<CellBox&>(Cell(0)).ConflictText(), "Row 1 holds three 5s.\nBox 1 holds two 5s.");
    EXPECT_EQ(static_cast<CellBox&>(Cell(63)).ConflictText(), "Column 1 holds two 7s.");
}

// Every English text fits its control, in the dialog, the About box and the
// progress window: the width of its text, at the dialog's font, is no more
// than the control's. (Also run at twice the scale; see CMakeLists.txt.)
void ExpectTextsFit(const QWidget& window) {
    // Counts the texts measured, so that a window in which none is found fails instead of passing
    // unchecked.
    int checked = 0;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        // The "&" only marks the shortcut letter and takes no room on the button, so it is left
        // out of the width.
        const QString text = QString(button->text()).remove(u'&');
        if (text.isEmpty()) continue;
        ++checked;
        EXPECT_LE(button->fontMetrics().horizontalAdvance(text), button->width())
            << text.toStdString() << " in " << window.metaObject()->className();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->isHidden()) continue;
        ++checked;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString() << " in " << window.metaObject()->className();
        // QRect::right() is the last column inside the rectangle, left + width - 1. In a window
        // 100 wide, a label at 60 with width 40 ends at 99 and just fits.
        EXPECT_LE(label->geometry().right(), window.width() - 1) << label->text().toStdString();
        EXPECT_GE(label->geometry().left(), 0) << label->text().toStdString();
    }
    EXPECT_GT(checked, 0) << window.metaObject()->className();
}

TEST_F(EnglishDialogTest, EveryEnglishTextFitsItsControl) {
    ExpectTextsFit(*dialog);
    AboutDialog about(dialog.get());
    ExpectTextsFit(about);
    ProgressWindow progress(dialog.get());
    // Large figures, 123456 solutions and 5 * 1024 * 1024 = 5242880 bytes, so that the texts that
    // carry numbers are measured when they are long.
    progress.ShowProgress(SearchProgress{.solutions = 123456, .recordBytes = 5 * 1024 * 1024});
    progress.show();
    // Lets pending layout and resize events run before the widths are read.
    QApplication::processEvents();
    ExpectTextsFit(progress);
}

// A widened label keeps the Japanese layout: only labels whose translation
// is wider than the template's room move, and none overlaps a control it did
// not overlap before.
void ExpectLabelsClearOfTheOtherControls(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        for (const QWidget* other : window.findChildren<QWidget*>()) {
            // Geometry is relative to the parent, so only siblings can be compared. Other labels,
            // and the label itself, which the search also finds, are passed over.
            if (other == label || other->parentWidget() != label->parentWidget() ||
                qobject_cast<const QLabel*>(other))
                continue;
            if (other->inherits("QGroupBox")) continue;  // frames lie behind, never beside, the title
            // Rectangles that merely touch don't intersect: a label ending at column 99 is clear
            // of a control starting at 100.
            EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                << label->text().toStdString() << " overlaps " << other->metaObject()->className();
        }
    }
}

TEST_F(EnglishDialogTest, WidenedLabelsStayClearOfTheOtherControls) {
    ExpectLabelsClearOfTheOtherControls(*dialog);
}

// Grown with its window, where fonts and places round differently, the
// English dialog still fits: every text in its control, no label over
// another control.
TEST_F(EnglishDialogTest, EnglishTextsFitInAGrownWindow) {
    const QSize least = dialog->minimumSize();
    // The fractions give sizes that don't divide evenly: a width of 301 times 5 / 4 is 376.25 and
    // becomes 376. The three-by-one-and-a-half size widens the window more than it heightens it,
    // and the least size comes last to check the way back down from a grown window.
    const QSize sizes[] = {least * 5 / 4, least * 3 / 2,     least * 7 / 4,
                           least * 2,     QSize(1280, 1024), QSize(least.width() * 3, least.height() * 3 / 2),
                           least};
    for (const QSize size : sizes) {
        // The checks below report only the text and the window's class, so the trace adds the size
        // at which one failed.
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        dialog->resize(size);
        // A resize may take effect only after events have run; measuring earlier could check the
        // previous size. Each size must be one the dialog can take, since a request below its
        // minimum is raised to it and the wait would run out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->size() == size; }, 2000));
        ExpectTextsFit(*dialog);
        ExpectLabelsClearOfTheOtherControls(*dialog);
    }
}

}  // namespace
}  // namespace vexa::testing
