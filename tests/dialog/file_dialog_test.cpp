// The file dialog itself: its filters and initial name, and a wildcard name
// that filters instead of being taken as the file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "dialog/puzzle_file_chooser.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

const QString kPuzzleFilter = "数独問題ファイル (*.sdk)";
const QString kAllFilesFilter = "すべてのファイル (*)";

TEST(PuzzleFileDialogTest, OffersTheSdkFilterThenAllFilesWithoutSuffixAndConfirmsOverwrites) {
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        PuzzleFileDialog dialog(nullptr, mode);
        EXPECT_EQ(dialog.nameFilters(), (QStringList{kPuzzleFilter, kAllFilesFilter}));
        EXPECT_EQ(dialog.selectedNameFilter(), kPuzzleFilter);
        EXPECT_EQ(dialog.defaultSuffix(), QString());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }
}

// The names the dialog's file list shows, sorted.
QStringList ListedNames(const QFileDialog& dialog) {
    const auto* list = dialog.findChild<QListView*>("listView");
    if (list == nullptr) return {"(no list)"};
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}

// A name typed into the dialog's name box, as the user types it.
void TypeName(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    edit->clear();
    QTest::keyClicks(edit, name);
}

// Each name is typed and confirmed in turn, in one dialog: the list shows
// what the selected filter lets through, and the dialog stays open.
TEST(PuzzleFileDialogTest, AWildcardNameFiltersWithEitherStandingFilterAndKeepsTheDialogOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.sdk", "b.txt", "p1.txt"}) WriteAll(folder.filePath(name), "x");
    PuzzleFileDialog dialog(nullptr, QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder.path());
    dialog.show();

    const QStringList standing{kPuzzleFilter, kAllFilesFilter};
    const struct {
        QString typed;
        QStringList filters;
        QString selected;
        QStringList listed;
    } steps[] = {
        {"*.sdk", standing, kPuzzleFilter, {"a.sdk"}},  // the initial name, confirmed as it stands
        {"*", standing, kAllFilesFilter, {"a.sdk", "b.txt", "p1.txt"}},
        {"p*.txt", standing + QStringList{"p*.txt"}, "p*.txt", {"p1.txt"}},
        {"?.*", standing + QStringList{"?.*"}, "?.*", {"a.sdk", "b.txt"}},  // replaces the pattern before
        {"*.sdk", standing, kPuzzleFilter, {"a.sdk"}},
    };
    for (const auto& step : steps) {
        TypeName(dialog, step.typed);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << step.typed.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << step.typed.toStdString();
        EXPECT_EQ(dialog.nameFilters(), step.filters) << step.typed.toStdString();
        EXPECT_EQ(dialog.selectedNameFilter(), step.selected) << step.typed.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ListedNames(dialog) == step.listed; }, 5000))
            << step.typed.toStdString() << ": " << ListedNames(dialog).join(' ').toStdString();
    }

    TypeName(dialog, "not yet there.sdk");  // a missing file is the command's to report
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{folder.filePath("not yet there.sdk")});
}

// Choosing the all-files filter from the list shows every file.
TEST(PuzzleFileDialogTest, TheAllFilesFilterListsEveryFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.sdk", "b.txt"}) WriteAll(folder.filePath(name), "x");
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        PuzzleFileDialog dialog(nullptr, mode);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(folder.path());
        dialog.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ListedNames(dialog) == QStringList{"a.sdk"}; }, 5000))
            << ListedNames(dialog).join(' ').toStdString();
        dialog.selectNameFilter(kAllFilesFilter);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return ListedNames(dialog) == QStringList{"a.sdk", "b.txt"};
            },
            5000))
            << ListedNames(dialog).join(' ').toStdString();
    }
}

}  // namespace
}  // namespace vexa::testing
