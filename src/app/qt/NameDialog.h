#pragma once
// SnapshotNamePrompt's window: the snapshot-name dialog, a fixed 280 x 123 frame with the name field in
// a group box and an OK button. Its events go to SnapshotNamePrompt.
#include <QDialog>

class QGroupBox;
class QLineEdit;

namespace varnox {

class SnapshotNamePrompt;

class NameDialog : public QDialog {
    Q_OBJECT
public:
    NameDialog(SnapshotNamePrompt& prompt, QWidget* parent);

    // Show, then modal until a handler closes it or the user does.
    void Run();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseWhenAsked();

    SnapshotNamePrompt& prompt_;
    QGroupBox* group_;
    QLineEdit* edit_;
};

}  // namespace varnox
