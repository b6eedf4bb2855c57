#pragma once

#include <QFile>

namespace vexa {

// Opens `file` for reading if its name is a regular file (or a link to
// one). Anything else (a folder, a pipe, a socket, a device) is refused
// without being opened: opening a pipe waits for a writer, and reading a
// pipe or a terminal waits for input, which would freeze the dialog.
bool OpenRegularFileForReading(QFile& file);

}  // namespace vexa
