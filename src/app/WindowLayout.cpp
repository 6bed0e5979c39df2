#include "app/WindowLayout.h"

#include <algorithm>

namespace varnox {

WindowLayout ComputeWindowLayout(int clientWidth, int clientHeight, int statusBarHeight, bool monitorShown,
                                 int monitorSize, int monitorTitleHeight) {
    WindowLayout layout;
    layout.bytesPanelWidth =
        std::max(0, clientWidth - kStatusPanelWidths[0] - kStatusPanelWidths[2] - kStatusPanelWidths[3]);
    layout.monitorShown = monitorShown;
    // The monitor size comes from the settings file: any int may arrive there, and the
    // sums below must not overflow.
    const int h = statusBarHeight, m = std::clamp(monitorSize, 0, std::max(0, clientHeight)), t = monitorTitleHeight;
    if (monitorShown) {
        layout.panelMonitor = {0, clientHeight - h - m - t - 3, clientWidth, t};
        layout.panel3 = {0, clientHeight - h - m - 2, clientWidth, m};
        layout.panel1 = {0, 0, clientWidth, std::max(0, clientHeight - h - m - t - 4)};
    } else {
        layout.panel1 = {0, 0, clientWidth, std::max(0, clientHeight - h)};
    }
    return layout;
}

}  // namespace varnox
