#include "midi/Midi.h"

#include <cstdio>

#include "midi/StatusBytes.h"

namespace varnox {

MidiPort::MidiPort(PortDirection direction, std::unique_ptr<MidiBackend> backend)
    : direction_(direction), backend_(std::move(backend)) {
    if (backend_ && direction_ == PortDirection::In)
        backend_->SetInputSink([this](std::span<const std::uint8_t> chunk) { ReceiveChunk(chunk); });
}

MidiPort::~MidiPort() { ClosePort(); }

std::string MidiPort::apiName() const { return backend_ ? backend_->ApiName() : kNoPortName; }

bool MidiPort::isOpen() const { return backend_ && backend_->IsOpen(); }

void MidiPort::ListDevices() {
    names.assign(1, kNoPortName);
    if (backend_)
        for (std::string& name : backend_->PortNames()) names.push_back(std::move(name));
    deviceCount = static_cast<int>(names.size());
}

OpenResult MidiPort::OpenPort(std::string* failedName) {
    if (isOpen() || port <= 0) return OpenResult::Ok;
    std::string name = port < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(port)] : "";
    OpenResult result = OpenResult::Failed;
    if (backend_ && port < deviceCount) {
        assembler_ = SysexAssembler();
        std::lock_guard lock(sendMutex_);
        result = backend_->Open(port - 1, name);
    }
    if (result != OpenResult::Ok) {
        if (failedName) *failedName = name;
        port = 0;
    }
    return result;
}

void MidiPort::ClosePort() {
    if (!backend_ || !backend_->IsOpen()) return;
    {
        std::lock_guard lock(sendMutex_);
        backend_->Close();
    }
    // Close has joined the API's input thread, so the assembler is ours now.
    assembler_.Flush([this](std::vector<std::uint8_t>&& m) { QueueMessage(std::move(m)); });
}

bool MidiPort::SelectByName(const std::string& name) {
    int found = -1;
    for (int i = 0; i < deviceCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) found = i;
    if (found < 0) return false;
    port = found;
    return true;
}

int ShortMessageWireLength(std::uint8_t status, int given) {
    const int length = MessageLength(status);
    return length > 0 ? length : given;
}

SendOutcome MidiPort::SendBytes(const std::uint8_t* bytes, int length, int pause) {
    if (length < 1 || !bytes || port == 0) return {};
    const Transmission transmission = Transmit(bytes, length);
    if (!transmission.attempted) return {};
    ReportSent(transmission, bytes, length);
    Pause(pause);
    return transmission.outcome;
}

MidiPort::Transmission MidiPort::Transmit(const std::uint8_t* bytes, int length) {
    Transmission sent;
    if (length < 1 || !bytes || !backend_) return sent;
    std::lock_guard lock(sendMutex_);
    if (!backend_->IsOpen()) return sent;
    sent.attempted = true;
    if (length < 4) {
        // Packed like a short-message word: bytes past the length count as 0.
        std::uint8_t word[3] = {bytes[0], length > 1 ? bytes[1] : std::uint8_t{0},
                                length > 2 ? bytes[2] : std::uint8_t{0}};
        int wireLength = ShortMessageWireLength(word[0], length);
        sent.timeMs = clock_->NowMs();
        SendResult r = backend_->Send({word, static_cast<std::size_t>(wireLength)});
        if (r != SendResult::Ok) sent.outcome = {r, "SendBytes: " + backend_->LastError()};
    } else {
        sent.timeMs = clock_->NowMs();
        sent.outcome = SendLong(bytes, length);
    }
    return sent;
}

void MidiPort::ReportSent(const Transmission& transmission, const std::uint8_t* bytes, int length) {
    if (!transmission.attempted) return;
    if (lights_) lights_->Outgoing();
    WriteSendDebugLine(transmission.timeMs, bytes, length);
    if (!transmission.outcome.sent() && debugLog_.enabled && debugLog_.enabled() && debugLog_.write)
        debugLog_.write("\r\n" + transmission.outcome.error);
}

SendOutcome MidiPort::SendLong(const std::uint8_t* bytes, int length) {
    std::size_t size = static_cast<std::size_t>(length);
    std::size_t limit = backend_->MaxMessageSize();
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
        if (static_cast<std::int32_t>(clock_->NowMs() - start) >= kLongSendTimeoutMs)
            return {SendResult::Full, "SendBytes: " + backend_->ApiName() + " did not take a message of " +
                                          std::to_string(size) + " bytes within 1000 ms; it was not sent"};
    }
}

void MidiPort::WriteSendDebugLine(std::uint32_t t, const std::uint8_t* bytes, int length) {
    if (!debugLog_.enabled || !debugLog_.write || !debugLog_.enabled()) return;
    char head[48];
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

void MidiPort::Pause(int pause) {
    if (pause == 0) return;
    std::uint32_t start = clock_->NowMs();
    // Busy-wait: exact short pauses between the messages of a dump.
    while (static_cast<std::int32_t>(clock_->NowMs() - start) < pause) {}
}

void MidiPort::SetInputNotify(std::function<void()> notify) {
    std::lock_guard lock(inputMutex_);
    notify_ = std::move(notify);
}

void MidiPort::ReceiveChunk(std::span<const std::uint8_t> chunk) {
    assembler_.Push(chunk, [this](std::vector<std::uint8_t>&& m) { QueueMessage(std::move(m)); });
}

void MidiPort::QueueMessage(std::vector<std::uint8_t>&& bytes) {
    std::function<void()> notify;
    {
        std::lock_guard lock(inputMutex_);
        bool wasEmpty = input_.empty();
        input_.push_back(MidiMessage{std::move(bytes), SteadySeconds()});
        if (wasEmpty) notify = notify_;
    }
    inputArrived_.notify_all();
    if (notify) notify();
}

std::vector<MidiMessage> MidiPort::TakeInput() {
    std::lock_guard lock(inputMutex_);
    std::vector<MidiMessage> taken(std::make_move_iterator(input_.begin()), std::make_move_iterator(input_.end()));
    input_.clear();
    return taken;
}

bool MidiPort::WaitForInput(int timeoutMs) {
    std::unique_lock lock(inputMutex_);
    return inputArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !input_.empty(); });
}

std::string OpenFailureMessage(PortDirection direction, OpenResult result, const std::string& name, int language) {
    bool polish = language == 1;
    std::string text = direction == PortDirection::In ? "Midi In Port [" : "Midi Out Port [";
    text += name;
    if (result == OpenResult::Busy)
        text += polish ? "] jest zajęty" : "] is busy";
    else
        text += polish ? "] - Nieznany błąd urządzenia" : "] - Undefined error";
    return text;
}

}  // namespace varnox
