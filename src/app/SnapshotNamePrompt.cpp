/*
 * Holds the snapshot-name dialog's state. Prepare resets it for a 0-based slot, shown as its
 * 1-based number, and Show fills the group caption. Enter or OK mark it accepted and closed.
 */
#include "app/SnapshotNamePrompt.h"

#include "app/Captions.h"
#include "app/Host.h"

namespace varnox {

void SnapshotNamePrompt::Prepare(int slot, const std::string& name) {
    Caption = CaptionWithNumber(CaptionId::SnapshotDialogCaption, language, slot + 1);
    accepted = 0;
    closed = false;
    nameText = name;
}

void SnapshotNamePrompt::Show() { groupCaption = std::string(varnox::Caption(CaptionId::SnapshotNameGroup, language)); }

void SnapshotNamePrompt::NameKeyDown(int key) {
    if (key != kKeyReturn) return;
    accepted = 1;
    closed = true;
}

void SnapshotNamePrompt::OkClick() {
    accepted = 1;
    closed = true;
}

}  // namespace varnox
