#pragma once
// The sixteen items of the Midi Channel menu. Choosing one is ChannelChosen (engine/Channel.h).
#include <array>

#include "document/Document.h"

namespace varnox {

struct ChannelMenuItem {
    bool enabled = false;
    bool checked = false;
    bool bold = false;
};

// The looks of Menu_Channel1 .. Menu_Channel16 when the menu opens: usable only when the
// mixer has channel marks, and then the global channel's item checked and bold.
std::array<ChannelMenuItem, kChannelCount> ChannelMenuItems(const Document& doc);

}  // namespace varnox
