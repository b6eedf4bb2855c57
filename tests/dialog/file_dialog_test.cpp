// The file dialog itself: its filter and initial name, and a wildcard name
// that filters instead of being taken as the file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "dialog/puzzle_file_chooser.h"

namespace vexa::testing {
namespace {

TEST(PuzzleFileDialogTest, OffersTheSdkFilterWithoutSuffixAndConfirmsOverwrites) {
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        PuzzleFileDialog dialog(nullptr, mode);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"数独問題ファイル (*.sdk)"});
        EXPECT_EQ(dialog.defaultSuffix(), QString());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }
}

TEST(PuzzleFileDialogTest, AWildcardNameFiltersAndKeepsTheDialogOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PuzzleFileDialog dialog(nullptr, QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder.path());
    dialog.show();

    dialog.selectFile("*.sdk");  // the initial name, confirmed as it stands
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.selectFile("p*.txt");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.selectedNameFilter(), "p*.txt");

    dialog.selectFile(folder.filePath("not yet there.sdk"));  // a missing file is the command's to report
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{folder.filePath("not yet there.sdk")});
}

}  // namespace
}  // namespace vexa::testing
