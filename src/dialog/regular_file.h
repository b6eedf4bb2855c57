#pragma once

#include <QFile>
#include <QString>

namespace vexa {

// Opens `file` for reading if its name is a regular file (or a link to
// one). Anything else (a folder, a pipe, a socket, a device) is refused
// without being waited for (see OpenWithoutWaiting): opening a pipe waits
// for a writer, and reading a pipe or a terminal waits for input, which
// would freeze the dialog.
bool OpenRegularFileForReading(QFile& file);

// Whether a save may put a puzzle file at `path`: nothing is there yet, or
// a regular file (or a link to one) that may be written is. A pipe or a
// device in its place would be swapped for a plain file instead of being
// written to.
bool MayBeReplacedByPuzzleFile(const QString& path);

}  // namespace vexa
