#pragma once
// From mouse positions to control positions: faders, knobs, encoders, XY pads and the
// cells of plane buttons. Nothing here sends or draws; a configuration that would divide
// by zero (travel 0, an empty pad area, no frames) leaves the value as it was.
#include "document/Document.h"

namespace varnox {

// Sets `value` from the mouse position on a fader (absolute: the travel starts at the thumb
// or bar origin), quantised, fixed value applied, stored in both channel slots. False when
// the fader has no travel: the movement is ignored.
bool FaderFromMouse(const Document& doc, Control& fader, int x, int y);

// A vertical (mode 0) or horizontal (mode 1) knob drag: 200 pixels cover the whole range.
void LinearKnobDrag(Control& knob, int x, int y);

// A circular knob drag (mode 2, not an encoder). `engaged` turns on once the mouse is more
// than 2 pixels from the press point; before that nothing moves.
void CircularKnobDrag(Control& knob, int x, int y, bool& engaged);

// The knob's frame count as a divisor (at least 1) and the degrees of one frame (at least 1).
int EncoderFrames(const KnobLook& knob);
int EncoderFrameDegrees(const KnobLook& knob);

// A press on an encoder: true when the mouse points at its current mark; then the grab
// position and angle are recorded.
bool GrabEncoder(Control& knob, int x, int y);

// An encoder drag: one step per frame passed since the last movement. True when the value
// was stepped (the caller sends).
bool EncoderDrag(Control& knob, int x, int y);

// A position on 0..FullScale from a coordinate inside [low, low + size), or false for an
// empty size.
bool AxisPosition(int coordinate, int low, int size, int& position);

// Sets `value` and `value2` from the mouse within `area` (Y grows upwards). False when the
// area is empty: nothing changes.
bool XyFromMouse(Control& pad, const Rect& area, int x, int y);

// The pad area of an XY pad in page coordinates.
Rect PadArea(const Control& pad);

// The cell of a plane button under (x, y), limited to its columns and rows.
void PlaneCellAt(const Control& button, int x, int y, int& col, int& row);

}  // namespace varnox
