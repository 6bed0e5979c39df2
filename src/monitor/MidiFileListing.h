#pragma once
// The listing of a whole standard MIDI file: its header, its track starts and every event,
// one line each, with times in seconds.
#include <cstdint>
#include <istream>
#include <span>

#include "monitor/LineStore.h"
#include "monitor/ListMessage.h"

namespace varnox {

// Lists every record of the file in file order. The tick total runs over the whole file (a
// new track continues where the previous one ended). Time advances by each delta at the
// tempo in force before it; tempo starts at 120 beats per minute and the division at 120
// until a header is seen (a header division of 0 keeps the division in force).
// Each line goes to out as soon as its record is read; the file comes whole, or from a
// stream read as the walk goes.
void ListMidiFile(LineSink& out, ListingSettings& settings, std::span<const std::uint8_t> file);
void ListMidiFile(LineSink& out, ListingSettings& settings, std::istream& file);

// The same lines appended to the pad, with room for all of them made first.
// The caller refreshes the pad afterwards.
void ListMidiFile(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> file);

}  // namespace varnox
