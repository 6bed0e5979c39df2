#pragma once
// What a control's kind record gives it to draw: its text styles and static picture.
#include "document/Document.h"

namespace varnox {

// The title style: the one of the control's kind (a control has exactly one kind).
inline const TextStyle* TitleStyle(const Control& c) {
    if (c.xy) return c.xy->text.get();
    if (c.label) return c.label->text.get();
    if (c.button) return c.button->text.get();
    if (c.knob) return c.knob->text.get();
    if (c.list) return c.list->text.get();
    if (c.fader) return c.fader->text.get();
    return nullptr;
}

// The style of the first number display.
inline const TextStyle* NumberStyle(const Control& c) {
    if (c.fader) return c.fader->vtext.get();
    if (c.knob) return c.knob->vtext.get();
    if (c.button) return c.button->vtext.get();
    if (c.xy) return c.xy->vtext.get();
    if (c.list) return c.list->vtext.get();
    return nullptr;
}

// The style of the second number display (lists have none).
inline const TextStyle* Number2Style(const Control& c) {
    if (c.fader) return c.fader->vtext2.get();
    if (c.knob) return c.knob->vtext2.get();
    if (c.button) return c.button->vtext2.get();
    if (c.xy) return c.xy->vtext2.get();
    return nullptr;
}

// The picture drawn into the page background (faders, lists and XY pads; knobs and buttons
// have none there).
inline const Bitmap* StaticPicture(const Control& c) {
    if (c.fader) return c.fader->bitmap.get();
    if (c.list) return c.list->bitmap.get();
    if (c.xy) return c.xy->bitmap.get();
    return nullptr;
}

}  // namespace varnox
