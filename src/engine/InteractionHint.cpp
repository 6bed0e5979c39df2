/*
 * Prepares the hint box. Each ampersand is doubled so it shows as itself, and each '|' becomes a
 * line break. The box is placed 22 pixels under the mouse and pushed back inside the client area.
 */
#include "engine/InteractionHint.h"

namespace varnox {

void DoubleAmpersands(std::string_view text, std::string& out) {
    out.clear();
    for (const char ch : text) {
        out += ch;
        if (ch == '&') out += '&';
    }
}

void HintLabelText(std::string_view text, std::string& out) {
    out.clear();
    for (const char ch : text) {
        if (ch == '|')
            out += "\r\n";
        else
            out += ch;
    }
}

HintPlace PlaceHint(int mouseX, int mouseY, int width, int height, int clientWidth, int clientHeight) {
    HintPlace place{mouseX, mouseY + 22};
    if (place.top < 0) place.top = 0;
    if (place.left < 0) place.left = 0;
    // The right and bottom pushes come last, so a box larger than the client area ends with a
    // negative left or top.
    if (place.left + width > clientWidth) place.left = clientWidth - width;
    if (place.top + height > clientHeight) place.top = clientHeight - height;
    return place;
}

}  // namespace varnox
