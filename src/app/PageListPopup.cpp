// The popup menu of lists and select lists.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/PageInteraction.h"
#include "app/WindowLogic.h"
#include "base/RoundValue.h"
#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/ClampPosition.h"
#include "engine/InteractionHint.h"
#include "view/NumberText.h"

namespace varnox {
namespace {

constexpr int kLastListEntry = 999;

// "%i" of n, or the label the control's table gives it, with "&" doubled for the menu.
std::string EntryCaption(int n, const std::string& table) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%i", n);
    std::string_view text(digits, static_cast<size_t>(std::max(length, 0)));
    TableLookup(table, n, text);
    std::string caption;
    DoubleAmpersands(text, caption);
    return caption;
}

void AddEntry(std::vector<PopupItem>& items, int n, bool current, int rows, const std::string& table) {
    PopupItem item;
    item.caption = EntryCaption(n, table);
    item.checked = item.bold = current;
    const int k = static_cast<int>(items.size());
    item.newColumn = rows > 0 && k > 0 && k % rows == 0;
    items.push_back(std::move(item));
}

std::vector<PopupItem> PlainListItems(const Control& c) {
    std::vector<PopupItem> items;
    const int cur = RoundScaled(static_cast<long double>(c.rangeHi - c.rangeLo) * c.value / FullScale) + c.rangeLo;
    const int last = std::min(c.rangeHi, kLastListEntry);
    for (int v = c.rangeLo; v <= last; ++v) {
        AddEntry(items, v, v == cur, c.list->rows, c.table);
        // A 0..127 slot reads as 0..128; the top entry is not a MIDI value.
        if (c.rangeLo == 0 && c.rangeHi == 128 && v == 128) items.back().visible = false;
    }
    return items;
}

std::vector<PopupItem> SelectListItems(const Control& c) {
    std::vector<PopupItem> items;
    for (int i = 0; i < c.messageCount; ++i) AddEntry(items, i, i == c.selected, c.list->rows, c.table);
    return items;
}

}  // namespace

void PageInteraction::PopupListMenu(Control& c) {
    const std::vector<PopupItem> items = c.selectList ? SelectListItems(c) : PlainListItems(c);
    popupListItem_ = &c;
    const int chosen = host_.PopupMenu(items, c.x, c.y + c.h);
    if (chosen >= 0 && chosen < static_cast<int>(items.size())) {
        ListItemChosen(chosen);
    } else {
        // Closed without a choice: the list closes and the page takes the mouse again.
        c.dragging = 0;
        c.listOpen = 0;
        Redraw(c);
    }
    // The menu has closed; a later load must not leave a pointer into the old document.
    popupListItem_ = nullptr;
}

void PageInteraction::ListItemChosen(int idx) {
    if (!popupListItem_) return;
    Control& c = *popupListItem_;
    c.selected = 0;
    if (c.selectList) {
        c.value = 0;
        c.selected = std::clamp(idx, 0, std::max(c.messageCount - 1, 0));
    } else {
        const int span = c.rangeHi - c.rangeLo;
        c.value = span == 0 ? 0 : ClampToFullScale(RoundScaled(static_cast<long double>(FullScale) * idx / span));
    }
    StoreChannelValues(doc_, c);
    AssembleControl(doc_, c);
    Send(c);
    for (Control& other : doc_.items) other.dragging = other.listOpen = 0;
    window_.RepaintPage();
    for (int i = 0; i < doc_.itemCount(); ++i)
        if (&doc_.items[static_cast<size_t>(i)] == &c) ShowStatus(c, i);
}

}  // namespace varnox
