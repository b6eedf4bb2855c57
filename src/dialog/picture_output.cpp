/*
 * Turns a grid picture into a PNG image, a PDF page or a printed page. The file name picks the
 * format first, then the matching function renders the picture in memory and hands back the bytes,
 * so writing them to disk is left to the caller. The PDF and the printer share one page-painting
 * routine, while the image computes its own size in dots. Failure comes back as an empty byte
 * array or false.
 */
#include "dialog/picture_output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace vexa::ui {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPageMarginMillimetres = 15.0;

int Dots(double millimetres) {
    return static_cast<int>(std::lround(millimetres * kImageDotsPerInch / kMillimetresPerInch));
}

// The picture on the whole of the device's page, inside its margins.
bool PaintOnPage(QPagedPaintDevice& device, const GridPicture& picture) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    picture.PaintOnPage(painter, QRect(0, 0, device.width(), device.height()));
    return painter.end();
}

}  // namespace

std::optional<PictureTarget> PictureTargetFor(const QString& chosenPath) {
    // Only the part after the last dot counts, so "grid.v2" is refused. The lower-case copy is
    // just for comparing: "grid.PNG" keeps its spelling in the path.
    const QString suffix = QFileInfo(chosenPath).suffix().toLower();
    if (suffix == QStringLiteral("png")) return PictureTarget{chosenPath, PictureFormat::Png};
    if (suffix == QStringLiteral("pdf")) return PictureTarget{chosenPath, PictureFormat::Pdf};
    if (!suffix.isEmpty()) return std::nullopt;
    // "name." has an empty suffix too: it gets "png", not a second dot.
    const QString dot = chosenPath.endsWith(u'.') ? QString() : QStringLiteral(".");
    return PictureTarget{chosenPath + dot + QStringLiteral("png"), PictureFormat::Png};
}

QImage PictureImage(const GridPicture& picture) {
    const int side = Dots(kImageGridMillimetres + 2 * kImageMarginMillimetres);
    const int margin = Dots(kImageMarginMillimetres);
    // Taken from the rounded side and margin so that the three always add up: 145 mm gives 1713
    // dots, 5 mm gives 59, leaving 1595, where rounding 135 mm by itself would give 1594.
    const int grid = side - 2 * margin;
    QImage image(side, side, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(kImageDotsPerInch * 1000 / kMillimetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Paint(painter, QRect(margin, margin, grid, grid));
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

QByteArray PngBytes(const GridPicture& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!PictureImage(picture).save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray PdfBytes(const GridPicture& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Vexa"));
        writer.setTitle(QStringLiteral("Vexa"));
        writer.setResolution(kImageDotsPerInch);
        // Only the US system selects Letter; a UK imperial locale gets A4.
        const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        writer.setPageLayout(QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4),
                                         QPageLayout::Portrait,
                                         QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres,
                                                   kPageMarginMillimetres, kPageMarginMillimetres),
                                         QPageLayout::Millimeter));
        if (!PaintOnPage(writer, picture)) return {};
    }  // the writer finishes the file as it goes
    return bytes;
}

bool PrintPicture(QPrinter& printer, const GridPicture& picture) {
    // The state is read after painting has ended, so an error raised while the page was finished
    // counts too.
    return PaintOnPage(printer, picture) && printer.printerState() != QPrinter::Error;
}

}  // namespace vexa::ui
