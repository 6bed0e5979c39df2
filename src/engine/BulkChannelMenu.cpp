/*
 * Builds the sixteen channel menu items: all disabled without channel marks, else all enabled, the
 * global channel's checked and bold.
 */
#include "engine/BulkChannelMenu.h"

namespace varnox {

std::array<ChannelMenuItem, kChannelCount> ChannelMenuItems(const Document& doc) {
    std::array<ChannelMenuItem, kChannelCount> items{};
    if (!doc.channelMarkUsed) return items;
    for (ChannelMenuItem& item : items) item.enabled = true;
    ChannelMenuItem& current = items[static_cast<size_t>(doc.globalChannel & 15)];
    current.checked = current.bold = true;
    return items;
}

}  // namespace varnox
