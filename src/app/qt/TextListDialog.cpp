/*
 * Builds a modal dialog listing the lines, with a Close button and a Copy button labelled
 * copyCaption, and reports whether Copy ended it. Copy sets a local flag and accepts; Close
 * rejects.
 */
#include "app/qt/TextListDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnox {

bool RunTextListDialog(QWidget* parent, const QString& title, const QStringList& lines, const QString& copyCaption) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(lines);
    list->setMinimumWidth(640);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QPushButton* copy = buttons->addButton(copyCaption, QDialogButtonBox::ActionRole);
    bool copied = false;
    // Capturing locals by reference holds because exec blocks until the dialog closes.
    QObject::connect(copy, &QPushButton::clicked, &dialog, [&dialog, &copied] {
        copied = true;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
    return copied;
}

}  // namespace varnox
