// Colours as painted: each cell box is grabbed and its pixels read.
#include <QImage>

#include "dialog_fixture.h"
#include "presentation/colour_rule.h"
#include "support/boards.h"

namespace vexa::testing {
namespace {

using namespace ui;

// Checks colours by rendering a box to an image and sampling it, so the tests see what is painted
// rather than what a palette claims. Paint fills a Painted with one background sample and two
// pixel counts, and the tests compare these with the colour rule's constants after analysing,
// typing, saving and clearing.
struct Painted {
    QColor background;
    int redPixels = 0;
    int blackPixels = 0;
};

// Background at the box's inner left edge (the digit is centred), and the
// count of clearly red and clearly black pixels inside the frame.
Painted Paint(QWidget& box) {
    const QImage image = box.grab().toImage();
    Painted painted;
    painted.background = image.pixelColor(5, image.height() / 2);
    // The 4-pixel margin on each side keeps a dark frame from being counted as black text.
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blended pixels at a digit's edges can fall in neither count, so the tests ask for
            // more than 5 pixels, not an exact number.
            if (c.red() > 200 && c.green() < 70 && c.blue() < 70) ++painted.redPixels;
            if (c.red() < 70 && c.green() < 70 && c.blue() < 70) ++painted.blackPixels;
        }
    }
    return painted;
}

QColor Q(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

TEST_F(DialogTest, AfterAnAnalysisGivenFoundAndEmptyCellsShowTheirColours) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    // -1 means no such cell yet; the assertions after the loop stop the test before it could be
    // used as an index.
    int given = -1, found = -1, empty = -1;
    for (int k = 0; k < 81; ++k) {
        const bool typed = kLadderPuzzle[static_cast<std::size_t>(k)] != '.';
        if (typed && given < 0) given = k;
        // Text in a box that the puzzle left as a dot must have been written by the analysis.
        if (!typed && !Cell(k).text().isEmpty() && found < 0) found = k;
        if (Cell(k).text().isEmpty() && empty < 0) empty = k;
    }
    ASSERT_GE(given, 0);
    ASSERT_GE(found, 0) << "the first press writes digits";
    ASSERT_GE(empty, 0);

    const Painted givenBox = Paint(Cell(given));
    EXPECT_EQ(givenBox.background, Q(kGivenBackground));
    EXPECT_GT(givenBox.blackPixels, 5);
    EXPECT_EQ(givenBox.redPixels, 0);

    const Painted foundBox = Paint(Cell(found));
    EXPECT_EQ(foundBox.background, Q(kFilledBackground));
    EXPECT_GT(foundBox.redPixels, 5);
    EXPECT_EQ(foundBox.blackPixels, 0);

    EXPECT_EQ(Paint(Cell(empty)).background, Q(kEmptyBackground));

    // The next press reads the found digit back as given: red on green-yellow.
    Click(dialog->analyseButton());
    // The same index is painted again: only the background changes, while the digit stays red.
    const Painted both = Paint(Cell(found));
    EXPECT_EQ(both.background, Q(kGivenBackground));
    EXPECT_GT(both.redPixels, 5);
}

TEST_F(DialogTest, TypingLeavesTheColourAloneUntilTheBoardChanges) {
    Type(10, "5");
    const Painted typed = Paint(Cell(10));
    EXPECT_EQ(typed.background, Q(kEmptyBackground));
    EXPECT_GT(typed.blackPixels, 5);

    // Saving reads the boxes into the board: a value without the given flag.
    chooser.path = Path("typed.sdk");
    // The text is the same before and after saving, so the new background comes from the board,
    // not from typing.
    Click(dialog->saveButton());
    EXPECT_EQ(Paint(Cell(10)).background, Q(kFilledBackground));
}

TEST_F(DialogTest, ClearingLeavesWhiteBoxesAndKeepsTheLevels) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    // After the second press some boxes are both given and found, so clearing has to undo that
    // combination too.
    Click(dialog->analyseButton());
    const QString solve = SolveLevel().text();
    const QString problem = ProblemLevel().text();
    Click(dialog->clearButton());
    for (int k = 0; k < 81; ++k) {
        ASSERT_EQ(Cell(k).text(), QString()) << k;
        const Painted box = Paint(Cell(k));
        ASSERT_EQ(box.background, Q(kEmptyBackground)) << k;
        ASSERT_EQ(box.redPixels, 0) << k;
    }
    EXPECT_EQ(SolveLevel().text(), solve);
    EXPECT_EQ(ProblemLevel().text(), problem);
}

TEST_F(DialogTest, LevelBoxesKeepThePlatformColours) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    // A fresh QLineEdit supplies the expected colour, so the test holds under whatever palette the
    // platform uses.
    const QColor platformBase = QLineEdit().palette().color(QPalette::Base);
    EXPECT_EQ(Paint(SolveLevel()).background, platformBase);
    EXPECT_EQ(Paint(ProblemLevel()).background, platformBase);
}

}  // namespace
}  // namespace vexa::testing
