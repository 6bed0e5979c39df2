/*
 * Tests the settings text format and where its file lives. SettingsText writes fixed-order
 * key=value lines ending in CRLF, storing MIDI ports by device name, not index. ApplySettingsText
 * reads such text back into a Settings and into the two MidiPort objects, which hold the port
 * choice themselves. SaveSettings and LoadSettings carry that text to and from a file; a failed
 * write leaves the old file in place. SettingsDirectory, UserConfigDirectory and UserDataDirectory
 * pick the folder from program location, existing files and XDG variables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "app/Settings.h"
#include "app/SettingsLocation.h"
#include "app/TempDir.h"
#include "midi/FakeMidiBackend.h"
#include "midi/Midi.h"

namespace varnox {
namespace {

// Fake in and out ports. Index 0 means None and device n in the list is index n: "Keys"=1, "Pad
// Ctl 2"=2; "Synth A"=1, the padded name=2, "synth a"=3.
struct Ports {
    MidiPort in{PortDirection::In,
                std::make_unique<FakeMidiBackend>(PortDirection::In, std::vector<std::string>{"Keys", "Pad Ctl 2"})};
    MidiPort out{
        PortDirection::Out,
        std::make_unique<FakeMidiBackend>(
            PortDirection::Out, std::vector<std::string>{"Synth A", "  My \"Blue\" Synth ÄÖ 2:0  ", "synth a"})};
    Ports() {
        // The device lists must be fetched before names can be matched on reading or written out.
        in.ListDevices();
        out.ListDevices();
        // Out starts on "Synth A", so default text carries MidiOutPort=Synth A.
        out.port = 1;
    }
};

// An exists check that always answers no, so any MixerPath read through Parse is refused and the
// default kept.
bool NoFile(const std::string&) { return false; }

// Returns a freshly defaulted Settings with the text applied. Port choices change in the passed
// Ports, not in the result.
Settings Parse(const std::string& text, Ports& ports, bool (*exists)(const std::string&) = NoFile) {
    Settings s;
    ApplySettingsText(text, s, ports.in, ports.out, exists);
    return s;
}

// The order runs from Language to AutoReload. FollowMidiIn is absent here because it is off; see
// the test below.
TEST(SettingsFile, WritesThirteenLinesInOrderWithPortsByName) {
    Ports ports;
    Settings s;
    s.Language = 0;
    s.LastDir = "/home/me/syx/";
    s.MixerPath = "/home/me/a b.mixer";
    s.EventDelay = 5;
    s.Debug = true;
    s.AlwaysFullScreen = 1;
    // Index 2 is written as its name, "Pad Ctl 2", not as a number.
    ports.in.port = 2;
    EXPECT_EQ(SettingsText(s, ports.in, ports.out),
              "Language=0\r\nMidiInPort=Pad Ctl 2\r\nMidiOutPort=Synth A\r\nLastDir=/home/me/syx/\r\n"
              "MixerPath=/home/me/a b.mixer\r\nEventDelay=5\r\nDebug=1\r\nMidiMonitor=0\r\n"
              "MidiMonitorSize=200\r\nMidiMonitorColor=1\r\nMidiMonitorNumbers=1\r\nMidiMonitorTime=1\r\n"
              "AlwaysFullScreen=1\r\nAutoReload=1\r\n");
    Settings empty;
    ports.in.port = 0;
    // Port 0 writes "None", but an index past the 3 devices writes no MidiOutPort line at all.
    ports.out.port = 7;  // not in the list: no line
    std::string text = SettingsText(empty, ports.in, ports.out);
    // Default Settings have empty LastDir and MixerPath, which are still written, with empty
    // values.
    EXPECT_THAT(text, ::testing::HasSubstr("MidiInPort=None\r\nLastDir=\r\nMixerPath=\r\n"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("MidiOutPort")));
}

TEST(SettingsFile, ReadsBackWhatItWrote) {
    testing::TempDir dir;
    // The file is created so the mixer path can exist; the path holds a blank and non-ASCII
    // letters to test the round trip.
    std::filesystem::path mixer = dir.Write("My Mixers/Ünïcode mix.mixer", "x");
    Ports written;
    Settings s;
    s.Language = 0;
    s.LastDir = (dir.path() / "Sys Ex").string() + "/";
    s.MixerPath = mixer.string();
    s.EventDelay = -3;
    s.Debug = true;
    s.MidiMonitor = 1;
    s.MidiMonitorSize = 321;
    s.MidiMonitorColor = 0;
    s.MidiMonitorNumbers = 0;
    s.MidiMonitorTime = 0;
    s.AlwaysFullScreen = 1;
    s.AutoReload = 0;
    written.in.port = 2;
    // Out index 2 is the name with leading and trailing blanks, quotes, a colon and non-ASCII
    // letters. It must come back as the same index.
    written.out.port = 2;  // blanks, quotes, a colon and non-ASCII in the name
    std::filesystem::path file = dir / "varnox.ini";
    ASSERT_TRUE(SaveSettings(file, s, written.in, written.out).ok);

    Ports read;
    Settings back;
    ASSERT_TRUE(LoadSettings(file, back, read.in, read.out));
    // Comparing the two texts checks every field at once, ports included, by name.
    EXPECT_EQ(SettingsText(back, read.in, read.out), SettingsText(s, written.in, written.out));
    EXPECT_EQ(read.out.port, 2);
    EXPECT_EQ(read.in.port, 2);
}

TEST(SettingsFile, FollowMidiInIsWrittenOnlyWhileOnSoOlderFilesWriteBackAsTheyWere) {
    const std::string older =
        "Language=0\r\nMidiInPort=Keys\r\nMidiOutPort=Synth A\r\nLastDir=/home/me/\r\nMixerPath=\r\n"
        "EventDelay=1\r\nDebug=0\r\nMidiMonitor=0\r\nMidiMonitorSize=200\r\nMidiMonitorColor=1\r\n"
        "MidiMonitorNumbers=1\r\nMidiMonitorTime=1\r\nAlwaysFullScreen=0\r\nAutoReload=1\r\n";
    // Each case gives input text, the FollowMidiIn it should yield, and the text written back.
    // Only a value of 1 turns it on; the last matching line wins, whatever its case; any other
    // value leaves 0 and no line.
    struct Case {
        std::string text;
        int follow;
        std::string written;
    } cases[] = {
        {older, 0, older},
        {older + "FollowMidiIn=1\r\n", 1, older + "FollowMidiIn=1\r\n"},
        {older + "followmidiin=1\r\nFollowMidiIn=0\r\n", 0, older},
        {older + "FollowMidiIn=2\r\n", 0, older},
    };
    for (const Case& c : cases) {
        Ports ports;
        Settings s = Parse(c.text, ports);
        EXPECT_EQ(s.FollowMidiIn, c.follow) << c.text;
        EXPECT_EQ(SettingsText(s, ports.in, ports.out), c.written) << c.text;
    }
}

TEST(SettingsFile, SwitchesCountOnlyAsWholeLines) {
    struct Case {
        const char* text;
        int language;
    };
    // Language defaults to 1, so a result of 1 means the line was not taken. Keys match in any
    // case, and blanks or tabs before the key are allowed. A blank around "=" or after the value,
    // a value out of range, or a "//" prefix voids the line. The last valid line wins under CRLF
    // or LF alike.
    const Case cases[] = {
        {"Language=0", 0},
        {"LANGUAGE=0", 0},
        {"  \t language=0", 0},
        {"Language = 0", 1},
        {"Language=0 ", 1},
        {"Language=2", 1},
        {"// Language=0", 1},
        {"//Language=0", 1},
        {"Language=0\r\nLanguage=1", 1},
        {"Language=1\nlanguage=0", 0},
    };
    for (const Case& c : cases) {
        Ports ports;
        EXPECT_EQ(Parse(c.text, ports).Language, c.language) << c.text;
    }
    Ports ports;
    Settings s = Parse(
        "debug=1\nMIDIMONITOR=1\nmidimonitorcolor=0\nMidiMonitorNumbers=0\nmidimonitortime=0\n"
        "AlwaysFullScreen=1\nautoreload=0",
        ports);
    EXPECT_TRUE(s.Debug);
    EXPECT_EQ(s.MidiMonitor, 1);
    EXPECT_EQ(s.MidiMonitorColor, 0);
    EXPECT_EQ(s.MidiMonitorNumbers, 0);
    EXPECT_EQ(s.MidiMonitorTime, 0);
    EXPECT_EQ(s.AlwaysFullScreen, 1);
    EXPECT_EQ(s.AutoReload, 0);
}

TEST(SettingsFile, IntegerValuesReadLikeTheOldReader) {
    struct Case {
        const char* value;
        int result;
    };
    // SettingsInteger reads an optional sign, then digits, and stops at the first other character:
    // "7ms" gives 7. A leading blank, or no digit at all, gives 0. Overflow clamps to the int
    // range. Both EventDelay and MidiMonitorSize are read this way.
    const Case cases[] = {{"", 0},
                          {" 5", 0},
                          {"-3", -3},
                          {"7ms", 7},
                          {"+12", 12},
                          {"+", 0},
                          {"x9", 0},
                          {"007", 7},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsInteger(c.value), c.result) << c.value;
        Ports ports;
        EXPECT_EQ(Parse(std::string("EventDelay=") + c.value, ports).EventDelay, c.result) << c.value;
        EXPECT_EQ(Parse(std::string("midimonitorsize=") + c.value, ports).MidiMonitorSize, c.result) << c.value;
    }
}

TEST(SettingsFile, PortsMatchExactlyAndUnknownOnesChangeNothing) {
    Ports ports;
    Settings s = Parse("MidiOutPort=synth a\r\nMidiInPort=Keys", ports);
    // Names match case-sensitively, so "synth a" picks index 3, not "Synth A" at 1.
    EXPECT_EQ(ports.out.port, 3);
    EXPECT_EQ(ports.in.port, 1);
    // A name that matches no device leaves the earlier choice alone: out stays 3 and in stays 1.
    Parse("MidiOutPort=SYNTH A\r\nMidiInPort=Gone Device", ports);
    EXPECT_EQ(ports.out.port, 3);
    EXPECT_EQ(ports.in.port, 1);
    // "None" is matched in any case of the key and selects index 0.
    Parse("midioutport=None", ports);
    EXPECT_EQ(ports.out.port, 0);
    // Trailing blanks belong to the name.
    Parse("MidiOutPort=  My \"Blue\" Synth ÄÖ 2:0  ", ports);
    EXPECT_EQ(ports.out.port, 2);
    (void)s;
}

TEST(SettingsFile, FoldersAndMixerPath) {
    Ports ports;
    // A missing trailing '/' is added. A trailing backslash counts as already ending the folder,
    // and an empty value stays empty.
    EXPECT_EQ(Parse("LastDir=/home/me/patches", ports).LastDir, "/home/me/patches/");
    EXPECT_EQ(Parse("LastDir=C:\\Synths\\", ports).LastDir, "C:\\Synths\\");
    EXPECT_EQ(Parse("LastDir=", ports).LastDir, "");
    // The later line wins, and still gets its '/' added.
    EXPECT_EQ(Parse("LastDir=/x/\nLastDir=/y", ports).LastDir, "/y/");
    // MixerPath is taken only when the exists callback accepts it; otherwise the previous value
    // stays.
    auto exists = [](const std::string& p) { return p == "/m/there.mixer"; };
    Settings s;
    s.MixerPath = "/start.mixer";
    ApplySettingsText("MixerPath=/m/missing.mixer", s, ports.in, ports.out, exists);
    EXPECT_EQ(s.MixerPath, "/start.mixer");
    ApplySettingsText("MixerPath=/m/there.mixer", s, ports.in, ports.out, exists);
    EXPECT_EQ(s.MixerPath, "/m/there.mixer");
}

TEST(SettingsFile, NoiseAndHugeLinesChangeNothingAndNeverCrash) {
    std::mt19937 random(1234);
    // 1 MiB of random bytes, seeded for repeatability. Parsing it must leave every setting at its
    // default.
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    Ports ports;
    Settings defaults;
    Settings s = Parse(noise, ports);
    EXPECT_EQ(SettingsText(s, ports.in, ports.out), SettingsText(defaults, ports.in, ports.out));

    // A 10 MiB value is kept whole, plus the added '/', and the line after it is still read. There
    // is no line length cap.
    std::string huge = "LastDir=" + std::string(10u << 20, 'a') + "\r\nLanguage=0\r\n";
    Settings h = Parse(huge, ports);
    EXPECT_EQ(h.LastDir.size(), (10u << 20) + 1);
    EXPECT_EQ(h.Language, 0);
}

TEST(SettingsFile, AMissingFileOrAFolderKeepsTheDefaults) {
    testing::TempDir dir;
    // A folder named like a settings file: LoadSettings fails for it just as for a missing file.
    std::filesystem::create_directories(dir / "folder.ini");
    for (const char* name : {"varnox.ini", "folder.ini"}) {
        Ports ports;
        Settings s;
        EXPECT_FALSE(LoadSettings(dir / name, s, ports.in, ports.out)) << name;
        // These are the built-in defaults: Language 1, EventDelay 1, MidiMonitorSize 200.
        EXPECT_EQ(s.Language, 1) << name;
        EXPECT_EQ(s.EventDelay, 1) << name;
        EXPECT_EQ(s.MidiMonitorSize, 200) << name;
    }
}

TEST(SettingsFile, AFailureWhileWritingKeepsThePreviousFile) {
    testing::TempDir dir;
    Ports ports;
    Settings s;
    s.EventDelay = 9;
    std::filesystem::path file = dir / "varnox.ini";
    ASSERT_TRUE(SaveSettings(file, s, ports.in, ports.out).ok);
    std::string before = testing::TempDir::Read(file);

    s.EventDelay = 44;
    // Makes the atomic write fail partway through. It is set back to -1 right after the call, so
    // later writes are not made to fail.
    SetAtomicWriteFailureAfter(20);
    WriteResult failed = SaveSettings(file, s, ports.in, ports.out);
    SetAtomicWriteFailureAfter(-1);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(testing::TempDir::Read(file), before);
    // The directory holds only varnox.ini afterwards, so the failed write's temporary file was
    // removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

TEST(SettingsLocation, BesideTheProgramWhenPortableElseTheUserFolder) {
    testing::TempDir dir;
    std::filesystem::path program = dir / "bin";
    std::filesystem::path user = dir / "config/varnox";
    std::filesystem::create_directories(program);
    // A writable program folder counts as portable, so settings live beside the program.
    EXPECT_EQ(SettingsDirectory(program, user), program);  // writable

    std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root ignores permission bits, so the read-only folder would still look writable and the
    // check is skipped.
    bool rootIgnoresPermissions = ::geteuid() == 0;
    if (!rootIgnoresPermissions) {
        EXPECT_EQ(SettingsDirectory(program, user), user);
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The folder is made writable just long enough to create varnox.ini, then made read-only
    // again.
    dir.Write("bin/varnox.ini", "Language=0\r\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(SettingsDirectory(program, user), program);  // an existing file is kept where it is
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    // Installed beside share/varnox/: the user's folder, however writable bin/ is.
    std::filesystem::remove(program / "varnox.ini");
    // A share/varnox folder beside bin marks an installed layout, which picks the user folder even
    // though bin is writable and holds no settings file.
    std::filesystem::create_directories(dir / "share/varnox/mixer");
    EXPECT_EQ(SettingsDirectory(program, user), user);

    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // An absolute XDG_CONFIG_HOME gets "varnox" appended. A relative one is ignored in favour of
    // HOME/.config/varnox.
    EXPECT_EQ(UserConfigDirectory(), std::filesystem::path("/cfg/varnox"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(UserConfigDirectory(), std::filesystem::path("/home/u/.config/varnox"));

    ::setenv("XDG_DATA_HOME", "/data", 1);
    // XDG_DATA_HOME follows the same rule, falling back to HOME/.local/share/varnox.
    EXPECT_EQ(UserDataDirectory(), std::filesystem::path("/data/varnox"));
    ::setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(UserDataDirectory(), std::filesystem::path("/home/u/.local/share/varnox"));
}

}  // namespace
}  // namespace varnox
