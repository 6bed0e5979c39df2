/*
 * Turns PopupItem entries into a modal QMenu and maps the chosen action back to its position in
 * items.
 */
#include "app/qt/PopupMenus.h"

#include <QAction>
#include <QFont>
#include <QMenu>

#include "app/qt/QtText.h"

namespace varnox {

int ExecPopupMenu(QWidget* parent, const std::vector<PopupItem>& items, QPoint at) {
    QMenu menu(parent);
    std::vector<QAction*> actions;
    for (const PopupItem& item : items) {
        QAction* action = menu.addAction(ToQt(item.caption));
        // Only checked items become checkable, so unchecked ones show no check mark at all.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setVisible(item.visible);
        if (item.bold) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        actions.push_back(action);
    }
    // exec returns null on dismissal, which matches no action and gives -1; hidden items keep
    // their slot, so indexes stay aligned with items.
    QAction* chosen = menu.exec(at);
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

}  // namespace varnox
