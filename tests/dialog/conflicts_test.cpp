// Digits that repeat in a row, column or box: framed in red as they are
// typed, pasted, loaded or written, with a tooltip that names the units.
#include "presentation/conflicts.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <vector>

#include "dialog/cell_box.h"
#include "dialog_fixture.h"
#include "presentation/box_text.h"
#include "presentation/colour_rule.h"
#include "presentation/message_texts.h"
#include "support/boards.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

class ConflictTest : public DialogTest {
   protected:
    CellBox& Box(int k) const { return *dialog->cellBox(k); }

    // The cells whose boxes are marked, in order.
    std::vector<int> Marked() const {
        std::vector<int> cells;
        for (int k = 0; k < 81; ++k) {
            if (Box(k).InConflict()) cells.push_back(k);
        }
        return cells;
    }

    // The marks agree with the repeats of the grid as the analysis would
    // read the boxes' texts right now.
    void ExpectMarksFollowTheTexts() const {
        CellValues values{};
        for (int k = 0; k < 81; ++k) {
            const QByteArray text = Cell(k).text().toUtf8();
            values[static_cast<std::size_t>(k)] =
                ReadCellNumber({text.constData(), static_cast<std::size_t>(text.size())});
        }
        const GridConflicts expected(values);
        for (int k = 0; k < 81; ++k) EXPECT_EQ(Box(k).InConflict(), expected.InConflict(k)) << "cell " << k;
    }
};

struct FramePixels {
    int red = 0;    // exactly #FF0000
    int total = 0;  // in the band of the frame
    QColor inside;  // just inside the frame, halfway down the left side
};

// The box as painted: the band of the conflict frame inside its border, in
// the image's own pixels (twice as many at twice the scale).
FramePixels PaintedFrame(CellBox& box) {
    const QImage image = box.grab().toImage();
    const auto scale = [ratio = image.devicePixelRatio()](const QRect& rect) {
        return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                     qRound(rect.height() * ratio));
    };
    const QRect frameArea = box.ConflictFrameRect();
    const QRect outer = scale(frameArea);
    const QRect inner = scale(frameArea.adjusted(kConflictFrameWidth, kConflictFrameWidth,
                                                 -kConflictFrameWidth, -kConflictFrameWidth));
    FramePixels frame;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y)) continue;
            ++frame.total;
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++frame.red;
        }
    }
    frame.inside = image.pixelColor(inner.left() + 1, inner.center().y());
    return frame;
}

