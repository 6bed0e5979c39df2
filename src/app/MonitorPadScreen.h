#pragma once
// What the monitor's panel shows for the window logic: the text pad's picture,
// the header with its button strip and character count,
// their mouse pointers and the monitor's two pop-up menus. The Qt window implements it; the
// tests record it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Host.h"
#include "document/Bitmap.h"
#include "monitor/PadHost.h"

namespace varnox {

// The header's colours (0xFFRRGGBB), repainted at once.
struct MonitorHeaderLook {
    uint32_t background = 0;
    uint32_t text = 0;
};

enum class HeaderPointer { Arrow, Split };

// Where a monitor pop-up menu opens: at a point of the pad, or just below the header at
// the left edge of the SYX button.
enum class MonitorMenuPlace { PadPoint, BelowSyxButton };

class MonitorScreen {
public:
    virtual ~MonitorScreen() = default;
    // Shows the pad's back buffer on the pad surface (its top-left part, as large as the surface).
    virtual void PresentPad(const Bitmap& backBuffer) = 0;
    virtual void PaintHeader(const MonitorHeaderLook& look) = 0;
    virtual void PresentStrip(const Bitmap& strip) = 0;
    virtual void ShowCharCount(std::string_view text) = 0;
    virtual void SetHeaderPointer(HeaderPointer pointer) = 0;
    virtual void SetPadPointer(PadPointer pointer) = 0;
    // Runs the menu modally; the chosen item's index, or -1.
    virtual int PopupMenu(const std::vector<PopupItem>& items, MonitorMenuPlace place, int x, int y) = 0;
    // A left press on the pad: the keyboard focus leaves the window's other controls.
    virtual void TakeKeyboardFocus() = 0;
    // The status bar's height, for the monitor's size limits.
    virtual int StatusBarHeight() const = 0;
};

// Shows nothing: the monitor works before the window gives it a real screen.
class NullMonitorScreen final : public MonitorScreen {
public:
    void PresentPad(const Bitmap&) override {}
    void PaintHeader(const MonitorHeaderLook&) override {}
    void PresentStrip(const Bitmap&) override {}
    void ShowCharCount(std::string_view) override {}
    void SetHeaderPointer(HeaderPointer) override {}
    void SetPadPointer(PadPointer) override {}
    int PopupMenu(const std::vector<PopupItem>&, MonitorMenuPlace, int, int) override { return -1; }
    void TakeKeyboardFocus() override {}
    int StatusBarHeight() const override { return 0; }
};

}  // namespace varnox
