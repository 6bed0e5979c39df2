/*
 * Drives one port over a MidiBackend, which may be null. Selection lives in names, port, wanted
 * and wasOpen_: ListDevices builds the menu, OpenLocked maps an entry to a backend index, and
 * CheckPort reopens a remembered port or reports once that it vanished. Outgoing bytes pass
 * through Transmit under sendMutex_, which also guards listing, opening, checking and closing, and
 * then through ReportSent. Incoming chunks arrive on the backend's thread, are joined into whole
 * messages by the SysexAssembler and pushed into the InputQueue, which the owner drains with
 * TakeInput.
 */
#include "midi/Midi.h"

#include <cstdio>

#include "midi/StatusBytes.h"

namespace varnox {

MidiPort::MidiPort(PortDirection direction, std::unique_ptr<MidiBackend> backend)
    : direction_(direction), backend_(std::move(backend)) {
    // Only an input port installs a sink; the lambda holds this, so the destructor drops the
    // backend before the assembler and queue it writes to.
    if (backend_ && direction_ == PortDirection::In)
        backend_->SetInputSink([this](std::span<const std::uint8_t> chunk) { ReceiveChunk(chunk); });
}

MidiPort::~MidiPort() {
    ClosePort();
    // The backend, and with it the API's client and its thread, goes before the assembler and
    // the queue that input is written to, whatever the order of the members.
    std::lock_guard lock(sendMutex_);
    // Resetting under sendMutex_ lets a Transmit that already holds the lock on another thread
    // finish before the backend is destroyed.
    backend_.reset();
}

std::string MidiPort::apiName() const { return backend_ ? backend_->ApiName() : kNoPortName; }

bool MidiPort::isOpen() const { return backend_ && backend_->IsOpen(); }

bool MidiPort::IsVirtualEntry(int entry) const { return offerVirtual && entry == 1; }

void MidiPort::ListDevices() {
    std::lock_guard lock(sendMutex_);
    // Rebuilt from scratch: with offerVirtual and system ports A and B, names becomes None, Varnox
    // (virtual), A, B and deviceCount 4, so B's entry 3 maps to backend index 3 -
    // FirstSystemEntry() = 1.
    names.assign(1, kNoPortName);
    if (offerVirtual) names.push_back(kVirtualPortName);
    if (backend_)
        for (std::string& name : backend_->PortNames()) names.push_back(std::move(name));
    deviceCount = static_cast<int>(names.size());
}

void MidiPort::RelistDevices() {
    std::lock_guard lock(sendMutex_);
    // The chosen name is copied before ListDevices replaces names; None or an out-of-range entry
    // gives an empty name and leaves None selected.
    const std::string chosen =
        port > 0 && port < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(port)] : "";
    ListDevices();
    port = 0;
    // Later matches overwrite earlier ones, so with duplicate names the last entry is chosen, as
    // in SelectByName.
    for (int i = 1; i < deviceCount && !chosen.empty(); ++i)
        if (names[static_cast<std::size_t>(i)] == chosen) port = i;
}

OpenResult MidiPort::OpenPort(std::string* failedName) {
    std::lock_guard lock(sendMutex_);
    return OpenLocked(failedName);
}

OpenResult MidiPort::OpenLocked(std::string* failedName) {
    // Already open, or None selected: Ok without touching the backend, so a working port is not
    // reopened.
    if (isOpen() || port <= 0) return OpenResult::Ok;
    std::string name = port < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(port)] : "";
    // wanted changes only for an in-range entry; an out-of-range port keeps the previous choice.
    if (!name.empty()) wanted = name;
    OpenResult result = OpenResult::Failed;
    if (backend_ && port < deviceCount) {
        assembler_ = SysexAssembler();
        result = IsVirtualEntry(port) ? backend_->OpenVirtual(kVirtualPortSystemName)
                                      : backend_->Open(port - FirstSystemEntry(), name);
    }
    if (result != OpenResult::Ok) {
        if (failedName) *failedName = name;
        port = 0;
        openError_ = backend_ ? backend_->LastError() : std::string();
        // The fallback text keeps OpenError non-empty after any failure, even with no backend.
        if (openError_.empty())
            openError_ = backend_ ? backend_->ApiName() + " gave no reason" : "there is no MIDI system";
    } else {
        openError_.clear();
    }
    // wasOpen_ lets CheckPort tell a port that went away while open from one that never opened.
    wasOpen_ = result == OpenResult::Ok;
    return result;
}

std::string MidiPort::OpenError() const {
    std::lock_guard lock(sendMutex_);
    return openError_;
}

