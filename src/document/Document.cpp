/*
 * Helpers for the document tables. They size a message template's assembly buffer to the longest
 * message it can assemble and give a declared sequencer its per-track storage. They also reset a
 * document before a load and add or update variables from name=value text.
 */
#include "document/Document.h"

#include <algorithm>

#include "document/Notation.h"

namespace varnox {

int MaxAssembledLength(const MessageTemplate& message) {
    // For example, 3 entries with `korg`, one `twobyte` slot, one nibble split of 4 and a Roland
    // checksum give 3 + 3 + 1 + 3 + 1 = 11.
    int length = message.entryCount;
    if (message.korg) length += message.entryCount;
    // Bounded by both the count and the array size, so a shorter `entryKind` is not read past its
    // end.
    for (int i = 0; i < message.entryCount && i < static_cast<int>(message.entryKind.size()); ++i) {
        if (message.entryKind[i] == 2) ++length;
    }
    for (int i = 0; i < message.nibbleCount && i < kMaxNibbles; ++i) {
        length += std::max(0, message.nibbles[i].count - 1);
    }
    if (message.rolandCrc > 0) ++length;
    return length;
}

void SizeAssemblyBuffer(MessageTemplate& message) {
    // Every byte starts at 0, and `outLength` 0 means no message has been assembled yet.
    message.out.assign(static_cast<size_t>(MaxAssembledLength(message)), 0);
    message.outLength = 0;
}

void PrepareSequencer(StepSequencer& seq) {
    // Each table is resized only when its size is wrong, so preparing a declared sequencer again
    // keeps its tracks and last sent values.
    if (seq.lastSent.size() != static_cast<size_t>(kSeqTrackSlots)) seq.lastSent.assign(kSeqTrackSlots, -1);
    if (seq.tracks.size() != static_cast<size_t>(kSeqTrackSlots)) seq.tracks.resize(kSeqTrackSlots);
}

void ClearDocument(Document& doc) {
    doc.items.clear();
    doc.groups.clear();
    doc.faderDefs.clear();
    doc.knobDefs.clear();
    doc.buttonDefs.clear();
    doc.listDefs.clear();
    doc.labelDefs.clear();
    doc.xyDefs.clear();
    doc.scrollDefs.clear();
    doc.backs.clear();
    doc.helps.clear();
    doc.vars.clear();
    // Every page gets an empty name, so no page is present. The sequencers are replaced by fresh
    // ones whose `lastSent` and `tracks` stay empty until PrepareSequencer.
    doc.pages.fill(Page{});
    doc.seqs.assign(kSeqSlots, StepSequencer{});

    doc.currentPage = 0;
    doc.titleText.clear();
    doc.bitmapDir.clear();
    doc.autoloadPath.clear();
    doc.pageColour = 0x808080;
    doc.gridScaleX = doc.gridScaleY = 1.0f;
    doc.seqTempo = doc.appliedTempo = 120.0f;
    doc.globalChannel = 0;
    doc.channelMarkUsed = 0;
    doc.commentTime = 5000;
}

void DefineVariable(Document& doc, std::string_view text, bool overwrite) {
    if (text.empty()) return;
    const size_t equals = text.find('=');
    // Without '=', substr takes the whole text as the name and the value stays 0.
    const std::string_view name = text.substr(0, equals);
    int value = 0;
    if (equals != std::string_view::npos) {
        const std::string_view valueText = text.substr(equals + 1);
        // A leading '.' reads as 0: decimal reading stops at it.
        if (!valueText.empty() && ((valueText[0] >= '0' && valueText[0] <= '9') || valueText[0] == '-' ||
                                   valueText[0] == '+' || valueText[0] == '.')) {
            value = ReadDecimal(valueText);
        }
    }
    for (Variable& variable : doc.vars) {
        if (variable.name == name) {
            if (overwrite) variable.value = value;
            return;
        }
    }
    // With the table full, a new variable is dropped without notice.
    if (doc.varCount() < kMaxVars) doc.vars.push_back(Variable{std::string(name), value});
}

}  // namespace varnox
