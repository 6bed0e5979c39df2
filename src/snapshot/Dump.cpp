/*
 * Runs a dump. The document is written as snapshot text and optionally logged, and its MIDI
 * entries are parsed into byte messages for a PacedSend to deliver one by one. DumpEntries owns
 * the parsed messages and hands each out once, in order, reporting progress as the number handed
 * out. The busy cursor goes on before the snapshot is written. It goes off through the callback
 * given to the sender, or at once when there is no output port.
 */
#include "snapshot/Dump.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

constexpr std::string_view kTotalDumpHeader = "\r\n------------ TOTAL DUMP ALL --------------\r\n";
constexpr std::string_view kPageDumpHeader = "\r\n------------ DUMP PAGE --------------\r\n";

// The messages of one dump, taken out of the snapshot text before the first goes out: the
// document may change while the dump runs.
class DumpEntries : public PacedMessages {
public:
    explicit DumpEntries(std::vector<std::vector<uint8_t>> messages) : messages_(std::move(messages)) {}
    bool Next(std::vector<uint8_t>& bytes, int64_t& atMs) override {
        if (next_ >= messages_.size()) return false;
        // Each message is moved out, so it can be handed out only once; next_ doubles as the count
        // for Done.
        bytes = std::move(messages_[next_++]);
        atMs = 0;  // the event delay alone paces a dump
        return true;
    }
    int64_t Done() const override { return static_cast<int64_t>(next_); }
    int64_t Total() const override { return static_cast<int64_t>(messages_.size()); }

private:
    std::vector<std::vector<uint8_t>> messages_;
    size_t next_ = 0;
};

void LogSnapshot(DebugSink& log, std::string_view header, std::string_view text) {
    log.WriteDebugLog(header);
    log.WriteDebugLog("--------SNAP DATA-------\r\n");
    log.WriteDebugLog(text);
    log.WriteDebugLog("--------SNAP END-------\r\n\r\n");
}

bool Dump(Document& doc, bool pageOnly, PacedSend& sender, const DumpOutlets& outlets) {
    // A running send is left alone, before any cursor change or logging.
    if (sender.running()) return false;
    if (outlets.busyCursor) outlets.busyCursor(true);
    const std::string text = WriteSnapshot(doc, {}, pageOnly, false);
    if (outlets.log) LogSnapshot(*outlets.log, pageOnly ? kPageDumpHeader : kTotalDumpHeader, text);
    std::function<void()> restoreCursor;
    // The lambda captures a copy of the callback, so it stays usable however long the send runs.
    if (outlets.busyCursor) restoreCursor = [cursor = outlets.busyCursor] { cursor(false); };
    if (!outlets.out) {
        if (restoreCursor) restoreCursor();
        return true;
    }
    sender.Start(std::make_unique<DumpEntries>(DumpMessages(text)), ClampEventDelay(outlets.eventDelayMs), *outlets.out,
                 std::move(restoreCursor));
    return true;
}

}  // namespace

// Negative delays become 0.
int ClampEventDelay(int delayMs) { return std::clamp(delayMs, 0, kLongestEventDelayMs); }

bool DumpAll(Document& doc, PacedSend& sender, const DumpOutlets& outlets) { return Dump(doc, false, sender, outlets); }

bool DumpPage(Document& doc, PacedSend& sender, const DumpOutlets& outlets) { return Dump(doc, true, sender, outlets); }

}  // namespace varnox
