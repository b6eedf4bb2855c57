// Ending the dialog: Enter validates every box first; Esc, the close box and
// キャンセル end it at once; Enter on a push button presses that button.
#include <QSignalSpy>

#include "dialog_fixture.h"
#include "presentation/message_texts.h"

namespace vexa::testing {
namespace {

using namespace ui;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

struct EnterCase {
    const char* name;
    std::vector<std::pair<int, QString>> boxes;  // box (see DialogTest::Box) and text; all other cells "0"
    std::string_view message;                    // empty: the dialog ends
    int refusedBox = -1;                         // box that gets the focus
};

void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

class EnterTest : public DialogTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, ValidatesEveryBoxBeforeEnding) {
    const EnterCase& c = GetParam();
    FillAll("0");
    for (const auto& [box, text] : c.boxes) Box(box).setText(text);
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    Cell(80).setFocus();
    PressKey(Qt::Key_Return);

    if (c.message.empty()) {
        EXPECT_TRUE(user.seen.empty());
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_FALSE(dialog->isVisible());
        return;
    }
    ASSERT_EQ(user.seen.size(), 1u);
    EXPECT_EQ(user.seen[0].text, Utf8(c.message));
    EXPECT_EQ(user.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(user.seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    QLineEdit* refused = &Box(c.refusedBox);
    EXPECT_EQ(Focus(), refused);
    EXPECT_EQ(refused->selectedText(), refused->text());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EnterTest,
    ::testing::Values(
        EnterCase{"AllDigits", {{0, "9"}, {40, "5"}}, {}},
        EnterCase{"ScanSkipsSpaceSignAndTail", {{0, " 7"}, {1, "+7"}, {2, "7x"}}, {}},
        EnterCase{"LevelsHaveNoRange", {{kSolveLevelBox, "-5"}, {kProblemLevelBox, "1234"}}, {}},
        EnterCase{"EmptyBox", {{5, ""}}, msg::kNotAnInteger, 5},
        EnterCase{"LetterFirst", {{10, "x7"}}, msg::kNotAnInteger, 10},
        EnterCase{"FullWidthSeventy", {{11, "７０"}}, msg::kOutOfRange, 11},
        EnterCase{"Ten", {{20, "10"}}, msg::kOutOfRange, 20},
        EnterCase{"MinusOne", {{21, "-1"}}, msg::kOutOfRange, 21},
        EnterCase{"FirstFailingBoxOnly", {{30, "abc"}, {31, "10"}}, msg::kNotAnInteger, 30},
        EnterCase{"SolveLevelNotANumber", {{kSolveLevelBox, "abc"}}, msg::kNotAnInteger, kSolveLevelBox},
        EnterCase{"ProblemLevelEmpty", {{kProblemLevelBox, ""}}, msg::kNotAnInteger, kProblemLevelBox}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, EnterKeepsTheValuesStoredBeforeTheFailingBox) {
    FillAll("0");
    Cell(3).setText("4");
    Cell(20).setText("10");
    Cell(30).setText("6");  // after the failing box: not read
    Cell(80).setFocus();
    PressKey(Qt::Key_Enter);
    EXPECT_EQ(user.TakeMessages(), QStringList{Utf8(msg::kOutOfRange)});
    const Board& board = dialog->engine().board();
    EXPECT_EQ(board.cells[3].value, 4);
    EXPECT_EQ(board.cells[20].value, 10);  // stored, then refused
    EXPECT_EQ(board.cells[30].value, 0);
}

TEST_F(DialogTest, NoButtonIsDefaultWhereverTheFocusIs) {
    for (QWidget* focus :
         {static_cast<QWidget*>(dialog->cancelButton()), static_cast<QWidget*>(&Cell(0)),
          static_cast<QWidget*>(dialog->loadButton()), static_cast<QWidget*>(&SolveLevel())}) {
        focus->setFocus();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        }
    }
}

TEST_F(DialogTest, EnterRightAfterStartPressesCancel) {
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    ASSERT_EQ(Focus(), dialog->cancelButton());
    PressKey(Qt::Key_Return);  // the boxes are empty: their check would refuse them
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, EnterOnAPushButtonPressesIt) {
    Type(0, "5");
    dialog->clearButton()->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Cell(0).text(), QString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(user.seen.empty());
}

TEST_F(DialogTest, EscCloseBoxAndCancelEndAtOnceWithoutChecking) {
    for (const char* way : {"esc", "close", "cancel"}) {
        dialog->show();
        Type(0, "not a number");
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        if (std::string_view(way) == "esc") {
            Cell(0).setFocus();
            PressKey(Qt::Key_Escape);
        } else if (std::string_view(way) == "close") {
            dialog->close();
        } else {
            Click(dialog->cancelButton());
        }
        EXPECT_EQ(rejected.count(), 1) << way;
        EXPECT_FALSE(dialog->isVisible()) << way;
        EXPECT_TRUE(user.seen.empty()) << way;
    }
}

}  // namespace
}  // namespace vexa::testing
