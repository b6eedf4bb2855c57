// `vexa FILE`: the file named on the command line is opened as a drop of it
// would open it, before the dialog shows; what cannot be opened is reported
// once the dialog is on screen. Options are never taken for files.
#include "dialog/command_line.h"

#include <QTest>

#include "dialog/file_messages.h"
#include "dialog_fixture.h"
#include "support/boards.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

// The 81 bytes of a puzzle file of the puzzle: each digit as its value.
QByteArray PuzzleFileBytes(std::string_view puzzle) {
    QByteArray bytes;
    for (const char ch : puzzle) bytes += char(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    return bytes;
}

// The puzzle as a text file: nine lines of nine, after a heading.
QByteArray PuzzleText(std::string_view puzzle) {
    QByteArray text = "# From the club sheet\n\n";
    for (int row = 0; row < 9; ++row) text += QByteArray(puzzle.data() + 9 * row, 9) + "\n";
    return text;
}

class CommandLineTest : public DialogTest {
   protected:
    // Starts the dialog as the program starts it, with these arguments after
    // the program's name. Nothing may be said before the dialog shows.
    void StartWith(const QStringList& arguments) {
        const CommandLine line = ParseCommandLine(QStringList{"vexa"} + arguments);
        ASSERT_EQ(line.action, CommandLine::Action::ShowDialog) << line.text.toStdString();
        dialog.reset();
        dialog = std::make_unique<MainDialog>();
        dialog->setFileChooser(chooser);
        OpenFilesGiven(*dialog, line.files);
        QTest::qWait(50);
        EXPECT_TRUE(user.seen.empty()) << "a message before the dialog was on screen";
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
};

TEST_F(CommandLineTest, ShowsThePuzzleOfTheFileNamed) {
    WriteAll(Path("ladder.sdk"), PuzzleFileBytes(kLadderPuzzle));
    WriteAll(Path("数独 クラブ.txt"), PuzzleText(kLadderPuzzle));
    WriteAll(Path("-dash.SDK"), PuzzleFileBytes(kLadderPuzzle));
    WriteAll(Path("other.txt"), PuzzleText(kVeryManySolutionsPuzzle));
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"a puzzle file", {Path("ladder.sdk")}},
        {"a text file, its name with a space and Japanese", {Path("数独 クラブ.txt")}},
        {"a relative name that starts with '-', after \"--\"", {"--", "-dash.SDK"}},
        {"several files: the first", {Path("数独 クラブ.txt"), Path("other.txt")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartWith(c.arguments));
        QTest::qWait(50);
        EXPECT_TRUE(user.seen.empty());
        EXPECT_EQ(CellTexts(), PuzzleTexts(kLadderPuzzle));
        EXPECT_EQ(SolveLevel().text(), "0");
        EXPECT_EQ(ProblemLevel().text(), "0");
        const Board& board = dialog->engine().board();
        for (int k = 0; k < 81; ++k) {
            const char ch = kLadderPuzzle[static_cast<std::size_t>(k)];
            EXPECT_EQ(board.cells[k].value, ch == '.' ? 0 : ch - '0') << k;
        }
    }
}

// The message a drop of the file gives, over the dialog once it shows; the
// grid stays empty.
TEST_F(CommandLineTest, AFileThatCannotBeOpenedIsReportedAsItsDropWouldBe) {
    ASSERT_TRUE(QDir(workDir.path()).mkdir("folder.sdk"));
    WriteAll(Path("notes.txt"), "Bring the 2019 sheets.\n");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {Path("gone.sdk"), DataFileOpenFailedMessage(Path("gone.sdk"))},
        {Path("gone.txt"), DataFileOpenFailedMessage(Path("gone.txt"))},
        {Path("folder.sdk"), DataFileOpenFailedMessage(Path("folder.sdk"))},
        {Path("notes.txt"), DataFileNoPuzzleMessage(Path("notes.txt"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_NO_FATAL_FAILURE(StartWith({c.path}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !user.seen.empty(); }, 5000));
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].text, c.message);
        EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
        EXPECT_TRUE(dialog->frameGeometry().contains(user.seen[0].frame));
        user.seen.clear();
        EXPECT_EQ(CellTexts(), PuzzleTexts(std::string(81, '.')));
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(CommandLineTest, WithoutAFileTheGridIsEmpty) {
    ASSERT_NO_FATAL_FAILURE(StartWith({}));
    QTest::qWait(50);
    EXPECT_TRUE(user.seen.empty());
    EXPECT_EQ(CellTexts(), PuzzleTexts(std::string(81, '.')));
    EXPECT_EQ(SolveLevel().text(), "0");
    EXPECT_EQ(Focus(), dialog->cancelButton());
}

// Options are the program's, never files: help is printed, anything else
// refused; after "--" every argument is a file.
TEST(CommandLineParseTest, TellsOptionsFromFiles) {
    const struct {
        QStringList arguments;
        CommandLine::Action action;
        QStringList files;
        QString textNames;  // what the printed text must name
    } cases[] = {
        {{"vexa"}, CommandLine::Action::ShowDialog, {}, {}},
        {{"vexa", "a b.sdk", "c.txt"}, CommandLine::Action::ShowDialog, {"a b.sdk", "c.txt"}, {}},
        {{"vexa", "--", "--help", "-x"}, CommandLine::Action::ShowDialog, {"--help", "-x"}, {}},
        {{"vexa", "--help"}, CommandLine::Action::ShowHelp, {}, "--help"},
        {{"vexa", "--help-all"}, CommandLine::Action::ShowHelp, {}, "--help"},
        {{"vexa", "-h", "a.sdk"}, CommandLine::Action::ShowHelp, {}, "--help"},
        {{"vexa", "--frobnicate", "a.sdk"}, CommandLine::Action::Refuse, {}, "frobnicate"},
        {{"vexa", "-x"}, CommandLine::Action::Refuse, {}, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.files, c.files);
        EXPECT_TRUE(line.text.contains(c.textNames)) << line.text.toStdString();
        if (c.action != CommandLine::Action::ShowDialog) {
            EXPECT_TRUE(line.text.endsWith('\n'));
        }
    }
}

}  // namespace
}  // namespace vexa::testing
