#pragma once
// From bytes back to positions: a control takes the position at which it sends exactly the
// bytes given. The MIDI file import and the following of MIDI IN share this rule.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/Document.h"

namespace varnox {

// Trial positions: a button is tried off and on, any other control at k * FullScale / 128
// for k = 0..128.
inline constexpr int kTrialSteps = 128;

// Sets the control when one of its messages can produce exactly `bytes`: each such message
// leaves it at the first trial position that does (snapped to its step), or where it was
// when none does. The position found is also remembered for the current global channel.
// True when it was set.
bool MatchControl(const Document& doc, Control& item, std::span<const std::uint8_t> bytes);

// MatchControl for every control, in table order. Returns the number of controls set.
int MatchMessage(Document& doc, std::span<const std::uint8_t> bytes);

// MatchMessage for a stream of incoming messages: the same controls are set to the same
// positions, but only the candidates are tried. The controls are indexed by the bytes their
// messages start with whatever the position (the status, the controller or note number, a
// System Exclusive header and address), so that one message costs a lookup and a few trials
// instead of trials of every control.
class IncomingMatcher {
public:
    // The document was replaced: the index is made again for the next message.
    void Forget() { built_ = false; }

    // MatchControl for each candidate, in table order. Returns the table indices of the
    // controls that were set; valid until the next call.
    const std::vector<int>& Match(Document& doc, std::span<const std::uint8_t> bytes);

private:
    // The messages whose fixed leading bytes have one length, by those bytes.
    struct Prefixes {
        std::size_t length = 0;
        std::unordered_map<std::string, std::vector<int>> controls;
    };

    void Build(const Document& doc);
    void Add(std::size_t length, std::string&& prefix, int index);

    bool built_ = false;
    // The index holds for this document and global channel (channel marks fill the status).
    const Document* builtFor_ = nullptr;
    std::size_t builtCount_ = 0;
    int builtChannel_ = 0;
    std::uint8_t builtChannelMarks_ = 0;
    std::vector<Prefixes> prefixes_;  // few: one per distinct prefix length
    std::vector<int> always_;         // controls no prefix describes, tried for every message
    std::vector<int> candidates_;
    std::vector<int> matched_;
    std::string key_;
};

}  // namespace varnox
