#pragma once
// A control's text block: up to four lines (split at "|"), placed by its style around the
// control, optionally on a filled box.
#include <string_view>

#include "document/Bitmap.h"
#include "document/Document.h"

namespace varnox {

class TextRenderer;

// Draws text with style next to control into canvas and records the block into rect.
// Without a GUI application (no fonts) nothing is drawn and rect becomes empty.
void DrawTextBlock(TextRenderer& renderer, Bitmap& canvas, const Control& control, const TextStyle& style,
                   std::string_view text, Rect& rect);

}  // namespace varnox
