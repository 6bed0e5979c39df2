/*
 * Converts mouse positions into control values. Faders map the pointer along their travel, and
 * linear knobs use the distance from the press point. Circular knobs and encoders use angles, XY
 * pads map both axes of the pad rectangle, and plane buttons map to grid cells. The drag functions
 * read press-time state kept on the control: dragStartX/Y and dragStartValue, knobAngle, and the
 * encoder grab fields, which GrabEncoder sets.
 */
#include "engine/InteractionDrag.h"

#include <algorithm>
#include <cmath>

#include "base/RoundValue.h"
#include "engine/Channel.h"
#include "engine/ClampPosition.h"
#include "engine/InteractionAngles.h"
#include "engine/Stepping.h"

namespace varnox {
namespace {

constexpr int kKnobDragPixels = 200;
constexpr float kCircularDeadZone = 2.0f;

// The computation is done in 64 bits so that a pixel offset multiplied by FullScale cannot
// overflow int before it is clamped.
int Clamp64(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, FullScale)); }

// (a - s0) * 360 / (s1 - s0), 0 when the knob has no angle range.
float RelativeAngle(float a, int s0, int s1) {
    if (s1 == s0) return 0.0f;
    return (a - static_cast<float>(s0)) * 360.0f / static_cast<float>(s1 - s0);
}

// A remainder that is never negative: Modulo(-1, 12) gives 11, where % alone gives -1.
int Modulo(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

bool FaderFromMouse(const Document& doc, Control& c, int x, int y) {
    const FaderLook& f = *c.fader;
    if (f.travel == 0) return false;
    int originX = c.x, originY = c.y;
    // Travel starts at the vbitmap offset when there is one, otherwise at the bar offset,
    // otherwise at the control's corner.
    if (f.vbitmap) {
        originX += f.vbitmapX;
        originY += f.vbitmapY;
    } else if (f.barbitmap) {
        originX += f.barX;
        originY += f.barY;
    }
    // Integer division truncates toward zero, as the position rule asks.
    if (f.orientation == 0)
        c.value = Clamp64(FullScale - static_cast<long long>(y - originY) * FullScale / f.travel);
    else
        c.value = Clamp64(static_cast<long long>(x - originX) * FullScale / f.travel);
    // The value is quantised before the fixed value is applied, so stepping never moves a fixed
    // value. The result is then remembered for the current channel.
    QuantizeToStep(c);
    if (c.hasFixedValue) c.value = c.fixedValue;
    StoreChannelValues(doc, c);
    return true;
}

void LinearKnobDrag(Control& c, int x, int y) {
    // Mode 0 drags vertically, with upward motion raising the value; any other mode drags
    // horizontally, with rightward motion raising it.
    const long long moved = c.knob->moveMode == 0 ? c.dragStartY - y : x - c.dragStartX;
    // The value is relative to the value at the press: 100 pixels up adds 100 * FullScale / 200,
    // half the range.
    c.value = Clamp64(moved * FullScale / kKnobDragPixels + c.dragStartValue);
}

void CircularKnobDrag(Control& c, int x, int y, bool& engaged) {
    const int dx = x - c.dragStartX, dy = y - c.dragStartY;
    // Until the pointer has once left the 2-pixel dead zone, jitter is ignored. After that, even
    // small moves count.
    if (!engaged && std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) <= kCircularDeadZone) return;
    engaged = true;
    float a = DragAngle(dx, dy, c.knobAngle);
    const int s0 = c.knob->startAngle, s1 = c.knob->endAngle;
    const bool inside = static_cast<float>(s0) < a && a < static_cast<float>(s1);
    // An angle outside the knob's range that still lies within 0..360 is ignored. An unwrapped
    // angle beyond 0..360 is clamped, so the knob pins at an end.
    if (!inside) {
        if (a >= 0.0f && a <= 360.0f) return;
        a = std::clamp(a, 0.0f, 360.0f);
    }
    const float r = RelativeAngle(a, s0, s1);
    // knobAngle keeps the relative angle, and the next DragAngle call unwraps against it.
    c.knobAngle = r;
    // A relative angle of 180 gives 100000 * 180 / 360 = 50000 before clamping.
    c.value = ClampToFullScale(RoundScaled(100000.0L * r / 360));
}

