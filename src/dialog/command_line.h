#pragma once

#include <QString>
#include <QStringList>

namespace vexa {

class MainDialog;

// What `vexa [FILE...]` asks for. The toolkit's own options (-platform,
// -style and the like) are gone from the arguments once the application
// object has read them, so they never reach this parse.
struct CommandLine {
    enum class Action {
        ShowDialog,  // start, opening `files` (if any)
        ShowHelp,    // print `text` on standard output and end
        Refuse,      // print `text` on standard error and end with a failure
    };
    Action action = Action::ShowDialog;
    QStringList files;  // the paths named, in order; "--" ends the options
    QString text;
};

// Reads the program's arguments (the program's name first, as
// QCoreApplication::arguments() gives them). Its texts are in the
// desktop's language, so the translations must be installed first.
CommandLine ParseCommandLine(const QStringList& arguments);

// Opens what the command line named exactly as a drop of it would: the
// first file, of several, is loaded. Called before the dialog is shown: a
// file that cannot be read is reported once the dialog is on screen.
void OpenFilesGiven(MainDialog& dialog, const QStringList& files);

}  // namespace vexa
