#pragma once
// A modal list of text lines with a Copy button and a Close button.
#include <QString>
#include <QStringList>

class QWidget;

namespace varnox {

// True when the user chose Copy.
bool RunTextListDialog(QWidget* parent, const QString& title, const QStringList& lines, const QString& copyCaption);

}  // namespace varnox