QColor Q(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Counts the paint events a widget gets while it lives.
class PaintCounter final : public QObject {
   public:
    explicit PaintCounter(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~PaintCounter() override { m_widget.removeEventFilter(this); }
    int paints = 0;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }

   private:
    QWidget& m_widget;
};

TEST_F(ConflictTest, ASecondDigitTypedInARowMarksBothBoxesUntilItIsFixed) {
    Type(0, "5");
    Type(50, "5");  // another row, column and box
    EXPECT_EQ(Marked(), std::vector<int>{});
    const FramePixels unmarked = PaintedFrame(Box(4));
    ASSERT_GT(unmarked.total, 0);
    EXPECT_EQ(unmarked.red, 0);

    {
        // The box typed into repaints itself; the other box of the repeat
        // is repainted too, where the screen shows it.
        QApplication::processEvents();
        PaintCounter firstBox(Box(0));
        Type(4, "5");
        QApplication::processEvents();
        EXPECT_GT(firstBox.paints, 0);
    }
    EXPECT_EQ(Marked(), (std::vector<int>{0, 4}));
    for (const int k : {0, 4}) {
        const FramePixels framed = PaintedFrame(Box(k));
        EXPECT_EQ(framed.red, framed.total) << k;            // the whole band, inside the border
        EXPECT_EQ(framed.inside, Q(kEmptyBackground)) << k;  // a typed digit keeps the box's colour
        EXPECT_EQ(Box(k).ConflictText(), Utf8("1 行目に 5 が 2 個あります。")) << k;
        EXPECT_EQ(Box(k).ToolTipText(), Box(k).ConflictText()) << k;
    }
    EXPECT_EQ(PaintedFrame(Box(50)).red, 0);
    EXPECT_EQ(Box(50).ConflictText(), "");

    // A third 5 in the row, one in the box of the first: every unit is named.
    Type(8, "5");
    Type(10, "5");
    EXPECT_EQ(Marked(), (std::vector<int>{0, 4, 8, 10}));
    EXPECT_EQ(Box(0).ConflictText(),
              Utf8("1 行目に 5 が 3 個あります。\n1 番目のブロックに 5 が 2 個あります。"));
    EXPECT_EQ(Box(10).ConflictText(), Utf8("1 番目のブロックに 5 が 2 個あります。"));
    Type(19, "5");  // below 10: a repeat in column 2, and box 1 holds three
    EXPECT_EQ(Box(10).ConflictText(),
              Utf8("2 列目に 5 が 2 個あります。\n1 番目のブロックに 5 が 3 個あります。"));

    // Fixed one by one, the marks go; the last repeat gone, no box is framed.
    Type(19, "");
    Type(10, "6");
    Type(8, "");
    EXPECT_EQ(Marked(), (std::vector<int>{0, 4}));
    Type(4, "6");
    EXPECT_EQ(Marked(), std::vector<int>{});
    for (const int k : {0, 4}) EXPECT_EQ(PaintedFrame(Box(k)).red, 0) << k;
    EXPECT_TRUE(user.seen.empty());
}

// A box counts by the number its text begins with, as the analysis reads it.
TEST_F(ConflictTest, ABoxCountsByTheNumberTheAnalysisWouldRead) {
    Type(0, "5");
    const struct {
        const char* typed;
        bool conflicts;
    } cases[] = {
        {"5", true},      {" 5", true},  {"5x", true},  {"+5", true}, {"５", true},  // full-width, made "5"
        {"15", false},    {"x5", false}, {"-5", false}, {"0", false}, {"", false},
        {"55555", false},  // 55555, not 5
    };
    for (const auto& c : cases) {
        // Committed at once, as an input method commits text (and as a
        // full-width digit can be typed at all).
        Cell(1).clear();
        QInputMethodEvent commit;
        commit.setCommitString(Utf8(c.typed));
        QApplication::sendEvent(&Cell(1), &commit);
        EXPECT_EQ(Box(1).InConflict(), c.conflicts) << c.typed;
        EXPECT_EQ(Box(0).InConflict(), c.conflicts) << c.typed;
    }
}

TEST_F(ConflictTest, MarksFollowPasteLoadClearAndANewPuzzle) {
    // Paste: two 9s in column 1 (rows 1 and 5).
    std::string pasted(81, '.');
    pasted[0] = '9';
    pasted[36] = '9';
    QGuiApplication::clipboard()->setText(Utf8(pasted));
    dialog->pasteGrid();
    EXPECT_EQ(Marked(), (std::vector<int>{0, 36}));
    EXPECT_EQ(Box(36).ConflictText(), Utf8("1 列目に 9 が 2 個あります。"));

    // Load: a puzzle file with two 3s in box 9 and a byte outside 0..9,
    // which repeats nothing; the pasted grid and its marks go.
    QByteArray bytes(81, '\0');
    bytes[60] = 3;
    bytes[80] = 3;
    bytes[61] = 12;
    bytes[62] = 12;
    WriteAll(Path("box.sdk"), bytes);
    chooser.path = Path("box.sdk");
    Click(dialog->loadButton());
    ASSERT_EQ(Cell(80).text(), "3");
    EXPECT_EQ(Marked(), (std::vector<int>{60, 80}));
    EXPECT_EQ(Box(80).ConflictText(), Utf8("9 番目のブロックに 3 が 2 個あります。"));
    ExpectMarksFollowTheTexts();

    Click(dialog->clearButton());
    EXPECT_EQ(Marked(), std::vector<int>{});
    EXPECT_EQ(PaintedFrame(Box(80)).red, 0);

    // A new puzzle replaces a grid with repeats by one without.
    Type(0, "4");
    Type(1, "4");
    ASSERT_EQ(Marked(), (std::vector<int>{0, 1}));
    bool made = false;
    for (int attempt = 0; attempt < 20 && !made; ++attempt) made = dialog->newPuzzle(0);
    ASSERT_TRUE(made);
    EXPECT_EQ(Marked(), std::vector<int>{});
    ExpectMarksFollowTheTexts();
}

// The press reads the boxes as ever; the marks follow what it writes, and
// a found digit in a repeat explains both, the repeat first.
TEST_F(ConflictTest, APressLeavesMarksThatFollowWhatItWrote) {
    std::string puzzle(kSolvedGrid);
    puzzle[40] = '.';
    TypePuzzle(puzzle);
    Click(dialog->analyseButton());
    ASSERT_EQ(Cell(40).text(), "5");
    EXPECT_EQ(Marked(), std::vector<int>{});
    const QString reason = Box(40).ReasonText();
    ASSERT_FALSE(reason.isEmpty());

    // Cell 36 (row 5, column 1) held 4: as a 5 it repeats the 5s of row 5,
    // of column 1 (row 1) and of box 4 (row 4, column 2).
    Type(36, "5");
    EXPECT_EQ(Marked(), (std::vector<int>{0, 28, 36, 40}));
    EXPECT_EQ(Box(40).ToolTipText(), Utf8("5 行目に 5 が 2 個あります。\n") + reason);
    EXPECT_EQ(Box(36).ConflictText(), Utf8("5 行目に 5 が 2 個あります。\n1 列目に 5 が 2 個あります。\n"
                                           "4 番目のブロックに 5 が 2 個あります。"));
    const FramePixels found = PaintedFrame(Box(40));
    EXPECT_EQ(found.red, found.total);
    EXPECT_EQ(found.inside, Q(kFilledBackground));  // a found digit's colours stay

    // The press reads the grid with its repeat as it would have: a full grid.
    Click(dialog->analyseButton());
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kAllEntered)});
    EXPECT_EQ(Marked(), (std::vector<int>{0, 28, 36, 40}));
    const FramePixels given = PaintedFrame(Box(36));
    EXPECT_EQ(given.red, given.total);
    EXPECT_EQ(given.inside, Q(kGivenBackground));

    // A search writes its last solution into the boxes; its digits repeat nothing.
    Click(dialog->clearButton());
    TypePuzzle(TwoSolutionPuzzle());
    for (int press = 0; press < 4 && Cell(35).text().isEmpty(); ++press) Click(dialog->analyseButton());
    ASSERT_FALSE(Cell(35).text().isEmpty());
    EXPECT_EQ(Marked(), std::vector<int>{});
    ExpectMarksFollowTheTexts();
}

}  // namespace
}  // namespace vexa::testing
