#include "snapshot/Dump.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

constexpr std::string_view kTotalDumpHeader = "\r\n------------ TOTAL DUMP ALL --------------\r\n";
constexpr std::string_view kPageDumpHeader = "\r\n------------ DUMP PAGE --------------\r\n";

// Holds the busy flag and the hourglass for one dump; a throwing sink or pump still
// releases both.
class BusyDump {
public:
    BusyDump(bool& flag, const DumpOutlets& outlets) : flag_(flag), outlets_(outlets) {
        flag_ = true;
        if (outlets_.busyCursor) outlets_.busyCursor(true);
    }
    ~BusyDump() {
        if (outlets_.busyCursor) outlets_.busyCursor(false);
        flag_ = false;
    }
    BusyDump(const BusyDump&) = delete;
    BusyDump& operator=(const BusyDump&) = delete;

private:
    bool& flag_;
    const DumpOutlets& outlets_;
};

void LogSnapshot(DebugSink& log, std::string_view header, std::string_view text) {
    log.WriteDebugLog(header);
    log.WriteDebugLog("--------SNAP DATA-------\r\n");
    log.WriteDebugLog(text);
    log.WriteDebugLog("--------SNAP END-------\r\n\r\n");
}

bool Dump(Document& doc, bool pageOnly, bool& dumpBusy, const DumpOutlets& outlets) {
    if (dumpBusy) return false;
    BusyDump busy(dumpBusy, outlets);
    const std::string text = WriteSnapshot(doc, {}, pageOnly, false);
    if (outlets.log) LogSnapshot(*outlets.log, pageOnly ? kPageDumpHeader : kTotalDumpHeader, text);
    // The messages are taken out of the text first: the document may change while we pump.
    for (const std::vector<uint8_t>& message : DumpMessages(text)) {
        if (outlets.out) outlets.out->SendBytes(message.data(), message.size(), ClampEventDelay(outlets.eventDelayMs));
        if (outlets.pump) outlets.pump();
    }
    return true;
}

}  // namespace

int ClampEventDelay(int delayMs) { return std::clamp(delayMs, 0, kLongestEventDelayMs); }

bool DumpAll(Document& doc, bool& dumpBusy, const DumpOutlets& outlets) { return Dump(doc, false, dumpBusy, outlets); }

bool DumpPage(Document& doc, bool& dumpBusy, const DumpOutlets& outlets) { return Dump(doc, true, dumpBusy, outlets); }

}  // namespace varnox
