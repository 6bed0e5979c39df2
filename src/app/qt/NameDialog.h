#pragma once
// TForm2's window: the snapshot-name dialog, a fixed 280 x 123 frame with the name field in
// a group box and an OK button. Its events go to TForm2.
#include <QDialog>

class QGroupBox;
class QLineEdit;

namespace varnox {

class TForm2;

class NameDialog : public QDialog {
    Q_OBJECT
public:
    NameDialog(TForm2& form, QWidget* parent);

    // FormShow, then modal until a handler closes it or the user does.
    void Run();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseWhenAsked();

    TForm2& form_;
    QGroupBox* group_;
    QLineEdit* edit_;
};

}  // namespace varnox
