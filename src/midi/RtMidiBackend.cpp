// The system backend on RtMidi. RtMidi reports errors by printing and throwing; here every
// report goes to an error callback instead, so the window and the command line decide what
// the user sees, and a missing server never ends the program.
#include <RtMidi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>

#include "midi/SystemMidi.h"

namespace varnox {

namespace {

// RtMidi's JACK output keeps outgoing messages in a 16 KiB ring buffer, with a 4-byte
// length before each message; the buffer holds one byte less than its size.
constexpr std::size_t kJackRingBuffer = 16384;
constexpr std::size_t kJackMaxMessage = kJackRingBuffer - 1 - sizeof(int);

// The libraries below RtMidi print their own complaints (no /dev/snd/seq, no JACK server);
// they are routed away from the terminal through the libraries' own hooks, found at run time
// so that nothing but RtMidi is linked.
void QuietJack(const char*) {}
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietSystemLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        using JackHook = void (*)(void (*)(const char*));
        for (const char* name : {"jack_set_error_function", "jack_set_info_function"})
            if (void* f = ::dlsym(RTLD_DEFAULT, name)) reinterpret_cast<JackHook>(f)(&QuietJack);
        using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using AlsaHook = int (*)(AlsaHandler);
        if (void* f = ::dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) reinterpret_cast<AlsaHook>(f)(&QuietAlsa);
    });
}

