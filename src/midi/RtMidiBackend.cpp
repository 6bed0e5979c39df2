// The system backend on RtMidi. RtMidi reports errors by printing and throwing; here every
// report goes to an error callback instead and is judged by its type (a warning is no
// failure), so the window and the command line decide what the user sees, and a missing or
// killed server never ends or hangs the program.
#include <RtMidi.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "midi/DeliveryGate.h"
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

// RtMidi's JACK output, and RtMidi's constructors print a warning to std::cerr when no
// server runs. A small client of our own, without ports, answers whether a server runs before
// RtMidi is asked, and hears at once when the server goes away (jack_on_shutdown): after that
// RtMidi's client is dead, and its send would wait forever for room in a ring buffer that no
// server empties any more. The JACK functions are found at run time, as above.
class JackWatch {
public:
    static JackWatch& Instance() {
        static JackWatch watch;
        return watch;
    }

    // True when a JACK server answers; `session` then tells which run of the server it is.
    bool Running(unsigned& session) {
        std::lock_guard lock(mutex_);
        if (client_ && gone_.load()) client_ = nullptr;  // dead: see DropClient
        if (!client_ && open_) {
            gone_ = false;
            int status = 0;
            client_ = open_("Varnox", kJackNoStartServer, &status);
            if (client_) {
                if (onShutdown_) onShutdown_(client_, &JackWatch::OnShutdown, this);
                if (activate_) activate_(client_);
            }
        }
        session = session_.load();
        return client_ != nullptr || !open_;  // without the functions, RtMidi alone decides
    }

    unsigned Session() const { return session_.load(); }

private:
    static constexpr int kJackNoStartServer = 0x01;
    using Open = void* (*)(const char*, int, int*, ...);
    using Activate = int (*)(void*);
    using OnShutdownHook = void (*)(void*, void (*)(void*), void*);

    JackWatch() {
        QuietSystemLibraries();
        open_ = reinterpret_cast<Open>(::dlsym(RTLD_DEFAULT, "jack_client_open"));
        activate_ = reinterpret_cast<Activate>(::dlsym(RTLD_DEFAULT, "jack_activate"));
        onShutdown_ = reinterpret_cast<OnShutdownHook>(::dlsym(RTLD_DEFAULT, "jack_on_shutdown"));
    }

    // On JACK's thread: only flags are touched.
    static void OnShutdown(void* self) {
        auto* watch = static_cast<JackWatch*>(self);
        watch->gone_ = true;
        ++watch->session_;
    }

    std::mutex mutex_;
    void* client_ = nullptr;
    std::atomic<bool> gone_{false};
    std::atomic<unsigned> session_{0};
    Open open_ = nullptr;
    Activate activate_ = nullptr;
    OnShutdownHook onShutdown_ = nullptr;
};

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

bool IsWarning(RtMidiError::Type type) { return type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING; }

// RtMidi's base class cannot be deleted through a pointer, so each direction keeps its own.
struct RtPorts {
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
    RtMidi* get() const { return in ? static_cast<RtMidi*>(in.get()) : out.get(); }
    explicit operator bool() const { return get() != nullptr; }
};

// The client names show in patchbays, `aconnect -l` and `jack_lsp`.
RtPorts MakeRtMidi(PortDirection direction, MidiApiChoice api, std::string& why) {
    QuietSystemLibraries();
    RtPorts rt;
    if (api == MidiApiChoice::Jack) {
        unsigned session = 0;
        if (!JackWatch::Instance().Running(session)) {
            why = "the JACK server is not running";
            return rt;
        }
    }
    try {
        if (direction == PortDirection::In)
            rt.in = std::make_unique<RtMidiIn>(ToRtApi(api), "Varnox In", 100);
        else
            rt.out = std::make_unique<RtMidiOut>(ToRtApi(api), "Varnox Out");
    } catch (const RtMidiError& e) {
        why = e.getMessage();
    } catch (const std::exception& e) {
        why = e.what();
    }
    return rt;
}

