#pragma once
// Drawing of the monitor's text pad into its own back buffer: row backgrounds, the
// selection, line colours, the caret and the pad's scroll bars. Only the visible rows and
// columns are drawn, so a pad of a million lines costs what an empty one does.
// The window shows backBuffer after DrawPad, and after DrawCaret for a blink.
#include <QString>
#include <cstdint>

#include "document/Bitmap.h"
#include "monitor/TextPad.h"
#include "view/PadScrollPictures.h"
#include "view/TextRenderer.h"

namespace varnox {

struct PadCanvas {
    Bitmap backBuffer;  // screen-sized, made once
    PadScrollPictures pictures;
    TextRenderer text;
    uint32_t buttonFace = 0xFFF0F0F0;  // the corner where both bars meet
    QString rowText;                   // reused for every piece of text
};

// Makes the back buffer (screen size) and the scroll-bar pictures.
void CreatePadCanvas(PadCanvas& canvas, int screenWidth, int screenHeight);

// The character cell of the pad's font ("Courier" 10 point): the extent of the letter O.
// 0 x 0 when no text can be drawn in this process.
struct PadCell {
    int width = 0;
    int height = 0;
};
PadCell MeasurePadCell(PadCanvas& canvas);

// The text colour of a line kind (0xFFRRGGBB); silver when colour mode is off.
uint32_t PadTextPixel(int32_t kind, bool colourMode);

// The whole pad into backBuffer, while the pad is shown. Lays out the text grid and the
// scroll bars as it goes (the pad's visibleCols, visibleRows, bars and hit areas).
void DrawPad(TextPad& pad, PadCanvas& canvas, bool colourMode);

// Inverts the caret cell in target: a block in overwrite mode, a 4-pixel underline in
// insert mode. Nothing when the cell starts left of or above the target.
void DrawCaret(const TextPad& pad, Bitmap& target);

// The scroll bars of the pad into backBuffer, with their hit areas.
void DrawPadScrollBars(TextPad& pad, PadCanvas& canvas);

}  // namespace varnox
