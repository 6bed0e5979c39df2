#pragma once
// Drawing each kind of control at its value into frameBuffer. Given a screen, a routine
// finishes the frame (scroll bars) and presents it; without one it only draws, as the full
// repaint does. A control carrying `seq_tempo` sets the sequencer tempo whenever it is drawn.
#include "document/Document.h"
#include "view/PageView.h"

namespace varnox {

void PaintFader(Document& doc, PageView& view, Control& control, Screen* screen);
void PaintKnob(Document& doc, PageView& view, Control& control, Screen* screen);
void PaintButton(Document& doc, PageView& view, Control& control, Screen* screen);
void PaintList(Document& doc, PageView& view, Control& control, Screen* screen);
void PaintXY(Document& doc, PageView& view, Control& control, Screen* screen);
void PaintLabel(Document& doc, PageView& view, Control& control, Screen* screen);

// The routine of the control's kind.
void PaintControl(Document& doc, PageView& view, Control& control, Screen* screen);

// Draws the control (when the current page shows it) and presents the frame either way;
// the sequencer redraws its controls so.
void RedrawControl(Document& doc, PageView& view, Control& control, Screen* screen);

// The whole page: scroll state, background, every control of the current page, the scroll
// bars; presented when a screen is given.
void PaintPage(Document& doc, PageView& view, Screen* screen);

}  // namespace varnox
