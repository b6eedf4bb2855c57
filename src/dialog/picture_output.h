#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "dialog/grid_picture.h"

class QPrinter;

namespace vexa::ui {

// How a picture of the grid is saved, chosen by the file name.
enum class PictureFormat { Png, Pdf };
struct PictureTarget {
    QString path;
    PictureFormat format;
};
// The file a chosen name stands for: a name ending in .png or .pdf (in any
// case) as it is; a name without a suffix with ".png" added. Nothing for a
// name with any other suffix.
std::optional<PictureTarget> PictureTargetFor(const QString& chosenPath);

// Resolution of a saved image, and the size of its grid.
inline constexpr int kImageDotsPerInch = 300;
inline constexpr double kImageGridMillimetres = 135.0;  // 15 mm cells
inline constexpr double kImageMarginMillimetres = 5.0;  // white, around the grid

// The picture as an image of kImageDotsPerInch, its resolution recorded in
// it: the grid kImageGridMillimetres across with a white margin.
QImage PictureImage(const GridPicture& picture);
// That image as a PNG file's bytes.
QByteArray PngBytes(const GridPicture& picture);
// A PDF file's bytes: one page of the local paper size (A4, or Letter
// where the locale measures in inches) with the grid in its middle.
QByteArray PdfBytes(const GridPicture& picture);
// Prints the picture as one page; false when the printer refused or
// failed.
bool PrintPicture(QPrinter& printer, const GridPicture& picture);

}  // namespace vexa::ui
