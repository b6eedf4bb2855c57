#pragma once

#include <QString>
#include <string_view>

namespace vexa {

// Messages of the load and save commands, in the installed language. The path is inserted as plain
// text, never read as a format, so any path shows exactly and in full.

// "データファイル(<path>)が開けません。" and a line end.
QString DataFileOpenFailedMessage(const QString& path);
// A read error after the file was opened.
QString DataFileReadFailedMessage(const QString& path);
// A dropped text file in which no puzzle was found.
QString DataFileNoPuzzleMessage(const QString& path);
// A puzzle file that is neither text nor long enough for a puzzle's bytes.
QString NotAPuzzleFileMessage(const QString& path);
// A save that could not be completed; the file on disk is left unchanged.
QString DataFileSaveFailedMessage(const QString& path);
// A picture of the grid that could not be saved; the file on disk is left unchanged.
QString PictureSaveFailedMessage(const QString& path);
// A picture's file name whose suffix is neither .png nor .pdf.
QString PictureNameMessage(const QString& path);
// A print that failed: on the printer, or, with a file name, into that file.
QString PrintFailedMessage(const QString& outputFile);

// Replaces the one "%s" of a message pattern with `text`.
QString InsertIntoPattern(const QString& pattern, const QString& text);

}  // namespace vexa