void MidiPort::ClosePort() {
    std::lock_guard lock(sendMutex_);
    // Clearing wanted stops CheckPort from reopening this port.
    wanted.clear();
    wasOpen_ = false;
    if (!backend_ || !backend_->IsOpen()) {
        if (backend_) backend_->Close();  // a port whose server went away still holds its handle
        return;
    }
    backend_->Close();
    // Close waited for a delivery under way and lets no other start, so the assembler is ours now.
    assembler_.Flush([this](std::vector<std::uint8_t>&& m) { QueueMessage(std::move(m)); });
}

bool MidiPort::SelectByName(const std::string& name) {
    std::lock_guard lock(sendMutex_);
    int found = -1;
    for (int i = 0; i < deviceCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) found = i;
    // Remembered even when missing now, to be opened when it appears.
    wanted = name == kNoPortName ? std::string() : name;
    if (found < 0) return false;
    port = found;
    return true;
}

PortChange MidiPort::CheckPort(std::string* name) {
    std::lock_guard lock(sendMutex_);
    if (!backend_ || wanted.empty()) return PortChange::None;
    if (name) *name = wanted;
    if (isOpen()) {
        if (wanted == kVirtualPortName) return PortChange::None;
        for (const std::string& now : backend_->PortNames())
            if (now == wanted) return PortChange::None;
    } else if (!wasOpen_) {
        // Missing since it was chosen: open it as soon as it is there.
        const std::string remembered = wanted;
        ListDevices();
        if (!SelectByName(remembered)) return PortChange::None;
        // A failed open sets port to 0 and leaves wasOpen_ false, so the next check tries again.
        return OpenLocked(nullptr) == OpenResult::Ok ? PortChange::Opened : PortChange::None;
    }
    // Gone while open: said once; the choice stays, to be opened again when it is back.
    const std::string remembered = wanted;
    // Reached when the open port is no longer listed, and when it was opened but the backend no
    // longer reports it open, as after its server went away.
    backend_->Close();
    wanted = remembered;
    // With wasOpen_ false the next check takes the reopen branch, so Vanished is returned once per
    // loss.
    wasOpen_ = false;
    port = 0;
    return PortChange::Vanished;
}

int ShortMessageWireLength(std::uint8_t status, int given) {
    const int length = MessageLength(status);
    // A positive MessageLength overrides the count given, so a one-byte call with a three-byte
    // status sends three bytes, the last two being the zeros Transmit packed.
    return length > 0 ? length : given;
}

SendOutcome MidiPort::SendBytes(const std::uint8_t* bytes, int length, int pause) {
    const Transmission transmission = Transmit(bytes, length);
    // With nothing chosen the default outcome reads as sent, and there is no debug line and no
    // pause.
    if (!transmission.attempted) return {};
    ReportSent(transmission, bytes, length);
    if (pause > 0) clock_->SleepMs(pause);
    return transmission.outcome;
}

MidiPort::Transmission MidiPort::Transmit(const std::uint8_t* bytes, int length) {
    Transmission sent;
    if (length < 1 || !bytes) return sent;
    std::lock_guard lock(sendMutex_);
    const bool open = isOpen() && port != 0;
    if (!open && wanted.empty()) return sent;  // no port chosen: nothing to do
    sent.attempted = true;
    sent.timeMs = clock_->NowMs();
    // A cut System Exclusive is refused before the port state is looked at, so it is reported the
    // same whether or not the port is open.
    if (IsCutSysex({bytes, static_cast<std::size_t>(length)})) {
        sent.outcome = {SendResult::Refused, std::string("SendBytes: ") + kCutSysexReason + "; it was not sent"};
    } else if (!open) {
        // Fails quietly: the window said once that the port went away.
        const std::string why =
            backend_ && backend_->ServerGone() ? "the MIDI server went away" : "the port " + wanted + " is not open";
        sent.outcome = {SendResult::Failed, "SendBytes: " + why};
    } else if (length < 4) {
        // Packed like a short-message word: bytes past the length count as 0.
        std::uint8_t word[3] = {bytes[0], length > 1 ? bytes[1] : std::uint8_t{0},
                                length > 2 ? bytes[2] : std::uint8_t{0}};
        int wireLength = ShortMessageWireLength(word[0], length);
        SendResult r = backend_->Send({word, static_cast<std::size_t>(wireLength)});
        // A Full answer to a short message is not retried, unlike in SendLong.
        if (r != SendResult::Ok) sent.outcome = {r, "SendBytes: " + backend_->LastError()};
    } else {
        sent.outcome = SendLong(bytes, length);
    }
    return sent;
}