// One RtMidi client for one direction. On JACK the client is made when a server runs and
// made afresh after the server went away and came back.
class RtMidiBackend : public MidiBackend {
public:
    RtMidiBackend(PortDirection direction, MidiApiChoice api) : direction_(direction), api_(api) { EnsureClient(); }

    ~RtMidiBackend() override { DropClient(ServerGone()); }

    PortDirection Direction() const override { return direction_; }
    std::string ApiName() const override { return ApiLabel(api_); }

    std::vector<std::string> PortNames() override {
        std::vector<std::string> names;
        if (!EnsureClient()) return names;
        try {
            unsigned count = rt_->getPortCount();
            for (unsigned i = 0; i < count; ++i) names.push_back(rt_->getPortName(i));
        } catch (const std::exception& e) {
            SetLastError(e.what());
        }
        return names;
    }

    OpenResult Open(int index, const std::string& expectedName) override {
        if (IsOpen()) return OpenResult::Ok;
        // The list may have changed since it was shown: find the port by its name.
        std::vector<std::string> now = PortNames();
        if (!rt_) return OpenResult::Failed;
        int found = -1;
        if (index >= 0 && index < static_cast<int>(now.size()) && now[static_cast<std::size_t>(index)] == expectedName)
            found = index;
        for (int i = 0; found < 0 && i < static_cast<int>(now.size()); ++i)
            if (now[static_cast<std::size_t>(i)] == expectedName) found = i;
        if (found < 0) {
            SetLastError("OpenPort: the port '" + expectedName + "' no longer exists");
            return OpenResult::Failed;
        }
        return Opened(false, [&] {
            rt_->openPort(static_cast<unsigned>(found), direction_ == PortDirection::In ? "in" : "out");
        });
    }

    OpenResult OpenVirtual(const std::string& portName) override {
        if (IsOpen()) return OpenResult::Ok;
        if (!EnsureClient()) return OpenResult::Failed;
        return Opened(true, [&] { rt_->openVirtualPort(portName); });
    }

    bool SupportsVirtual() const override { return true; }

    void Close() override {
        if (!rt_) return;
        if (ServerGone()) {
            // The client died with its server; a fresh one is made when a server is back.
            DropClient(true);
            lostServer_ = true;
            SetLastError(kServerGone);
            return;
        }
        ClosePortOfClient();
    }

    bool IsOpen() const override { return rt_ && (rt_->isPortOpen() || virtualOpen_) && !ServerGone(); }

    bool ServerGone() const override {
        return lostServer_ || (api_ == MidiApiChoice::Jack && rt_ && JackWatch::Instance().Session() != session_);
    }

