#include "dialog/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "record/file_opening.h"

namespace vexa {

bool OpenRegularFileForReading(QFile& file) {
    const int fd =
        OpenWithoutWaiting(QFile::encodeName(file.fileName()).constData(), O_RDONLY, FileKinds::RegularOnly);
    if (fd < 0) return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

bool MayBeReplacedByPuzzleFile(const QString& path) {
    // Opened for writing, as the save writes, without creating anything.
    // Only what stands there and is no regular file is refused here: any
    // other failure (nothing there, a name too long, no permission) is the
    // save's own to meet and report.
    const int fd = OpenWithoutWaiting(QFile::encodeName(path).constData(), O_WRONLY, FileKinds::RegularOnly);
    if (fd < 0) return errno != EISDIR && errno != EINVAL && errno != ENXIO;
    ::close(fd);
    return true;
}

}  // namespace vexa
