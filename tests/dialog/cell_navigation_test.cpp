// The arrow keys move between the cell boxes and wrap around the grid.
#include <QTest>

#include "dialog_fixture.h"

namespace vexa::testing {
namespace {

using namespace ui;

// Drives the boxes with simulated key presses and checks where focus, selection and cursor end up.
// Boxes are numbered row by row, nine to a row, so a sideways move changes the index by 1 and a
// vertical one by 9, wrapping inside the same row or column: Right from 8 gives 0, Down from 76
// gives 4. Shifted arrows and arrows in a level box must remain ordinary text editing.
TEST_F(DialogTest, ArrowKeysMoveBetweenBoxesAndWrapWithinTheRowOrColumn) {
    const struct {
        int from;
        Qt::Key key;
        int to;
    } moves[] = {
        {0, Qt::Key_Right, 1},   {40, Qt::Key_Left, 39}, {40, Qt::Key_Up, 31}, {40, Qt::Key_Down, 49},
        {8, Qt::Key_Right, 0},   {72, Qt::Key_Left, 80}, {4, Qt::Key_Up, 76},  {76, Qt::Key_Down, 4},
        {80, Qt::Key_Right, 72}, {80, Qt::Key_Down, 8},  {0, Qt::Key_Left, 8}, {0, Qt::Key_Up, 72},
    };
    for (const auto& move : moves) {
        // The target needs text before the key press, since an empty box would have no selection
        // to check.
        Cell(move.to).setText("6");
        Cell(move.from).setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&Cell(move.from), move.key);
        EXPECT_EQ(Focus(), &Cell(move.to)) << move.from << " key " << move.key;
        // Selected, so that a digit typed now replaces it.
        EXPECT_EQ(Cell(move.to).selectedText(), "6") << move.from << " key " << move.key;
        Cell(move.to).clear();
    }
    // The keypad's arrows move too.
    Cell(10).setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&Cell(10), Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(Focus(), &Cell(11));
}

TEST_F(DialogTest, ArrowsWithShiftAndArrowsInTheLevelBoxesStayInTheirBox) {
    Cell(30).setText("12");
    Cell(30).setFocus(Qt::OtherFocusReason);
    // With the cursor after the "2", Shift+Left has exactly that character to select.
    Cell(30).setCursorPosition(2);
    QTest::keyClick(&Cell(30), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), &Cell(30));
    EXPECT_EQ(Cell(30).selectedText(), "2");

    QLineEdit& level = SolveLevel();
    level.setText("10");
    level.setFocus(Qt::OtherFocusReason);
    level.setCursorPosition(2);
    QTest::keyClick(&level, Qt::Key_Left);
    EXPECT_EQ(Focus(), &level);
    EXPECT_EQ(level.cursorPosition(), 1);
}

}  // namespace
}  // namespace vexa::testing
