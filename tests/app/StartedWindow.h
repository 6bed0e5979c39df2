#pragma once
// A WindowLogic started the way the program starts it, on a fake window with fake MIDI ports:
// the settings file, the mixer and its quick slots live in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/FakeHost.h"
#include "app/TempDir.h"
#include "app/WindowLogic.h"
#include "engine/EngineTestSupport.h"
#include "midi/FakeMidiBackend.h"
#include "midi/Midi.h"
#include "view/ViewTestSupport.h"

namespace varnox::test {

class StartedFormTest : public ::testing::Test {
protected:
    StartedFormTest() { EnsureGuiApp(); }

    // The window test mixer and its pictures, copied into the folder.
    std::string CopyMixer() {
        for (const char* name : {"window.mixer", "track.bmp", "thumb.bmp"})
            std::filesystem::copy_file(std::filesystem::path(VARNOX_FIXTURES) / "app" / name, dir / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return (dir / "window.mixer").string();
    }

    void WriteSettings(const std::string& text) { dir.Write("varnox.ini", text); }

    // Creates the ports and the form, then runs Start.
    void Start(const std::string& commandLineMixer = "", const std::string& executableName = "varnox",
               std::vector<std::string> outputs = {"Synth A", "Synth B"}) {
        // A second start replaces the window: the old one goes first, while the ports and
        // the step clock it uses still exist.
        form.reset();
        midiIn = std::make_unique<MidiPort>(
            PortDirection::In, std::make_unique<FakeMidiBackend>(PortDirection::In, std::vector<std::string>{"Keys"}));
        midiOut = std::make_unique<MidiPort>(PortDirection::Out,
                                             std::make_unique<FakeMidiBackend>(PortDirection::Out, outputs));
        midiIn->port = 0;
        midiOut->port = 1;
        form = std::make_unique<WindowLogic>(host, 800, 600);
        form->SetPorts(*midiIn, *midiOut);
        WindowLogic::StartupOptions options;
        options.programDir = programDir.empty() ? dir.path() : programDir;
        options.settingsDir = dir.path();
        options.executableName = executableName;
        options.commandLineMixer = commandLineMixer;
        options.localeLanguage = localeLanguage;
        options.midiUnavailable = midiUnavailable;
        options.documentsFolder = documentsFolder;
        form->Start(options);
    }

    FakeMidiBackend& OutBackend() { return *static_cast<FakeMidiBackend*>(midiOut->backend()); }

    // The messages sent since the last call, as "B0 07 40".
    std::vector<std::string> Sent() {
        std::vector<std::string> all;
        for (const auto& bytes : OutBackend().Sent()) all.push_back(Hex(bytes.data(), bytes.size()));
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    // Moves the fake clock on, firing the window's timers that fall due (a dump's steps).
    void Fire(int64_t ms) {
        host.Advance(ms, [this](int timer) { form->WindowTimer(timer); });
    }

    const MenuItem& Item(const std::string& name) {
        const MenuItem* item = FindMenuItem(form->commands().menu(), name);
        EXPECT_NE(item, nullptr) << name;
        static const MenuItem none;
        return item ? *item : none;
    }

    std::optional<int> localeLanguage;  // as main() passes it
    std::string midiUnavailable;
    std::filesystem::path programDir;  // the folder itself when empty
    std::string documentsFolder;
    varnox::testing::TempDir dir;
    FakeHost host;
    std::unique_ptr<MidiPort> midiIn;
    std::unique_ptr<MidiPort> midiOut;
    std::unique_ptr<WindowLogic> form;

private:
    size_t seen_ = 0;
};

}  // namespace varnox::test
