#pragma once
// The picture side of the main window: the three off-screen bitmaps every paint comes from,
// the scroll state of each page and the client size of the page area. The window owns one
// PageView for the whole run and tells it the client size; everything else is done by the
// view's functions.
#include <array>
#include <cstdint>
#include <memory>

#include "document/Bitmap.h"
#include "document/Document.h"

namespace varnox {

class TextRenderer;

// Scroll parts of a page: indices of PageScrollState::partRects.
enum ScrollPart : int {
    kPartLeftEnd = 0,
    kPartTopEnd = 1,
    kPartRightEnd = 2,
    kPartBottomEnd = 3,
    kPartHThumb = 4,
    kPartVThumb = 5,
    kPartHTrack = 6,
    kPartVTrack = 7,
};

inline constexpr int kScrollPartCount = 8;
inline constexpr int kMinThumbLength = 22;
inline constexpr int kPageBackgroundLimit = 10000;  // largest page background, plus 8

// The scroll state of one page; it survives page switches and is cleared when a mixer opens.
struct PageScrollState {
    int virtualWidth = 0, virtualHeight = 0;
    uint8_t hBarShown = 0, vBarShown = 0;
    std::array<Rect, kScrollPartCount> partRects{};
    uint8_t pressed = 0;
    uint8_t dragH = 0, dragV = 0;
    int pressedPart = 0;
    int pressX = 0, pressY = 0;
    float startH = 0, startV = 0;
    float hPos = 0, vPos = 0;
    float hThumb = 0, vThumb = 0;
    float prevH = 0, prevV = 0;
    int hTrackLen = 0, vTrackLen = 0;
};

struct PageView {
    PageView();
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    Bitmap pageBackground;  // the whole page without moving parts
    Bitmap viewBackground;  // the part of pageBackground the window shows, screen-sized
    Bitmap frameBuffer;     // the finished picture, screen-sized
    std::array<PageScrollState, kPageCount> pages{};
    int clientWidth = 600;  // client area of the page panel
    int clientHeight = 400;
    // Text rasteriser bound to the bitmaps above; declared last so it lets go of their
    // memory before they are freed.
    std::unique_ptr<TextRenderer> text;
};

// (Re)creates the bitmaps for a screen of the given size; the page background starts 8
// pixels larger than the screen each way, as SizePageBackground would leave it.
void CreatePageView(PageView& view, int screenWidth, int screenHeight);

// Clears the scroll state of every page (a mixer was opened).
void ClearPageViews(PageView& view);

inline int ScreenWidth(const PageView& view) { return view.viewBackground.width; }
inline int ScreenHeight(const PageView& view) { return view.viewBackground.height; }

// Where a finished frame goes: the window copies frameBuffer to its paint box. Drawing
// routines given none only draw into frameBuffer.
class Screen {
public:
    virtual ~Screen() = default;
    virtual void Present(const Bitmap& frameBuffer) = 0;
};

}  // namespace varnox
