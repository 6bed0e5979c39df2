#pragma once
// The snapshot-name dialog as logic: its caption, the group box's caption, the edit field's
// text and whether it ended with OK. The window shows it modally and forwards its events.
#include <cstdint>
#include <string>

namespace varnox {

class SnapshotNamePrompt {
public:
    int language = 1;  // 1 Polish, anything else English
    std::string Caption;
    std::string groupCaption;
    std::string nameText;
    uint8_t accepted = 0;
    bool closed = false;  // the dialog asked to be closed

    // Prepares the dialog for slot `slot` (0-based) with the proposed name.
    void Prepare(int slot, const std::string& name);

    void Show();
    // Enter accepts and closes; other keys only edit the text.
    void NameKeyDown(int key);
    // The OK button.
    void OkClick();
};

}  // namespace varnox
