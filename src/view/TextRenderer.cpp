/*
 * Keeps up to three painters open, each on a QImage that wraps one bitmap's own pixel memory. Bind
 * reuses a painter while the bitmap's address, pixel pointer and size are unchanged; otherwise it
 * rebuilds the painter in that bitmap's old slot, or else in the next slot in round-robin order,
 * closing whatever the slot held. Release and the destructor close slots, so no painter keeps
 * writing into memory it no longer owns.
 */
#include "view/TextRenderer.h"

#include <QGuiApplication>

namespace varnox {

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    for (Canvas& c : canvases_) c.Close();
}

void TextRenderer::Canvas::Close() {
    // The painter is ended before the QImage it paints on is replaced.
    if (painter) painter->end();
    painter.reset();
    image = QImage();
    bitmap = nullptr;
    data = nullptr;
    width = height = 0;
}

// Only a QGuiApplication or a subclass counts; a plain QCoreApplication, or no application at all,
// gives false.
bool TextRenderer::Available() const { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QPainter* TextRenderer::Bind(Bitmap& bitmap) {
    if (bitmap.empty() || !Available()) return nullptr;
    // Matching on the pixel pointer and the size as well means a bitmap reallocated or resized in
    // place gets a new image, not a stale one.
    for (Canvas& c : canvases_)
        if (c.bitmap == &bitmap && c.data == bitmap.pixels.data() && c.width == bitmap.width &&
            c.height == bitmap.height)
            return c.painter.get();
    // The same bitmap with new memory, or a new one: take its old slot or the next.
    Canvas* slot = nullptr;
    for (Canvas& c : canvases_)
        if (c.bitmap == &bitmap) slot = &c;
    if (!slot) {
        // With three slots, a fourth new bitmap evicts the first: next_ runs 0, 1, 2, 0.
        slot = &canvases_[static_cast<size_t>(next_)];
        next_ = (next_ + 1) % static_cast<int>(canvases_.size());
    }
    slot->Close();
    slot->bitmap = &bitmap;
    slot->data = bitmap.pixels.data();
    slot->width = bitmap.width;
    slot->height = bitmap.height;
    // Each row is width * 4 bytes. Format_RGB32 ignores the top byte of each pixel.
    slot->image = QImage(reinterpret_cast<uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                         static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGB32);
    slot->painter = std::make_unique<QPainter>(&slot->image);
    return slot->painter.get();
}

void TextRenderer::Release(const Bitmap& bitmap) {
    for (Canvas& c : canvases_)
        if (c.bitmap == &bitmap) c.Close();
}

}  // namespace varnox