    SendResult Send(std::span<const std::uint8_t> bytes) override {
        auto* out = output();
        if (ServerGone()) {
            SetLastError(kServerGone);
            return SendResult::Failed;
        }
        if (!out) return SendResult::Failed;
        if (bytes.size() > MaxMessageSize()) return SendResult::TooLarge;
        // RtMidi's send returns early after any report, a warning included: the message did
        // not go out.
        reportsDuringCall_ = 0;
        try {
            out->sendMessage(bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            SetLastError(e.what());
            return SendResult::Failed;
        }
        return reportsDuringCall_ > 0 ? SendResult::Failed : SendResult::Ok;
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
    static constexpr const char* kServerGone = "the JACK server went away";

    RtMidiIn* input() { return ports_.in.get(); }
    RtMidiOut* output() { return ports_.out.get(); }

    // Makes the RtMidi client when there is none, or when the JACK server it talked to went
    // away; false when no client can be made now.
    bool EnsureClient() {
        if (api_ == MidiApiChoice::Jack) {
            unsigned session = 0;
            const bool running = JackWatch::Instance().Running(session);
            if (rt_ && session != session_) {
                DropClient(true);
                lostServer_ = true;
            }
            if (!running) {
                SetLastError("the JACK server is not running");
                return false;
            }
            session_ = session;
        }
        if (rt_) return true;
        std::string why;
        ports_ = MakeRtMidi(direction_, api_, why);
        rt_ = ports_.get();
        if (!rt_) {
            SetLastError(why);
            return false;
        }
        lostServer_ = false;
        rt_->setErrorCallback(&RtMidiBackend::OnError, this);
        if (auto* in = input()) {
            // System Exclusive, timing and active sensing are all taken; the listing decides.
            in->ignoreTypes(false, false, false);
            in->setCallback(&RtMidiBackend::OnInput, this);
        }
        return true;
    }

    // A JACK client whose server went away must not be called again: unregistering its port
    // or closing it reads shared memory the server took with it, and crashes. Such a client
    // is left as it is (a few hundred bytes per server lost).
    void DropClient(bool serverGone) {
        inputGate_.Close();
        if (serverGone) {
            (void)ports_.in.release();
            (void)ports_.out.release();
            rt_ = nullptr;
            virtualOpen_ = false;
            return;
        }
        // The callback stays set while the client closes: the closed gate turns its calls away,
        // whereas cancelling it would race with a call on the way (RtMidi reads the callback
        // after checking that one is set).
        if (rt_) ClosePortOfClient();
        ports_ = {};
        rt_ = nullptr;
    }

    // RtMidi does not count its virtual port as open, but closes it the same way. The input
    // gate closes first: RtMidi's ALSA input joins its thread when the port closes, but its JACK
    // input goes on delivering from JACK's process thread, which a close does not wait for.
    void ClosePortOfClient() {
        inputGate_.Close();
        try {
            if (rt_->isPortOpen() || virtualOpen_) rt_->closePort();
        } catch (const std::exception& e) {
            SetLastError(e.what());
        }
        virtualOpen_ = false;
    }

    // Runs an open call and tells from RtMidi's reports whether it worked.
    template <class Call>
    OpenResult Opened(bool isVirtual, Call call) {
        failuresDuringCall_ = 0;
        inputGate_.Open();  // before the port opens, so that its first message passes
        try {
            call();
        } catch (const std::exception& e) {
            SetLastError(e.what());
            return OpenResult::Failed;
        }
        virtualOpen_ = isVirtual && failuresDuringCall_ == 0;
        if (failuresDuringCall_ > 0 || !IsOpen()) {
            ClosePortOfClient();
            return OpenResult::Failed;
        }
        return OpenResult::Ok;
    }

    void SetLastError(std::string text) {
        std::lock_guard lock(errorMutex_);
        lastError_ = std::move(text);
    }

    static void OnError(RtMidiError::Type type, const std::string& text, void* self) {
        auto* backend = static_cast<RtMidiBackend*>(self);
        backend->SetLastError(text);
        ++backend->reportsDuringCall_;
        if (!IsWarning(type)) ++backend->failuresDuringCall_;
    }

    // On the API's thread; turned away while the port closes and after it closed.
    static void OnInput(double, std::vector<unsigned char>* message, void* self) {
        auto* backend = static_cast<RtMidiBackend*>(self);
        backend->inputGate_.Pass([&] {
            if (message && backend->sink_) backend->sink_({message->data(), message->size()});
        });
    }

    PortDirection direction_;
    MidiApiChoice api_;
    RtPorts ports_;
    RtMidi* rt_ = nullptr;
    unsigned session_ = 0;     // the JACK server run the client belongs to
    bool lostServer_ = false;  // the client was dropped because its server went away
    bool virtualOpen_ = false;
    InputChunkSink sink_;
    DeliveryGate inputGate_;
    mutable std::mutex errorMutex_;
    std::string lastError_;
    int reportsDuringCall_ = 0;
    int failuresDuringCall_ = 0;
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
        // ALSA either opens the sequencer or fails. JACK is chosen even without a server:
        // its ports list "None" only until a server runs.
        if (api == MidiApiChoice::Jack) return {api, {}};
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
    return std::make_unique<RtMidiBackend>(direction, api.api);
}

}  // namespace varnox
