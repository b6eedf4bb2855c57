// A grid that grows: enlarged or maximised, the dialog's whole layout
// (places, fonts, frames, the repeat frames and the candidate digits) grows
// with the window by one factor, centred; back at its least size it is the
// template's layout again, pixel for pixel.
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

#include "dialog/cell_box.h"
#include "dialog/pane_scaling.h"
#include "dialog_fixture.h"
#include "support/boards.h"

QT_BEGIN_NAMESPACE
// Readable fonts in test failures.
inline void PrintTo(const QFont& font, std::ostream* out) { *out << font.toString().toStdString(); }
QT_END_NAMESPACE

namespace vexa::testing {
namespace {

using namespace ui;

// The least window, 576 x 497 say, and what the factor comes to.
TEST(PaneScaleTest, GrowsByWhatFitsBothWaysAndNeverShrinks) {
    const QSize least(576, 497);
    const struct {
        QSize window;
        double scale;
    } cases[] = {
        {{576, 497}, 1.0},             // the least size
        {{1152, 994}, 2.0},            // twice both ways
        {{864, 745}, 745.0 / 497},     // one and a half, rounded down: the height limits
        {{2000, 497}, 1.0},            // wider only
        {{576, 1500}, 1.0},            // taller only
        {{1280, 1024}, 1024.0 / 497},  // a maximised window on a 5:4 screen: the height limits
        {{1000, 2000}, 1000.0 / 576},  // tall: the width limits
        {{300, 200}, 1.0},             // smaller than the least: never below 1
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PaneScale(c.window, least), c.scale) << c.window.width() << "x" << c.window.height();
    }
}

TEST(PaneScaleTest, PanesAreCentredWithTheOddPixelAfter) {
    EXPECT_EQ(CentredPane({600, 500}, {576, 497}), QRect(12, 1, 576, 497));
    EXPECT_EQ(CentredPane({577, 498}, {576, 497}), QRect(0, 0, 576, 497));
    EXPECT_EQ(CentredPane({500, 400}, {576, 497}), QRect(0, 0, 576, 497));  // never off the corner
}

TEST(PaneScaleTest, LinesGrowWithTheLayoutAndNeverThin) {
    const struct {
        int width;
        double scale;
        int expected;
    } cases[] = {{1, 1.0, 1}, {1, 1.4, 1}, {1, 1.5, 2}, {1, 2.06, 2}, {2, 1.0, 2},
                 {2, 1.2, 2}, {2, 1.3, 3}, {2, 2.0, 4}, {2, 2.3, 5},  {2, 0.5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaledLineWidth(c.width, c.scale), c.expected) << c.width << " at " << c.scale;
}

// What the pane shows and holds: every control's place and font, and its picture.
struct PaneLayout {
    std::vector<QRect> places;
    std::vector<QFont> fonts;
    QImage picture;
};

class ScalingTest : public DialogTest {
   protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        least = dialog->size();
        cellAtLeast = Cell(40).geometry();
        original = Capture();
    }

    QWidget& Pane() const { return *dialog->cancelButton()->parentWidget(); }
    CellBox& BoxAt(int k) const { return *dialog->cellBox(k); }
    std::vector<QWidget*> Controls() const {
        const QList<QWidget*> children = Pane().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return {children.begin(), children.end()};
    }
    PaneLayout Capture() const {
        PaneLayout layout;
        for (const QWidget* control : Controls()) {
            layout.places.push_back(control->geometry());
            layout.fonts.push_back(control->font());
        }
        layout.picture = Pane().grab().toImage();
        return layout;
    }
    // Resizes the window and waits until it has taken the size.
    bool ResizeTo(QSize size) {
        dialog->resize(size);
        return QTest::qWaitFor([&] { return dialog->size() == size.expandedTo(least); }, 2000);
    }
    // The factor the layout should have grown by in the window as it is.
    double ExpectedScale() const {
        return std::max(1.0, std::min(double(dialog->width()) / least.width(),
                                      double(dialog->height()) / least.height()));
    }
    // A length of `length` pixels at the least size, grown by `scale`: each
    // length is rounded once from the template's units, so it may miss the
    // exact product by half a pixel at the least size, grown, and half a
    // pixel more.
    static void ExpectGrown(int grown, int length, double scale, const std::string& what) {
        EXPECT_LE(std::abs(grown - length * scale), 0.5 + 0.5 * scale)
            << what << ": " << grown << " for " << length << " at " << scale;
    }

    QSize least;
    QRect cellAtLeast;
    PaneLayout original;
};

// The window sizes tried: uniform, non-uniform both ways, and those that
// leave the layout at its least.
struct SizeCase {
    const char* name;
    std::function<QSize(QSize least)> size;
};
const SizeCase kSizes[] = {
    {"twice", [](QSize l) { return l * 2; }},
    {"four thirds", [](QSize l) { return l * 4 / 3; }},
    {"a 1280 x 1024 screen", [](QSize) { return QSize(1280, 1024); }},
    {"wide: three times across, one and a half down",
     [](QSize l) { return QSize(l.width() * 3, l.height() * 3 / 2); }},
    {"tall: one and a quarter across, three down",
     [](QSize l) { return QSize(l.width() * 5 / 4, l.height() * 3); }},
    {"wider only", [](QSize l) { return l + QSize(300, 0); }},
    {"much taller only", [](QSize l) { return l + QSize(0, 301); }},
    {"smaller", [](QSize l) { return l - QSize(100, 100); }},
    {"tiny", [](QSize) { return QSize(10, 10); }},
};

TEST_F(ScalingTest, TheLeastSizeIsTheTemplatesAndTheWindowCanBeMaximised) {
    EXPECT_EQ(dialog->minimumSize(), least);
    EXPECT_EQ(least, DialogUnits(dialog->font()).ToPixels(kMainDialogSize.width, kMainDialogSize.height));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_LT(dialog->minimumSize().width(), dialog->maximumSize().width());
    EXPECT_LT(dialog->minimumSize().height(), dialog->maximumSize().height());
}

// Every control keeps its place in the template's proportions: positions
// and sizes grow by the factor that fits the window both ways, the pane is
// centred, nothing leaves the window, and the grid fills the window as it
// fills the template, across or down, whichever is tighter.
TEST_F(ScalingTest, EveryControlGrowsByOneFactorAndThePaneIsCentred) {
    const std::vector<QWidget*> controls = Controls();
    const QRect gridAtLeast = Cell(0).geometry().united(Cell(80).geometry());
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ResizeTo(c.size(least))) << dialog->width() << "x" << dialog->height();
        const double scale = ExpectedScale();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::abs(Pane().geometry().center().x() - dialog->rect().center().x()) <= 1; },
            2000));
        EXPECT_LE(std::abs(Pane().geometry().center().y() - dialog->rect().center().y()), 1);
        EXPECT_TRUE(dialog->rect().contains(Pane().geometry()));

        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect was = original.places[i];
            const QRect now = controls[i]->geometry();
            const std::string what =
                controls[i]->metaObject()->className() + std::string(" ") + std::to_string(i);
            ExpectGrown(now.x(), was.x(), scale, what + " x");
            ExpectGrown(now.y(), was.y(), scale, what + " y");
            ExpectGrown(now.width(), was.width(), scale, what + " width");
            ExpectGrown(now.height(), was.height(), scale, what + " height");
            const QRect onWindow(controls[i]->mapTo(dialog.get(), QPoint(0, 0)), now.size());
            EXPECT_TRUE(dialog->rect().contains(onWindow)) << what;
        }
        if (scale == 1.0) {
            for (std::size_t i = 0; i < controls.size(); ++i)
                EXPECT_EQ(controls[i]->geometry(), original.places[i]);
        }

        // Across or down, whichever limits the factor, the grid takes the
        // share of the window it takes of the template.
        const QRect grid = Cell(0).geometry().united(Cell(80).geometry());
        const bool acrossLimits =
            double(dialog->width()) / least.width() <= double(dialog->height()) / least.height();
        const double share =
            acrossLimits ? double(grid.width()) / dialog->width() : double(grid.height()) / dialog->height();
        const double shareAtLeast = acrossLimits ? double(gridAtLeast.width()) / least.width()
                                                 : double(gridAtLeast.height()) / least.height();
        EXPECT_NEAR(share, shareAtLeast, 0.01) << (acrossLimits ? "across" : "down");
        EXPECT_GT(share, 0.65);

        // What stands under the clear button's middle is the clear button.
        const QPoint middle =
            dialog->clearButton()->mapTo(dialog.get(), dialog->clearButton()->rect().center());
        EXPECT_EQ(dialog->childAt(middle), dialog->clearButton());
    }
}

