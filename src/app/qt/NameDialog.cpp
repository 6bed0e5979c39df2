/*
 * Fixed snapshot-name dialog bridged to SnapshotNamePrompt. Both the OK button and Return in the
 * field copy the field's text into prompt_.nameText, call the prompt's handler, and then close the
 * dialog only if the handler set prompt_.closed. Run calls Show before reading the caption, group
 * title and name, then blocks in exec.
 */
#include "app/qt/NameDialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/Captions.h"
#include "app/SnapshotNamePrompt.h"
#include "app/qt/KeyTranslation.h"
#include "app/qt/QtText.h"

namespace varnox {

NameDialog::NameDialog(SnapshotNamePrompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
    setObjectName(QStringLiteral("SnapshotNameDialog"));
    setFixedSize(280, 123);
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("NameGroup"));
    group_->setGeometry(6, 3, 267, 78);
    edit_ = new QLineEdit(group_);
    edit_->setObjectName(QStringLiteral("NameEdit"));
    edit_->setGeometry(12, 29, 240, 24);
    QFont bold = edit_->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    edit_->setFont(bold);
    auto* ok = new QPushButton(ToQt(Caption(CaptionId::SnapshotNameOk, prompt.language)), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(101, 89, 81, 25);
    // Not auto-default, so Enter does not press OK; Enter in the field reaches the prompt through
    // returnPressed instead.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The text is copied before OkClick so the handler sees what is typed now.
        prompt_.nameText = FromQt(edit_->text());
        prompt_.OkClick();
        CloseWhenAsked();
    });
    // Enter in the field is NameKeyDown's; the line edit reports it as returnPressed.
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        prompt_.nameText = FromQt(edit_->text());
        prompt_.NameKeyDown(kKeyReturn);
        CloseWhenAsked();
    });
}

void NameDialog::Run() {
    setWindowTitle(ToQt(prompt_.Caption));
    // Show runs before the fields are read, so whatever it sets in them is what the dialog
    // displays.
    prompt_.Show();
    group_->setTitle(ToQt(prompt_.groupCaption));
    edit_->setText(ToQt(prompt_.nameText));
    // The name is selected so that typing replaces it.
    edit_->selectAll();
    edit_->setFocus();
    exec();
}

void NameDialog::keyPressEvent(QKeyEvent* event) {
    // Enter outside the field does not accept; Escape closes without accepting.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

void NameDialog::CloseWhenAsked() {
    // If the handler leaves closed false, the dialog stays open for another try.
    if (prompt_.closed) accept();
}

}  // namespace varnox
