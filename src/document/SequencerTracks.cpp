#include "document/SequencerTracks.h"

namespace varnox {

void BuildSequencerTracks(Document& doc) {
    for (Control& item : doc.items) {
        if (item.seqNumber == 0 || item.seqCommand != 0) continue;
        // Numbers beyond the tables have no sequencer or track to join.
        if (item.seqNumber < 1 || item.seqNumber >= static_cast<int>(doc.seqs.size())) continue;
        if (item.seqTrack < 0 || item.seqTrack >= kSeqTrackSlots) continue;
        StepSequencer& seq = doc.seqs[static_cast<size_t>(item.seqNumber)];
        PrepareSequencer(seq);
        seq.tracks[static_cast<size_t>(item.seqTrack)].Append(&item);
        if (seq.maxTrack < item.seqTrack) seq.maxTrack = item.seqTrack;
    }
}

}  // namespace varnox