// The texts grow with their boxes and buttons.
TEST_F(ScalingTest, FontsGrowByTheSameFactor) {
    const int cellPixels = QFontInfo(Cell(0).font()).pixelSize();
    const int buttonPixels = QFontInfo(dialog->analyseButton()->font()).pixelSize();
    const int levelPixels = QFontInfo(SolveLevel().font()).pixelSize();
    ASSERT_GT(cellPixels, buttonPixels);
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ResizeTo(c.size(least)));
        const double scale = ExpectedScale();
        ExpectGrown(QFontInfo(Cell(40).font()).pixelSize(), cellPixels, scale, "cell font");
        ExpectGrown(QFontInfo(dialog->analyseButton()->font()).pixelSize(), buttonPixels, scale,
                    "button font");
        ExpectGrown(QFontInfo(SolveLevel().font()).pixelSize(), levelPixels, scale, "level font");
        EXPECT_EQ(Cell(40).font().family(), Cell(0).font().family());
        EXPECT_EQ(dialog->analyseButton()->font().family(), dialog->font().family());
        if (scale > 1.2) {
            EXPECT_GT(QFontInfo(Cell(40).font()).pixelSize(), cellPixels);
        }
    }
}

// The lines that mark the grid: the frames around boxes 0, 2, 4, 6 and 8,
// and the red frame of a repeated digit, grow too, and never get thinner
// than at the least size (1 and 2 pixels).
TEST_F(ScalingTest, FrameLinesGrowWithTheLayout) {
    Type(0, "5");
    Type(1, "5");  // a repeat in row 1: boxes 0 and 1 are framed in red
    ASSERT_TRUE(BoxAt(0).InConflict());
    QGroupBox* frame = Pane().findChildren<QGroupBox*>().value(0);
    ASSERT_NE(frame, nullptr);

    // Pixels of one colour in a row of the picture, from `x` on.
    const auto runOf = [](const QImage& image, int x, int y) {
        const QColor colour = image.pixelColor(x, y);
        int run = 0;
        while (x + run < image.width() && image.pixelColor(x + run, y) == colour) ++run;
        return run;
    };
    const QImage frameAtLeast = frame->grab().toImage();
    const int frameLineAtLeast = runOf(frameAtLeast, 0, frameAtLeast.height() / 2);
    EXPECT_EQ(frameLineAtLeast, 1);

    const std::vector<QSize> sizes{
        least,     least * 4 / 3,     least * 3 / 2,
        least * 2, QSize(1280, 1024), QSize(least.width() * 3, least.height() * 5 / 2)};
    for (const QSize size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        ASSERT_TRUE(ResizeTo(size));
        const double scale = ExpectedScale();

        const QImage framePicture = frame->grab().toImage();
        const int frameLine = runOf(framePicture, 0, framePicture.height() / 2);
        EXPECT_EQ(frameLine, std::max(1L, std::lround(scale)));
        EXPECT_NE(framePicture.pixelColor(0, framePicture.height() / 2),
                  framePicture.pixelColor(frameLine, framePicture.height() / 2));

        const QImage box = BoxAt(0).grab().toImage();
        ASSERT_EQ(box.devicePixelRatio(), 1.0);
        const QRect inside = BoxAt(0).ConflictFrameRect();
        const int y = inside.center().y();
        ASSERT_EQ(box.pixelColor(inside.left(), y), QColor(255, 0, 0));
        const int red = runOf(box, inside.left(), y);
        EXPECT_EQ(red, std::max(2L, std::lround(2 * scale)));
        EXPECT_EQ(red, BoxAt(0).conflictFrameWidth());
        // The same band along the top.
        int redDown = 0;
        while (box.pixelColor(inside.center().x(), inside.top() + redDown) == QColor(255, 0, 0)) ++redDown;
        EXPECT_EQ(redDown, red);
    }
}

