/*
 * Turns incoming MIDI messages into control changes through IncomingMatcher, then redraws once per
 * batch. The matched control indices of the whole batch are gathered in changed_ and deduplicated.
 * Those on the current page are painted, and then the status bar and the sequencer view are
 * updated.
 */
#include "app/MidiFollow.h"

#include <algorithm>

#include "app/WindowLogic.h"
#include "view/ControlPainting.h"
#include "view/CurrentPage.h"
#include "view/PageScroll.h"

namespace varnox {

void MidiFollow::Follow(const std::vector<MidiMessage>& messages) {
    if (!window_.settings().FollowMidiIn) return;
    Document& doc = window_.doc();
    changed_.clear();
    int last = -1;
    for (const MidiMessage& message : messages) {
        // The set's indices are appended to changed_. last keeps the final index of the last
        // message that matched anything, and that control is the one the status bar describes.
        const std::vector<int>& set = matcher_.Match(doc, message.bytes);
        if (set.empty()) continue;
        changed_.insert(changed_.end(), set.begin(), set.end());
        last = set.back();
    }
    if (last < 0) return;
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    // However many messages arrived at once, each control is drawn once and the frame
    // presented once.
    bool drawn = false;
    for (int index : changed_) {
        Control& control = doc.items[static_cast<std::size_t>(index)];
        if (!IsOnCurrentPage(doc, control)) continue;
        PaintControl(doc, window_.view(), control, nullptr);
        drawn = true;
    }
    if (drawn) {
        DrawScrollBars(doc, window_.view());
        window_.host().Present(window_.view().frameBuffer);
    }
    window_.page().ShowStatus(doc.items[static_cast<std::size_t>(last)], last);
    window_.SequencerStepsChanged();
}

}  // namespace varnox