void MidiPort::ReportSent(const Transmission& transmission, const std::uint8_t* bytes, int length) {
    if (!transmission.attempted) return;
    // The debug line is written for every attempt, refused and failed ones included, followed by
    // the reason it was not sent.
    if (transmission.outcome.sent() && lights_) lights_->Outgoing();
    WriteSendDebugLine(transmission.timeMs, bytes, length);
    if (!transmission.outcome.sent()) WriteNotSent(transmission.outcome.error);
}

void MidiPort::WriteNotSent(const std::string& reason) {
    if (!debugLog_.enabled || !debugLog_.write || !debugLog_.enabled()) return;
    debugLog_.write("\r\nnot sent: " + reason);
}

SendOutcome MidiPort::SendLong(const std::uint8_t* bytes, int length) {
    std::size_t size = static_cast<std::size_t>(length);
    std::size_t limit = backend_->MaxMessageSize();
    // A message that is too large is refused before any Send is tried.
    if (size > limit) {
        return {SendResult::TooLarge, "SendBytes: a message of " + std::to_string(size) + " bytes is larger than " +
                                          backend_->ApiName() + " can carry (" + std::to_string(limit) +
                                          " bytes); it was not sent"};
    }
    // The system's queue may be full of earlier messages: wait for room, as for a header
    // that is not yet done, for at most kLongSendTimeoutMs.
    std::uint32_t start = clock_->NowMs();
    for (;;) {
        SendResult r = backend_->Send({bytes, size});
        if (r == SendResult::Ok) return {};
        if (r != SendResult::Full) return {r, "SendBytes: " + backend_->LastError()};
        // Unsigned subtraction followed by a signed cast keeps the elapsed time right across a
        // wrap of NowMs: a start of 4294967290 and a now of 10 give 16.
        if (static_cast<std::int32_t>(clock_->NowMs() - start) >= kLongSendTimeoutMs)
            return {SendResult::Full, "SendBytes: " + backend_->ApiName() + " did not take a message of " +
                                          std::to_string(size) + " bytes within 1000 ms; it was not sent"};
        // Only Full is retried, every 1 ms, with sendMutex_ held the whole time, so other senders
        // wait.
        clock_->SleepMs(1);
    }
}

void MidiPort::WriteSendDebugLine(std::uint32_t t, const std::uint8_t* bytes, int length) {
    if (!debugLog_.enabled || !debugLog_.write || !debugLog_.enabled()) return;
    char head[48];
    // Only the last ten seconds of the clock are shown: 12345 ms prints 2.345.
    std::snprintf(head, sizeof head, "\r\nmidi %.3f sec.\t\t", (t % 10000) * 0.001);
    std::string line = head;
    line.reserve(line.size() + static_cast<std::size_t>(length) * 3);
    char hex[4];
    for (int i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
        line += hex;
    }
    debugLog_.write(line);
}

void MidiPort::SetInputNotify(std::function<void()> notify) { input_.SetNotify(std::move(notify)); }

void MidiPort::ReceiveChunk(std::span<const std::uint8_t> chunk) {
    assembler_.Push(chunk, [this](std::vector<std::uint8_t>&& m) { QueueMessage(std::move(m)); });
}

// Push counts a message it drops, so its result is ignored; the time is taken when the message is
// queued.
void MidiPort::QueueMessage(std::vector<std::uint8_t>&& bytes) { input_.Push(bytes, SteadySeconds()); }

std::vector<MidiMessage> MidiPort::TakeInput(std::size_t most) {
    std::vector<MidiMessage> taken;
    input_.TakeInto(taken, most);
    return taken;
}

bool MidiPort::WaitForInput(int timeoutMs) { return input_.WaitForInput(timeoutMs); }

std::string PortChangeMessage(PortDirection direction, PortChange change, const std::string& name, int language) {
    if (change == PortChange::None) return {};
    const bool polish = language == 1;
    std::string text = direction == PortDirection::In ? "Midi In Port [" : "Midi Out Port [";
    text += name;
    if (change == PortChange::Opened)
        text += polish ? "] otwarty" : "] opened";
    else
        text += polish ? "] odłączony" : "] went away";
    return text;
}

std::string OpenFailureMessage(PortDirection direction, OpenResult result, const std::string& name, int language,
                               const std::string& reason) {
    bool polish = language == 1;
    std::string text = direction == PortDirection::In ? "Midi In Port [" : "Midi Out Port [";
    text += name;
    if (result == OpenResult::Busy)
        text += polish ? "] jest zajęty" : "] is busy";
    else if (!reason.empty())
        text += "] - " + reason;
    else
        text += polish ? "] - Nieznany błąd urządzenia" : "] - Undefined error";
    return text;
}

}  // namespace varnox