// Back at its least size, after growing, the pane is what it was: every
// place, every font, every pixel.
TEST_F(ScalingTest, BackAtTheLeastSizeTheLayoutIsTheTemplatesAgain) {
    for (const QSize size : {least * 2, QSize(least.width() * 3, least.height() * 3 / 2), least * 5 / 4}) {
        ASSERT_TRUE(ResizeTo(size));
        ASSERT_NE(Capture().places, original.places);
        ASSERT_TRUE(ResizeTo(least));
        const PaneLayout again = Capture();
        EXPECT_EQ(again.places, original.places);
        EXPECT_EQ(again.fonts, original.fonts);
        EXPECT_EQ(Pane().geometry(), QRect(QPoint(0, 0), least));
        EXPECT_TRUE(again.picture == original.picture) << "the pane's picture changed";
    }
}

// Maximised by the window system, the grid fills the window.
TEST_F(ScalingTest, AMaximisedWindowIsFilledByTheGrid) {
    dialog->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isMaximized() && dialog->size() != least; }, 2000));
    const double scale = ExpectedScale();
    const QRect grid = Cell(0).geometry().united(Cell(80).geometry());
    EXPECT_GT(scale, 1.0);
    ExpectGrown(Cell(40).width(), cellAtLeast.width(), scale, "cell width");
    ExpectGrown(Cell(40).height(), cellAtLeast.height(), scale, "cell height");
    EXPECT_GT(std::max(double(grid.width()) / dialog->width(), double(grid.height()) / dialog->height()),
              0.65);
    dialog->showNormal();
}

