#include "monitor/MidiFileListing.h"

#include <vector>

#include "monitor/MidiFileWalk.h"

namespace varnox {

namespace {

constexpr double kDefaultDivision = 120.0;
constexpr double kDefaultTempo = 120.0;  // beats per minute

// Beats per minute of a set-tempo record, or 0 when the record is not one.
double SetTempoBpm(const MidiFileRecord& record) {
    if (record.kind != MidiRecordKind::Meta || record.leadCount < 2 || record.lead[1] != 0x51 || record.data.size() < 3)
        return 0.0;
    const unsigned micros = unsigned(record.data[0]) << 16 | unsigned(record.data[1]) << 8 | record.data[2];
    return micros == 0 ? 1.0 : 60000000.0 / micros;
}

// Seconds since the start of the file. Each change of tempo or division starts a new
// stretch, so earlier events keep the times they had.
class FileClock {
public:
    double Advance(std::uint64_t delta) {
        ticks_ += delta;
        return Now();
    }
    void SetTempo(double bpm) {
        Restart();
        bpm_ = bpm;
        secondsPerTick_ = 60.0 / (division_ * bpm_);
    }
    void SetDivision(std::uint16_t division) {
        if (division == 0) return;
        Restart();
        division_ = division;
        secondsPerTick_ = 60.0 / (division_ * bpm_);
    }

private:
    double Now() const { return stretchStart_ + double(ticks_ - stretchTicks_) * secondsPerTick_; }
    void Restart() {
        stretchStart_ = Now();
        stretchTicks_ = ticks_;
    }

    std::uint64_t ticks_ = 0;
    std::uint64_t stretchTicks_ = 0;
    double stretchStart_ = 0.0;
    double division_ = kDefaultDivision;
    double bpm_ = kDefaultTempo;
    double secondsPerTick_ = 60.0 / (kDefaultDivision * kDefaultTempo);
};

// The number of records the walk will give: room for all lines is made at once, so a long
// listing never moves the lines already listed.
std::size_t CountRecords(std::span<const std::uint8_t> file) {
    MidiFileWalker walker(file);
    MidiFileRecord record;
    std::size_t count = 0;
    while (walker.Next(record)) ++count;
    return count;
}

// Out is the pad or a sink (see ListMessage).
template <typename Out>
void ListRecords(Out& out, ListingSettings& settings, MidiFileWalker& walker) {
    MidiFileRecord record;
    FileClock clock;
    std::vector<std::uint8_t> bytes;
    while (walker.Next(record)) {
        if (record.kind == MidiRecordKind::HeaderChunk) clock.SetDivision(record.division);
        const double time = clock.Advance(record.delta);
        if (const double bpm = SetTempoBpm(record); bpm > 0.0) clock.SetTempo(bpm);
        if (record.leadCount == 0) {
            ListMessage(out, settings, record.data, time);
        } else {
            record.CopyBytes(bytes);
            ListMessage(out, settings, bytes, time);
        }
    }
}

}  // namespace

void ListMidiFile(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> file) {
    pad.lines.reserve(pad.lines.size() + CountRecords(file));
    MidiFileWalker walker(file);
    ListRecords(pad, settings, walker);
}

void ListMidiFile(LineSink& out, ListingSettings& settings, std::span<const std::uint8_t> file) {
    MidiFileWalker walker(file);
    ListRecords(out, settings, walker);
}

void ListMidiFile(LineSink& out, ListingSettings& settings, std::istream& file) {
    MidiFileWalker walker(file);
    ListRecords(out, settings, walker);
}

}  // namespace varnox
