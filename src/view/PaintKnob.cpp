/*
 * Paints a knob by cutting one frame out of a strip picture, chosen from the value or, for
 * encoders, from the encoder position. It then draws the numbers and finishes the control.
 */
#include <algorithm>

#include "view/ControlFrame.h"
#include "view/ControlPainting.h"
#include "view/Rounding.h"
#include "view/Transparent.h"

namespace varnox {
namespace {

int KnobFrame(const Control& c, const KnobLook& k) {
    // A frame count below 1 counts as one, so the modulo and the clamp below stay defined.
    const int frames = std::max(1, k.frames);
    // The double modulo keeps negative positions in range: encoderPos -1 with 8 frames gives ((-1
    // % 8) + 8) % 8 = 7.
    if (k.encoder) return ((c.encoderPos % frames) + frames) % frames;
    // Scaling by frames - 1 maps 0 to the first frame and FullScale to the last; the clamp catches
    // values outside that range.
    const int f = RoundPixels(static_cast<double>(frames - 1) * c.value / FullScale);
    return std::clamp(f, 0, frames - 1);
}

}  // namespace

void PaintKnob(Document& doc, PageView& view, Control& c, Screen* screen) {
    if (!c.knob || !DrawsOnCurrentPage(doc, c)) return;
    const KnobLook& k = *c.knob;
    ApplyFixedValues(c, false);

    if (k.vbitmap) RestoreFromView(view, c.hitRect);
    RestoreFromView(view, c.textRect);
    RestoreFromView(view, c.text2Rect);

    if (k.vbitmap) {
        const Bitmap& strip = *k.vbitmap;
        const int f = KnobFrame(c, k);
        const int fw = k.frameWidth, fh = k.frameHeight;
        // Frames run along the strip's longer side; a square strip is a single frame.
        if (strip.width > strip.height)
            DrawTransparentPart(view.frameBuffer, c.x, c.y, strip, f * fw, 0, fw, fh);
        else if (strip.height > strip.width)
            DrawTransparentPart(view.frameBuffer, c.x, c.y, strip, 0, f * fh, fw, fh);
        else
            DrawTransparentPart(view.frameBuffer, c.x, c.y, strip, 0, 0, fw, fh);
        // The hit area is one frame, and the next paint restores exactly this much.
        c.hitRect = Rect{c.x, c.y, c.x + fw, c.y + fh};
    }
    DrawNumbers(view, c);
    FinishControl(doc, view, c, screen);
}

}  // namespace varnox