// RtMidi prints warnings from its constructors before an error callback can be set.
class CaptureCerr {
public:
    CaptureCerr() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CaptureCerr() { std::cerr.rdbuf(old_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

std::string Trimmed(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

RtMidi::Api ToRtApi(MidiApiChoice api) { return api == MidiApiChoice::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK; }

const char* ApiLabel(MidiApiChoice api) {
    switch (api) {
        case MidiApiChoice::Alsa: return "ALSA";
        case MidiApiChoice::Jack: return "JACK";
        default: return "None";
    }
}

bool Compiled(RtMidi::Api api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

// RtMidi's base class cannot be deleted through a pointer, so each direction keeps its own.
struct RtPorts {
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
    RtMidi* get() const { return in ? static_cast<RtMidi*>(in.get()) : out.get(); }
    explicit operator bool() const { return get() != nullptr; }
};

RtPorts MakeRtMidi(PortDirection direction, MidiApiChoice api, std::string& why) {
    QuietSystemLibraries();
    CaptureCerr capture;
    RtPorts rt;
    try {
        if (direction == PortDirection::In)
            rt.in = std::make_unique<RtMidiIn>(ToRtApi(api), "Varnox In", 100);
        else
            rt.out = std::make_unique<RtMidiOut>(ToRtApi(api), "Varnox Out");
        why = Trimmed(capture.text());
    } catch (const RtMidiError& e) {
        why = e.getMessage();
    } catch (const std::exception& e) {
        why = e.what();
    }
    return rt;
}

class RtMidiBackend : public MidiBackend {
public:
    RtMidiBackend(PortDirection direction, MidiApiChoice api, RtPorts rt, std::string constructionWarning)
        : direction_(direction),
          api_(api),
          ports_(std::move(rt)),
          rt_(ports_.get()),
          lastError_(std::move(constructionWarning)) {
        rt_->setErrorCallback(&RtMidiBackend::OnError, this);
        if (auto* in = input()) {
            // System Exclusive, timing and active sensing are all taken; the listing decides.
            in->ignoreTypes(false, false, false);
            in->setCallback(&RtMidiBackend::OnInput, this);
        }
    }

    ~RtMidiBackend() override {
        if (auto* in = input()) in->cancelCallback();
        Close();
    }

    PortDirection Direction() const override { return direction_; }
    std::string ApiName() const override { return ApiLabel(api_); }

    std::vector<std::string> PortNames() override {
        std::vector<std::string> names;
        try {
            unsigned count = rt_->getPortCount();
            for (unsigned i = 0; i < count; ++i) names.push_back(rt_->getPortName(i));
        } catch (const std::exception& e) {
            SetLastError(e.what());
        }
        return names;
    }

    OpenResult Open(int index, const std::string& expectedName) override {
        if (rt_->isPortOpen()) return OpenResult::Ok;
        // The list may have changed since it was shown: find the port by its name.
        std::vector<std::string> now = PortNames();
        int found = -1;
        if (index >= 0 && index < static_cast<int>(now.size()) && now[static_cast<std::size_t>(index)] == expectedName)
            found = index;
        for (int i = 0; found < 0 && i < static_cast<int>(now.size()); ++i)
            if (now[static_cast<std::size_t>(i)] == expectedName) found = i;
        if (found < 0) {
            SetLastError("OpenPort: the port '" + expectedName + "' no longer exists");
            return OpenResult::Failed;
        }
        errorsDuringCall_ = 0;
        try {
            rt_->openPort(static_cast<unsigned>(found), direction_ == PortDirection::In ? "in" : "out");
        } catch (const std::exception& e) {
            SetLastError(e.what());
            return OpenResult::Failed;
        }
        if (errorsDuringCall_ > 0 || !rt_->isPortOpen()) {
            if (rt_->isPortOpen()) rt_->closePort();
            std::string error = LastError();
            std::string lower = error;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            bool busy = lower.find("busy") != std::string::npos || lower.find("in use") != std::string::npos;
            return busy ? OpenResult::Busy : OpenResult::Failed;
        }
        return OpenResult::Ok;
    }

    void Close() override {
        try {
            if (rt_->isPortOpen()) rt_->closePort();
        } catch (const std::exception& e) {
            SetLastError(e.what());
        }
    }

    bool IsOpen() const override { return rt_->isPortOpen(); }

    SendResult Send(std::span<const std::uint8_t> bytes) override {
        auto* out = output();
        if (!out) return SendResult::Failed;
        if (bytes.size() > MaxMessageSize()) return SendResult::TooLarge;
        errorsDuringCall_ = 0;
        ringFull_ = false;
        try {
            out->sendMessage(bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            SetLastError(e.what());
            return SendResult::Failed;
        }
        if (ringFull_) return SendResult::Full;
        return errorsDuringCall_ > 0 ? SendResult::Failed : SendResult::Ok;
    }

    std::size_t MaxMessageSize() const override {
        return api_ == MidiApiChoice::Jack ? kJackMaxMessage : MidiBackend::MaxMessageSize();
    }

    void SetInputSink(InputChunkSink sink) override { sink_ = std::move(sink); }

    std::string LastError() const override {
        std::lock_guard lock(errorMutex_);
        return lastError_;
    }

private:
    RtMidiIn* input() { return ports_.in.get(); }
    RtMidiOut* output() { return ports_.out.get(); }

    void SetLastError(std::string text) {
        std::lock_guard lock(errorMutex_);
        lastError_ = std::move(text);
    }

    static void OnError(RtMidiError::Type, const std::string& text, void* self) {
        auto* backend = static_cast<RtMidiBackend*>(self);
        backend->SetLastError(text);
        ++backend->errorsDuringCall_;
        if (text.find("ring buffer full") != std::string::npos) backend->ringFull_ = true;
    }

    static void OnInput(double, std::vector<unsigned char>* message, void* self) {
        auto* backend = static_cast<RtMidiBackend*>(self);
        if (message && backend->sink_) backend->sink_({message->data(), message->size()});
    }

    PortDirection direction_;
    MidiApiChoice api_;
    RtPorts ports_;
    RtMidi* rt_;
    InputChunkSink sink_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
    int errorsDuringCall_ = 0;
    bool ringFull_ = false;
};

MidiApiChoice ForcedApi(const char* value, bool& forced) {
    forced = value && *value;
    if (!forced) return MidiApiChoice::None;
    std::string v = value;
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (v == "alsa") return MidiApiChoice::Alsa;
    if (v == "jack") return MidiApiChoice::Jack;
    return MidiApiChoice::None;
}

}  // namespace

SystemMidiApi DecideSystemMidiApi() {
    bool forced = false;
    MidiApiChoice wanted = ForcedApi(std::getenv("VARNOX_MIDI_API"), forced);
    if (forced && wanted == MidiApiChoice::None) return {MidiApiChoice::None, "VARNOX_MIDI_API must be alsa or jack"};
    std::string why;
    for (MidiApiChoice api : {MidiApiChoice::Alsa, MidiApiChoice::Jack}) {
        if (forced && api != wanted) continue;
        if (!Compiled(ToRtApi(api))) {
            why = std::string(ApiLabel(api)) + " support is not built into RtMidi";
            continue;
        }
        // ALSA either opens the sequencer or throws; JACK opens even without a server and
        // then simply lists no ports, which is the "None only" case anyway.
        if (MakeRtMidi(PortDirection::Out, api, why)) return {api, {}};
    }
    return {MidiApiChoice::None, why.empty() ? "no MIDI system could be opened" : why};
}

SystemMidiApi ChooseSystemMidiApi() {
    static const SystemMidiApi chosen = DecideSystemMidiApi();
    return chosen;
}

std::unique_ptr<MidiBackend> CreateSystemBackend(PortDirection direction, const SystemMidiApi& api) {
    if (api.api == MidiApiChoice::None) return nullptr;
    std::string warning;
    RtPorts rt = MakeRtMidi(direction, api.api, warning);
    if (!rt) return nullptr;
    return std::make_unique<RtMidiBackend>(direction, api.api, std::move(rt), warning);
}

}  // namespace varnox
