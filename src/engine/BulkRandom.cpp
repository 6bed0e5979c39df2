/*
 * RandomizePageValues makes one pass over the table. Each participating control outside a radio
 * group gets random channel slots and is settled at once: the global channel's slot becomes value
 * and value2, then it is quantised and reassembled. Radio members are only collected, by group
 * number, and are set afterwards so that exactly one per group is on. List ranges come from the
 * rangeLo/rangeHi of the last assembly.
 */
#include "engine/BulkRandom.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/RoundValue.h"
#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/Stepping.h"

namespace varnox {
namespace {

constexpr int kMaxRadioGroup = 65535;

// Random leaves navigation buttons and sequencer command controls as they are, and works on
// the controls of the current page only.
bool TakesPart(const Document& doc, const Control& item) {
    if (item.page != doc.currentPage || item.gotoPage != 0) return false;
    return !(item.seqNumber != 0 && item.seqCommand != 0);
}

void RandomPositions(Control& item, RandomSource& random) {
    for (int& v : item.channelValues) v = random.Below(FullScale);
    for (int& v : item.channelValues2) v = random.Below(FullScale);
}

// A value of the range lo..hi in MidiPort units, as a position.
void RandomRangeValues(std::array<int, kChannelCount>& slots, int lo, int hi, RandomSource& random) {
    const int64_t span = static_cast<int64_t>(hi) - lo;
    // An empty or inverted range leaves the slots as they were. For lo 0 and hi 4, r = 2 gives
    // FullScale / 2, rounded.
    if (span <= 0) return;
    for (int& v : slots) {
        const int r = random.Below(span + 1);
        v = RoundScaled(static_cast<long double>(r) * FullScale / static_cast<long double>(span));
    }
}

void RandomButton(Control& item, RandomSource& random) {
    const ButtonLook& def = *item.button;
    if (def.plane) {
        item.channelValues.fill(FullScale);
        item.channelValues2.fill(FullScale);
        // A plane button is always on, and its cell is drawn within the plane; Below gives 0 when
        // the plane has no columns or rows.
        item.cellCol = random.Below(def.planeCols);
        item.cellRow = random.Below(def.planeRows);
        return;
    }
    // Below(2) is 0 or 1, so each slot is either off or fully on.
    for (int& v : item.channelValues) v = random.Below(2) * FullScale;
    for (int& v : item.channelValues2) v = random.Below(2) * FullScale;
}

// Fills the control's channel slots at random; false for the kinds Random does not change.
bool RandomChannelValues(Control& item, RandomSource& random) {
    switch (KindOf(item)) {
        case ControlKind::Fader:
        case ControlKind::Knob:
        case ControlKind::Xy: RandomPositions(item, random); return true;
        case ControlKind::List:
            RandomRangeValues(item.channelValues, item.rangeLo, item.rangeHi, random);
            RandomRangeValues(item.channelValues2, item.rangeLo2, item.rangeHi2, random);
            return true;
        case ControlKind::Button:
            if (item.button->oneState) return false;
            RandomButton(item, random);
            return true;
        default: return false;
    }
}

void Settle(const Document& doc, Control& item) {
    // The mask keeps the slot index in 0..15 whatever globalChannel holds.
    item.value = item.channelValues[doc.globalChannel & 15];
    item.value2 = item.channelValues2[doc.globalChannel & 15];
    QuantizeToStep(item);
    AssembleControl(doc, item);
}

void SetRadioMember(const Document& doc, Control& item, bool on) {
    const int v = on ? FullScale : 0;
    item.value = item.value2 = v;
    item.channelValues.fill(v);
    item.channelValues2.fill(v);
    QuantizeToStep(item);
    AssembleControl(doc, item);
}

}  // namespace

int RandomSource::Below(int64_t n) {
    if (n <= 0) return 0;
    // For example, a next value of 10 with n of 4 gives 2.
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

void RandomizePageValues(Document& doc, RandomSource& random) {
    // Members of each radio group in table order, the groups in ascending number.
    std::map<int, std::vector<Control*>> radioGroups;
    for (Control& item : doc.items) {
        if (!TakesPart(doc, item)) continue;
        if (item.radioGroup != 0) {
            // A group number outside 1..kMaxRadioGroup keeps the control out of both passes: it is
            // neither randomised nor set.
            if (item.radioGroup > 0 && item.radioGroup <= kMaxRadioGroup) radioGroups[item.radioGroup].push_back(&item);
            continue;
        }
        if (RandomChannelValues(item, random)) Settle(doc, item);
    }
    for (auto& [number, members] : radioGroups) {
        // A map entry exists only once a member was pushed, so members is never empty and chosen
        // is a valid index.
        const int chosen = random.Below(static_cast<int64_t>(members.size()));
        for (size_t i = 0; i < members.size(); ++i) SetRadioMember(doc, *members[i], static_cast<int>(i) == chosen);
    }
    // The channel cell is refreshed for every control, on every page.
    for (Control& item : doc.items) ShowChannelCell(doc, item);
}

}  // namespace varnox
