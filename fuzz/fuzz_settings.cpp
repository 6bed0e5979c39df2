// A settings file from anyone, read into the settings and the two ports, then written again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Settings.h"
#include "midi/FakeMidiBackend.h"
#include "midi/Midi.h"

// Feeds arbitrary bytes as settings text into fresh settings and two ports backed by fake devices,
// then writes the settings back out as text. Each input builds its own ports and settings, so
// nothing carries over between runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnox;
    MidiPort in(PortDirection::In,
                std::make_unique<FakeMidiBackend>(PortDirection::In, std::vector<std::string>{"Synth In", "Keys"}));
    MidiPort out(PortDirection::Out,
                 std::make_unique<FakeMidiBackend>(PortDirection::Out, std::vector<std::string>{"Synth Out", "Keys"}));
    in.ListDevices();
    out.ListDevices();
    Settings settings;
    // The path check says yes for even-length paths and no for odd ones, so both answers get
    // exercised without touching any file.
    ApplySettingsText({reinterpret_cast<const char*>(data), size}, settings, in, out,
                      [](const std::string& path) { return path.size() % 2 == 0; });
    SettingsText(settings, in, out);
    return 0;
}
