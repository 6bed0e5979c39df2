#pragma once
// The window's pop-up menus, shown the same way wherever the window logic asks for one.
#include <QPoint>
#include <vector>

#include "app/Host.h"

class QWidget;

namespace varnox {

// Shows items as a pop-up menu owned by parent at the screen point at and waits for the
// user; returns the chosen item's index, or -1 when the menu closed without a choice.
int ExecPopupMenu(QWidget* parent, const std::vector<PopupItem>& items, QPoint at);

}  // namespace varnox
