// SPDX-FileCopyrightText: 2026 Tessivo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/PictureRecords.h"

#include "rows/Columns.h"
#include "io/RegularFile.h"

#include <QFileInfo>
#include <algorithm>

namespace tessivo {

MonoImage pictureLeds(const QImage &picture, int ledCount, bool scale)
{
    if (picture.isNull() || ledCount <= 0)
        return {};
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    if (scale && source.height() != ledCount) {
        // The width is rounded to the nearest column and computed in 64 bits: 300×100 scaled to 16
        // LEDs gives (300·16 + 50) / 100 = 48. It is never less than 1.
        const int width = std::max(1, int((int64_t(source.width()) * ledCount + source.height() / 2) / source.height()));
        source = source.scaled(width, ledCount, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Without scaling, a taller picture is cut to its top ledCount lines. A shorter one leaves the
    // bottom rows clear (white), as a new MonoImage starts.
    const int height = std::min(source.height(), ledCount);
    MonoImage leds(source.width(), ledCount);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            leds.setPixel(x, y, isLitPixel(line[x]));
    }
    return leds;
}

PictureRecords pictureRecords(const QImage &picture, int ledCount, bool scale, int roomColumns, int roomCharacters)
{
    PictureRecords out;
    const MonoImage leds = pictureLeds(picture, ledCount, scale);
    if (leds.isNull())
        return out;
    // Each record as wide as its 72 bytes hold at this height.
    const int perRecord = kColumnBytes / bytesPerColumn(ledCount);
    int x = 0;
    // The loop stops at the picture's end, or when either the room for columns or the room for
    // characters runs out; each pass takes the narrowest of the three widths.
    while (x < leds.width() && roomColumns > 0 && int(out.records.size()) < roomCharacters) {
        const int width = std::min({perRecord, leds.width() - x, roomColumns});
        ChrRecord record = emptyRecord();
        record.code = kPictureCode;
        record.width = width;
        record.height = ledCount;
        record.byteCount = uint8_t(width * bytesPerColumn(ledCount));
        ExtractColumns(leds, {x, 0, width, ledCount}, record.columns, record.byteCount);
        out.records.push_back(record);
        out.columns += width;
        roomColumns -= width;
        x += width;
    }
    // This counts every column not placed, whichever limit stopped the loop.
    out.leftOut = leds.width() - x;
    return out;
}

QString pictureReadErrorText(PictureReadError error)
{
    switch (error) {
    case PictureReadError::Missing: return QStringLiteral("no such file");
    case PictureReadError::Folder: return QStringLiteral("is a folder, not a picture");
    case PictureReadError::NotRegular: return QStringLiteral("not a regular file (a pipe, socket or device)");
    case PictureReadError::Unreadable: return QStringLiteral("cannot be read (permission denied or an I/O error)");
    case PictureReadError::TooLarge: return QStringLiteral("larger than a picture can be (64 MiB)");
    case PictureReadError::Damaged: return QStringLiteral("not a picture that can be read, or damaged");
    // None, and any other value, gives an empty text.
    default: return {};
    }
}

QImage readPicture(const QString &path, PictureReadError &error)
{
    // A picture is at most this large; a pipe or device is refused unread.
    constexpr qint64 kLongestPicture = qint64(64) << 20;
    const FileBytes file = readRegularFile(path, kLongestPicture);
    switch (file.status) {
    case ReadStatus::Read: break;
    case ReadStatus::Missing: error = PictureReadError::Missing; return {};
    case ReadStatus::NotRegular:
        // A folder is one kind of non-regular file; QFileInfo tells it apart, so that it gets its
        // own reason.
        error = QFileInfo(path).isDir() ? PictureReadError::Folder : PictureReadError::NotRegular;
        return {};
    default: error = PictureReadError::Unreadable; return {};
    }
    // A cut read means the file was longer than the limit, so it is refused rather than decoded
    // from its first bytes.
    if (file.cut) {
        error = PictureReadError::TooLarge;
        return {};
    }
    // QImage::fromData with no format given recognises the format from the bytes themselves.
    QImage picture = QImage::fromData(file.bytes);
    error = picture.isNull() ? PictureReadError::Damaged : PictureReadError::None;
    return picture;
}

// Same read, with the reason dropped.
QImage readPicture(const QString &path)
{
    PictureReadError error = PictureReadError::None;
    return readPicture(path, error);
}

} // namespace tessivo
