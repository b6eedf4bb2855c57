#include "dialog/regular_file.h"

#include <QFileInfo>

namespace vexa {

bool OpenRegularFileForReading(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

bool MayBeReplacedByPuzzleFile(const QString& path) {
    const QFileInfo target(path);
    return !target.exists() || target.isFile();
}

}  // namespace vexa
