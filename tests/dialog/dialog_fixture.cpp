/*
 * Runs a real dialog in a temporary working directory and drives it with simulated keys and
 * clicks, or by setting box texts directly. Each test gets a new dialog wired to the scripted
 * chooser, and the earlier working directory comes back afterwards.
 */
#include "dialog_fixture.h"

#include <QTest>

namespace vexa::testing {

void DialogTest::SetUp() {
    ASSERT_TRUE(workDir.isValid());
    previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));
    StartDialogAgain();
}

void DialogTest::StartDialogAgain() {
    // Destroyed first, because the assignment below would otherwise build the new dialog while the
    // old one still lived.
    dialog.reset();
    dialog = std::make_unique<MainDialog>();
    dialog->setFileChooser(chooser);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
}

void DialogTest::TearDown() {
    dialog.reset();
    // Leaves workDir before its destructor, which runs after TearDown, removes the directory.
    QDir::setCurrent(previousDir);
}

void DialogTest::Type(int k, const QString& text) {
    Cell(k).clear();
    QTest::keyClicks(&Cell(k), text);
}

void DialogTest::TypePuzzle(std::string_view puzzle) {
    for (int k = 0; k < 81; ++k) {
        const char ch = puzzle[static_cast<std::size_t>(k)];
        // Typing an empty string still clears the box, so '.' or '0' wipes what an earlier puzzle
        // left there.
        Type(k, (ch >= '1' && ch <= '9') ? QString(QChar(ch)) : QString());
    }
}

void DialogTest::FillAll(const QString& text) {
    for (int k = 0; k < 81; ++k) Cell(k).setText(text);
}

QStringList DialogTest::CellTexts() const {
    QStringList texts;
    for (int k = 0; k < 81; ++k) texts << Cell(k).text();
    return texts;
}

QStringList DialogTest::PuzzleTexts(std::string_view puzzle) {
    QStringList texts;
    for (const char ch : puzzle) texts << ((ch >= '1' && ch <= '9') ? QString(QChar(ch)) : QString());
    return texts;
}

void DialogTest::Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

QLineEdit& DialogTest::Box(int box) const {
    switch (box) {
        case kSolveLevelBox:
            return SolveLevel();
        case kProblemLevelBox:
            return ProblemLevel();
        default:
            return Cell(box);
    }
}

void DialogTest::PressKey(Qt::Key key) {
    QWidget* target = Focus();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

}  // namespace vexa::testing
