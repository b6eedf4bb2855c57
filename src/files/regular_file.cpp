/*
 * Tests the name's file type first, so open() runs only on regular files.
 */
#include "files/regular_file.h"

#include <QFileInfo>

namespace vexa {

bool OpenRegularFileForReading(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

}  // namespace vexa
