#pragma once
// The hint box: its texts and its place in the window.
#include <string>
#include <string_view>

namespace varnox {

// Every "&" doubled, so that the label shows it as it is.
void DoubleAmpersands(std::string_view text, std::string& out);

// The label's text: every "|" becomes a CR LF line break.
void HintLabelText(std::string_view text, std::string& out);

struct HintPlace {
    int left = 0;
    int top = 0;
};

// 22 pixels below the mouse, pushed inside the client area.
HintPlace PlaceHint(int mouseX, int mouseY, int width, int height, int clientWidth, int clientHeight);

}  // namespace varnox
