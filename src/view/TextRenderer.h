#pragma once
// Text on our bitmaps: a QPainter on a QImage that shares the bitmap's pixels, kept open
// between calls so that redrawing a number costs no set-up and no allocation.
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <memory>

#include "document/Bitmap.h"
#include "view/FontCache.h"

namespace varnox {

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();

    // A painter drawing into bitmap, or null when there is nothing to draw with (no
    // QGuiApplication in this process, or an empty bitmap).
    QPainter* Bind(Bitmap& bitmap);
    // Lets go of the bitmap's memory; call before the bitmap is resized or freed.
    void Release(const Bitmap& bitmap);

    bool Available() const;
    FontCache fonts;

private:
    struct Canvas {
        const Bitmap* bitmap = nullptr;
        const uint32_t* data = nullptr;
        int width = 0, height = 0;
        QImage image;
        std::unique_ptr<QPainter> painter;
        void Close();
    };
    std::array<Canvas, 3> canvases_;
    int next_ = 0;
};

}  // namespace varnox