// The candidate digits stand at least a quarter of their box's height at
// every size: measured on the painted box, from the top of a digit's ink to
// its bottom.
TEST_F(ScalingTest, CandidateDigitsAreAtLeastAQuarterOfTheBoxHigh) {
    TypePuzzle(kLadderPuzzle);
    Click(dialog->analyseButton());
    dialog->showCandidates(true);
    const int k = 0;  // empty after the first press, with candidates 1 to 9 in part
    ASSERT_TRUE(BoxAt(k).ShowsCandidates());
    const DigitMask candidates = dialog->engine().CandidatesAfterPress(k);
    ASSERT_NE(candidates, 0);

    const std::vector<QSize> sizes{least,
                                   least * 5 / 4,
                                   least * 3 / 2,
                                   least * 2,
                                   QSize(1280, 1024),
                                   QSize(1920, 1080),
                                   least * 3,
                                   QSize(least.width() * 3, least.height() * 3 / 2),
                                   QSize(least.width() * 5 / 4, least.height() * 3)};
    for (const QSize size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        ASSERT_TRUE(ResizeTo(size));
        CellBox& box = BoxAt(k);
        const QImage picture = box.grab().toImage();
        ASSERT_EQ(picture.devicePixelRatio(), 1.0);
        const double quarter = box.height() / 4.0;
        EXPECT_GE(QFontInfo(box.CandidateFont()).pixelSize(), quarter);
        for (int d = 1; d <= 9; ++d) {
            if ((candidates & DigitBit(d)) == 0) continue;
            // The rows of the digit's place that hold ink: any pixel darker
            // than the white ground of an empty box.
            const QRect place = box.CandidateRect(d);
            int top = -1, bottom = -1;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    if (picture.pixelColor(x, y).lightness() < 250) {
                        if (top < 0) top = y;
                        bottom = y;
                        break;
                    }
                }
            }
            ASSERT_GE(top, 0) << "digit " << d << " not painted";
            EXPECT_GE(bottom - top + 1, quarter) << "digit " << d << " in a box " << box.height() << " high";
        }
    }
}

}  // namespace
}  // namespace vexa::testing
