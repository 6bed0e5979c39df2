/*
 * Holds the state of the snapshot-name dialog. Prepare shows the 1-based slot number in the
 * caption, clears `accepted` and `closed` and fills the edit box. Enter in the edit box or the
 * button sets both flags.
 */
#include "app/Form2.h"

#include "app/Captions.h"
#include "app/Host.h"

namespace varnox {

void TForm2::Prepare(int slot, const std::string& name) {
    Caption = CaptionWithNumber(CaptionId::SnapshotDialogCaption, language, slot + 1);
    accepted = 0;
    closed = false;
    Edit1Text = name;
}

void TForm2::FormShow() { GroupBox1Caption = std::string(varnox::Caption(CaptionId::SnapshotNameGroup, language)); }

void TForm2::Edit1KeyDown(int key) {
    if (key != kKeyReturn) return;
    accepted = 1;
    closed = true;
}

void TForm2::BitBtn1Click() {
    accepted = 1;
    closed = true;
}

}  // namespace varnox
