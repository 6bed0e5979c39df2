#pragma once
// Where the main window's panels go for a client size: the page panel above the
// status bar, with the monitor's title bar and text pane between them while it is shown.
namespace varnox {

struct PanelRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct WindowLayout {
    PanelRect panel1;        // the page surface
    PanelRect panelMonitor;  // the monitor's title bar
    PanelRect panel3;        // the monitor's text pane
    bool monitorShown = false;
    int bytesPanelWidth = 0;  // the status bar's second panel takes what the others leave
};

// Status bar panel widths: 100 (centred), the rest, 80 (centred), 100 (centred).
inline constexpr int kStatusPanelWidths[4] = {100, 50, 80, 100};

WindowLayout ComputeWindowLayout(int clientWidth, int clientHeight, int statusBarHeight, bool monitorShown,
                                 int monitorSize, int monitorTitleHeight);

}  // namespace varnox
