#pragma once
// A standard MIDI file read back into the controls: for every channel and System Exclusive
// message of the file, every control that can send exactly those bytes takes the position
// that produces them. The reverse of the export.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "document/Document.h"
#include "engine/MatchMessage.h"

namespace varnox {

// Walks the file and matches each channel and System Exclusive message (MatchMessage); meta
// events and other system bytes are skipped. `beforeEachMessage`, when given, runs before every match
// (the window keeps itself responsive there). Returns the number of messages matched
// against the controls. The caller repaints and sends the total dump afterwards.
std::size_t ImportMidiFile(Document& doc, std::span<const std::uint8_t> file,
                           const std::function<void()>& beforeEachMessage = {});

}  // namespace varnox
