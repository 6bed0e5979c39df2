/*
 * Warns about controls whose rectangle is not fully inside the page they were put on. The page
 * area is the work area when the page has a width for one; otherwise it is the window, with 600 by
 * 400 standing in for any window size that is not set. Each warning is reported at the control
 * word the reader recorded for that item, so controlWords must line up with doc.items index for
 * index. Controls with no look are skipped, and the message says whether the control lies fully
 * outside the area or only reaches past its edge.
 */
#include "document/PlacementCheck.h"

#include <algorithm>
#include <string>

namespace varnox {
namespace {

// The window the program opens when a page names none.
constexpr int kDefaultWidth = 600;
constexpr int kDefaultHeight = 400;

const char* KindName(const Control& item) {
    switch (KindOf(item)) {
        case ControlKind::Fader: return "fader";
        case ControlKind::Knob: return "knob";
        case ControlKind::Button: return "button";
        case ControlKind::Xy: return "xycontrol";
        case ControlKind::List: return item.selectList ? "selectlist" : "list";
        case ControlKind::Label: return "label";
        case ControlKind::None: break;
    }
    return "control";
}

}  // namespace

void CheckPlacement(const Document& doc, DiagnosticSink& sink) {
    // The reader records one control word per item only while a sink listens, so items beyond the
    // recorded words cannot be reported and are skipped.
    const size_t count = std::min(doc.items.size(), sink.controlWords.size());
    for (size_t i = 0; i < count; ++i) {
        const Control& item = doc.items[i];
        if (KindOf(item) == ControlKind::None) continue;  // already told: it has no look
        const Page& page = doc.pages[static_cast<size_t>(item.page)];
        const bool work = page.workWidth > 0;
        // Once workWidth is positive the work height is used as it stands, even when it is 0;
        // window width and height fall back to the defaults separately.
        const int width = work ? page.workWidth : page.windowWidth > 0 ? page.windowWidth : kDefaultWidth;
        const int height = work ? page.workHeight : page.windowHeight > 0 ? page.windowHeight : kDefaultHeight;
        // The edges are widened to long long so that x + w cannot overflow for coordinates near
        // the int limits.
        const long long left = item.x, top = item.y;
        const long long right = left + item.w, bottom = top + item.h;
        if (left >= 0 && top >= 0 && right <= width && bottom <= height) continue;
        // On a 600-wide page, x 580 with w 40 covers 580..620 and reaches beyond, while x 600 lies
        // outside.
        const bool wholly = right <= 0 || bottom <= 0 || left >= width || top >= height;
        std::string text = InBackticks(KindName(item));
        if (!item.id.empty()) text += " " + item.id;
        text += wholly ? " lies outside" : " reaches beyond";
        text += " page " + std::to_string(item.page + 1) + "'s " + (work ? "work area" : "window") + " (" +
                std::to_string(width) + " x " + std::to_string(height) + "): it covers " + std::to_string(left) + ".." +
                std::to_string(right) + " x " + std::to_string(top) + ".." + std::to_string(bottom);
        sink.report(Severity::Warning, sink.controlWords[i], text);
    }
}

}  // namespace varnox
