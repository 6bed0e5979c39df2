/*
 * Loads a picture through Qt, converts it to RGB32, and copies it scanline by scanline into a
 * Bitmap. Failed loads and empty images give no value.
 */
#include "view/PictureFile.h"

#include <QImage>
#include <QString>
#include <cstring>

namespace varnox {

std::optional<Bitmap> LoadPictureFile(const std::string& path) {
    QImage image;
    // The path is read in the local 8-bit encoding.
    if (!image.load(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())))) return std::nullopt;
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    // RGB32 is the layout of Bitmap: 0xFFRRGGBB per pixel, alpha dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < bitmap.height; ++y) {
        // Only width pixels of each scanline are copied, so any padding after a row is left
        // behind.
        std::memcpy(bitmap.row(y), rgb.constScanLine(y), static_cast<size_t>(bitmap.width) * sizeof(uint32_t));
    }
    return bitmap;
}

}  // namespace varnox
