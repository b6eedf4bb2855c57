// 「候補を表示」: the empty boxes paint the candidates of the latest press in a
// keypad layout, the digits its pair rules ruled out struck through, and
// their tooltips name the pair. Pixels are read from grabbed boxes.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <array>

#include "dialog/cell_box.h"
#include "dialog_fixture.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;

bool Grey(const QColor& c) { return c.red() == c.green() && c.green() == c.blue() && c.red() < 230; }
bool Blue(const QColor& c) { return c.blue() > 150 && c.blue() > c.red() + 60; }

template <typename Match>
int CountIn(const QImage& image, const QRect& rect, Match match) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) count += match(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Grey and blue pixels in the place of each digit 1..9 of a box.
struct Places {
    std::array<int, 10> grey{};
    std::array<int, 10> blue{};
};

class CandidatesTest : public DialogTest {
   protected:
    CellBox& BoxAt(int k) const { return *dialog->cellBox(k); }
    QImage Grab(int k) const { return BoxAt(k).grab().toImage(); }
    Places Read(int k) const {
        const QImage image = Grab(k);
        Places places;
        for (int d = 1; d <= 9; ++d) {
            places.grey[d] = CountIn(image, BoxAt(k).CandidateRect(d), Grey);
            places.blue[d] = CountIn(image, BoxAt(k).CandidateRect(d), Blue);
        }
        return places;
    }
    // The box as painted with the candidates shown and hidden.
    std::pair<QImage, QImage> OnAndOff(int k) {
        dialog->showCandidates(true);
        const QImage on = Grab(k);
        dialog->showCandidates(false);
        return {on, Grab(k)};
    }
    // Presses until the solving level reads `level`; false after 10 presses.
    bool PressUntilLevel(const QString& level) {
        for (int i = 0; i < 10; ++i) {
            Click(dialog->analyseButton());
            if (SolveLevel().text() == level) return true;
        }
        return false;
    }
    QString HoverTooltip(int k) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
        const QPoint middle = BoxAt(k).rect().center();
        QHelpEvent hover(QEvent::ToolTip, middle, BoxAt(k).mapToGlobal(middle));
        QApplication::sendEvent(&BoxAt(k), &hover);
        QApplication::processEvents();
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    const Engine& engine() const { return dialog->engine(); }
};

TEST_F(CandidatesTest, TheToggleIsOffAtStartOnTheContextMenuAndOnCtrlM) {
    QAction* toggle = dialog->candidatesAction();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("候補を表示"));
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));

    user.ChooseMenuItem(QStringLiteral("候補を表示"));
    const QPoint background(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
    QApplication::sendEvent(dialog.get(), &event);
    EXPECT_TRUE(user.menuItems.contains(QStringLiteral("候補を表示")));
    EXPECT_TRUE(toggle->isChecked());

    // The shortcut works with the focus in a cell box, and types nothing there.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    BoxAt(10).setFocus();
    QTest::keyClick(&BoxAt(10), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(toggle->isChecked());
    QTest::keyClick(&BoxAt(10), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(BoxAt(10).text(), "");
}

TEST_F(CandidatesTest, NothingShowsBeforeTheFirstPressInATypedBoxOrAfterClearing) {
    TypePuzzle(kLadderPuzzle);
    ASSERT_EQ(kLadderPuzzle[0], '.');
    {
        const auto [on, off] = OnAndOff(0);
        EXPECT_EQ(on, off) << "before the first press";
    }
    Click(dialog->analyseButton());
    ASSERT_EQ(Cell(0).text(), "");
    {
        const auto [on, off] = OnAndOff(0);
        EXPECT_NE(on, off) << "after a press";
    }
    Type(0, "7");  // typed, not yet read: the box shows its text alone
    {
        const auto [on, off] = OnAndOff(0);
        EXPECT_EQ(on, off) << "typed box";
    }
    Type(0, "");
    Click(dialog->clearButton());
    {
        const auto [on, off] = OnAndOff(0);
        EXPECT_EQ(on, off) << "after clearing";
    }
}

// After a singles press every empty box paints, grey, exactly its cell's
// candidates, each in its own keypad place; filled boxes paint as before.
TEST_F(CandidatesTest, EachEmptyBoxPaintsItsCandidatesInTheirKeypadPlaces) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    ASSERT_EQ(SolveLevel().text(), "0");
    int emptyBoxes = 0;
    for (int k = 0; k < 81; ++k) {
        SCOPED_TRACE(::testing::Message() << "box " << k);
        if (!Cell(k).text().isEmpty()) {
            const auto [on, off] = OnAndOff(k);
            EXPECT_EQ(on, off);
            continue;
        }
        ++emptyBoxes;
        const Places hidden = Read(k);
        dialog->showCandidates(true);
        const Places shown = Read(k);
        dialog->showCandidates(false);
        const DigitMask candidates = engine().CandidatesAfterPress(k);
        ASSERT_NE(candidates, 0);
        for (int d = 1; d <= 9; ++d) {
            if (candidates & DigitBit(d)) {
                EXPECT_GT(shown.grey[d], hidden.grey[d] + 2) << "digit " << d;
            } else {
                EXPECT_EQ(shown.grey[d], hidden.grey[d]) << "digit " << d;
            }
            EXPECT_EQ(shown.blue[d], hidden.blue[d]) << "no pair rule ran, digit " << d;
        }
    }
    EXPECT_GT(emptyBoxes, 0);
}

QString UnitName(PairUnit kind, int unit) {
    const QString n = QString::number(unit + 1);
    switch (kind) {
        case PairUnit::Row:
            return n + QStringLiteral(" 行目");
        case PairUnit::Column:
            return n + QStringLiteral(" 列目");
        case PairUnit::Box:
            break;
    }
    return n + QStringLiteral(" 番目のブロック");
}

QString CellName(int cell) { return QStringLiteral("%1 行 %2 列").arg(cell / 9 + 1).arg(cell % 9 + 1); }

TEST_F(CandidatesTest, APairStepStrikesItsDigitsThroughAndTheTooltipNamesThePair) {
    TypePuzzle(kLadderPuzzle);
    ASSERT_TRUE(PressUntilLevel("1"));
    // A box still empty from which the pair rules took a digit.
    const PairElimination* struck = nullptr;
    for (const PairElimination& e : engine().lastPressEliminations().entries()) {
        if (Cell(e.cell).text().isEmpty()) {
            struck = &e;
            break;
        }
    }
    ASSERT_NE(struck, nullptr);
    const int k = struck->cell;
    const DigitMask eliminated = engine().PairEliminatedInPress(k);
    const DigitMask candidates = engine().CandidatesAfterPress(k);
    ASSERT_EQ(candidates & eliminated, 0);

    const Places hidden = Read(k);
    EXPECT_EQ(HoverTooltip(k), "") << "the toggle is off: nothing new";
    dialog->showCandidates(true);
    const Places shown = Read(k);
    const QImage image = Grab(k);
    for (int d = 1; d <= 9; ++d) {
        SCOPED_TRACE(::testing::Message() << "digit " << d);
        if (eliminated & DigitBit(d)) {
            EXPECT_GT(shown.blue[d], hidden.blue[d] + 2);
            EXPECT_EQ(shown.grey[d], hidden.grey[d]);
            // The strike: a line of the struck colour across the whole place.
            const QRect place = BoxAt(k).CandidateRect(d);
            const int y = place.center().y();
            EXPECT_EQ(CountIn(image, QRect(place.left(), y, place.width(), 1),
                              [](const QColor& c) { return c == kEliminatedColour; }),
                      place.width());
        } else {
            EXPECT_EQ(shown.blue[d], hidden.blue[d]);
            if (candidates & DigitBit(d)) {
                EXPECT_GT(shown.grey[d], hidden.grey[d] + 2);
            }
        }
    }

    // One line per digit taken out of this box, each naming its pair.
    const QStringList lines = HoverTooltip(k).split('\n');
    int expectedLines = 0;
    for (const PairElimination& e : engine().lastPressEliminations().entries()) {
        if (e.cell != k) continue;
        ++expectedLines;
        const QString line =
            QStringLiteral("%1 を除外: %2の %3 と %4 は %5・%6 の 2 マスにしか入りません（隠れペア）。")
                .arg(e.digit)
                .arg(UnitName(e.unitKind, e.unit))
                .arg(e.pairDigits[0])
                .arg(e.pairDigits[1])
                .arg(CellName(e.pairCells[0]), CellName(e.pairCells[1]));
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    }
    EXPECT_EQ(lines.size(), expectedLines);

    // The next press, of level 0, runs no pair rule: nothing struck, no tip.
    ASSERT_TRUE(PressUntilLevel("0"));
    if (Cell(k).text().isEmpty()) {
        const Places later = Read(k);
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(later.blue[d], hidden.blue[d]) << "digit " << d;
        EXPECT_EQ(HoverTooltip(k), "");
    }
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(engine().PairEliminatedInPress(cell), 0) << "cell " << cell;
}

}  // namespace
}  // namespace vexa::testing
