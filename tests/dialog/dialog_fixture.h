#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string_view>

#include "dialog/main_dialog.h"
#include "modal_watcher.h"

QT_BEGIN_NAMESPACE
// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vexa::testing {

// The level boxes among the numbers of DialogTest::Box.
inline constexpr int kSolveLevelBox = 81;
inline constexpr int kProblemLevelBox = 82;

// Hands the load, save and picture commands a path instead of opening a file dialog;
// no path means the user cancelled.
class ScriptedChooser final : public PuzzleFileChooser {
   public:
    std::optional<QString> path;
    int calls = 0;
    std::optional<QString> ChooseLoadPath(QWidget*) override { return ++calls, path; }
    std::optional<QString> ChooseSavePath(QWidget*) override { return ++calls, path; }
    std::optional<QString> ChoosePicturePath(QWidget*) override { return ++calls, path; }
};

// The real dialog, shown, in a fresh working directory (so that its
// solution record "kaito.txt" lands there), with a user who dismisses every
// message.
class DialogTest : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the dialog and starts a new one in its place, as the program
    // starts it (emptying the solution record again).
    void StartDialogAgain();

    QLineEdit& Cell(int k) const { return *dialog->cellBox(k); }
    QLineEdit& SolveLevel() const { return *dialog->solveLevelBox(); }
    QLineEdit& ProblemLevel() const { return *dialog->problemLevelBox(); }
    // A box named by a number, for tables of cases: cell box k for 0-80,
    // kSolveLevelBox or kProblemLevelBox.
    QLineEdit& Box(int box) const;

    // Keys typed into a box after emptying it, as a user would.
    void Type(int k, const QString& text);
    // An 81-character puzzle typed box by box: digits 1-9 typed, anything
    // else leaves the box empty.
    void TypePuzzle(std::string_view puzzle);
    // Sets every cell box's text directly (for cases about validation).
    void FillAll(const QString& text);
    // A left click on one of the dialog's buttons.
    void Click(QPushButton* button);
    // The texts of the 81 cell boxes, row-major.
    QStringList CellTexts() const;
    // The box texts of a typed puzzle: '1'-'9' a digit, anything else empty.
    static QStringList PuzzleTexts(std::string_view puzzle);
    // A key pressed where the keyboard focus is.
    void PressKey(Qt::Key key);
    QWidget* Focus() const { return dialog->focusWidget(); }
    QString Path(const QString& name) const { return workDir.filePath(name); }

    QTemporaryDir workDir;
    QString previousDir;
    ModalWatcher user;
    ScriptedChooser chooser;
    std::unique_ptr<MainDialog> dialog;
};

}  // namespace vexa::testing
