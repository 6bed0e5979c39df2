/*
 * Paints a label: only its title, then the shared finishing step, and only while it draws on the
 * current page.
 */
#include "view/ControlFrame.h"
#include "view/ControlPainting.h"

namespace varnox {

void PaintLabel(Document& doc, PageView& view, Control& c, Screen* screen) {
    if (!c.label || !DrawsOnCurrentPage(doc, c)) return;
    DrawTitle(view, c);
    FinishControl(doc, view, c, screen);
}

}  // namespace varnox