int EncoderFrames(const KnobLook& k) { return std::max(k.frames, 1); }

// With 12 frames, each frame spans 30 degrees. With more than 360 frames, the span still stays at
// 1 degree.
int EncoderFrameDegrees(const KnobLook& k) { return std::max(360 / EncoderFrames(k), 1); }

bool GrabEncoder(Control& c, int x, int y) {
    const int frames = EncoderFrames(*c.knob);
    // Both positions are normalised first, because key moves shift them without wrapping.
    c.encoderPos = Modulo(c.encoderPos, frames);
    c.encoderPrevPos = Modulo(c.encoderPrevPos, frames);
    const float a = CompassAngle(x - (c.x + c.w / 2), y - (c.y + c.h / 2));
    const int s = EncoderFrameDegrees(*c.knob);
    // A press grabs only when its angle rounds to the current frame. With 30-degree frames, an
    // angle of 95 rounds to frame 3.
    if (c.encoderPos != Modulo(RoundValue(a / static_cast<float>(s)), frames)) return false;
    c.encoderGrabPos = c.encoderPos;
    c.knobGrabAngle = c.knobAngle = a;
    return true;
}

bool EncoderDrag(Control& c, int x, int y) {
    const int frames = EncoderFrames(*c.knob);
    const float a = CompassAngle(x - (c.x + c.w / 2), y - (c.y + c.h / 2));
    const int s = EncoderFrameDegrees(*c.knob);
    const long long turned =
        static_cast<long long>(RoundValue((a - c.knobGrabAngle) / static_cast<float>(s))) + c.encoderGrabPos;
    c.encoderPos = static_cast<int>(((turned % frames) + frames) % frames);
    // Nothing steps when the frame is unchanged or when the range is empty or inverted.
    if (c.encoderPos == c.encoderPrevPos || c.rangeHi - c.rangeLo <= 0) return false;
    int direction = c.encoderPos > c.encoderPrevPos ? 1 : -1;
    // A move between the last frame and frame 0 reads as one step forward or back, not as a jump
    // across the whole dial.
    if (c.encoderPrevPos == frames - 1 && c.encoderPos == 0) direction = 1;
    if (c.encoderPrevPos == 0 && c.encoderPos == frames - 1) direction = -1;
    StepValueBy(c, direction * (c.step > 0 ? c.step : 1));
    c.value = ClampToFullScale(c.value);
    c.lastDrawnValue = c.value;
    // encoderPrevPos follows the new frame, so the next drag counts only the frames passed since
    // this one.
    c.encoderPrevPos = c.encoderPos;
    c.knobAngle = a;
    return true;
}

bool AxisPosition(int coordinate, int low, int size, int& position) {
    if (size == 0) return false;
    // A coordinate at low + size / 2 gives 100000 * (size / 2) / size = 50000 before clamping.
    position = ClampToFullScale(RoundScaled(100000.0L * (coordinate - low) / size));
    return true;
}

bool XyFromMouse(Control& c, const Rect& area, int x, int y) {
    int px = 0, py = 0;
    if (!AxisPosition(x, area.left, area.right - area.left, px)) return false;
    if (!AxisPosition(y, area.top, area.bottom - area.top, py)) return false;
    c.value = px;
    // Screen Y grows downward, so it is flipped to make a higher pointer give a larger value2.
    c.value2 = FullScale - py;
    return true;
}

Rect PadArea(const Control& c) {
    const XyLook& p = *c.xy;
    return Rect{c.x + p.areaX, c.y + p.areaY, c.x + p.areaX + p.areaWidth, c.y + p.areaY + p.areaHeight};
}

void PlaneCellAt(const Control& c, int x, int y, int& col, int& row) {
    const int cols = std::max(c.button->planeCols, 1), rows = std::max(c.button->planeRows, 1);
    // A zero cell width or height gives cell 0. Other positions are clamped to the grid, so a
    // point past the edge picks the last column or row.
    col = c.cellW > 0 ? std::clamp((x - c.x) / c.cellW, 0, cols - 1) : 0;
    row = c.cellH > 0 ? std::clamp((y - c.y) / c.cellH, 0, rows - 1) : 0;
}

}  // namespace varnox
