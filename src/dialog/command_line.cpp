/*
 * Turns the program's arguments into an action with its text or files, and passes the first file
 * named to the dialog; nothing is printed or ended here, which is left to the caller.
 */
#include "dialog/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "dialog/main_dialog.h"

namespace vexa {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "数独の問題を一手ずつ解いて見せます。"));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "ファイル"),
        QCoreApplication::translate(
            "CommandLine",
            "開くファイル。ダイアログに落としたときと同じく読み込みます (複数なら最初のもの)。"),
        QCoreApplication::translate("CommandLine", "[ファイル...]"));

    CommandLine line;
    // parse() only returns false on an unknown option, where process() would print the error and
    // end the program itself.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.text = parser.errorText() + u'\n';
        return line;
    }
    // The help lists --help-all too (the toolkit's own options are not
    // offered to users here): it asks for the same help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Action::ShowHelp;
        line.text = parser.helpText();
        return line;
    }
    // The action keeps its default, ShowDialog, even when no file is named and the list is empty.
    line.files = parser.positionalArguments();
    return line;
}

void OpenFilesGiven(MainDialog& dialog, const QStringList& files) {
    if (!files.isEmpty()) dialog.loadDroppedFile(files.first());
}

}  // namespace vexa
