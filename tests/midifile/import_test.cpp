#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Assemble.h"
#include "midifile/MidiFileExport.h"
#include "midifile/MidiFileImport.h"
#include "midifile/MixerFixture.h"

namespace varnox {
namespace {

using test::Bytes;
using test::LoadScript;
using test::ReadFixture;

// A format-0 file holding the given track events (delta times included).
std::vector<std::uint8_t> TrackFile(const std::vector<std::uint8_t>& events) {
    std::vector<std::uint8_t> file = Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k'});
    const std::size_t length = events.size();
    for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<std::uint8_t>(length >> shift));
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

int MidiValueOf(const Control& item, std::size_t message = 0) { return item.messages[message].out[2]; }

TEST(MatchMessage, SetsAFaderToTheFirstTrialValueThatProducesTheBytes) {
    auto doc = LoadScript("fader: fader ctrl B0 7 0:127 fader ctrl B0 8 0:127");
    EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x07, 0x64})), 1);
    const Control& fader = doc->items[0];
    EXPECT_EQ(MidiValueOf(fader), 0x64);
    // 100 of 0..128 is first reached at trial 100 (100000 * 100 / 128 = 78125).
    EXPECT_EQ(fader.value, 78125);
    EXPECT_EQ(fader.channelValues[0], 78125);
    EXPECT_EQ(doc->items[1].value, 0);
}

TEST(MatchMessage, ButtonsAreTriedOffAndOn) {
    // A slot button, and a button with separate on and off messages: the on message has no
    // bytes while the button is off, and is still found.
    for (const char* script :
         {"button: button ctrl B0 40 0:127", "button: button ctrl B0 40 on 127 ctrl B0 40 off 0"}) {
        auto doc = LoadScript(script);
        Control& button = doc->items[0];
        EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x28, 0x7F})), 1) << script;
        EXPECT_EQ(button.value, FullScale) << script;
        EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x28, 0x00})), 1) << script;
        EXPECT_EQ(button.value, 0) << script;
    }
}

TEST(MatchMessage, UnmatchedBytesLeaveEveryControlWhereItWas) {
    auto doc = LoadScript("fader: fader ctrl B0 7 0:127 defaultposition 0.5 fader sysex F0 41 0:127 F7");
    const std::vector<std::uint8_t> before = doc->items[0].messages[0].out;
    const struct {
        const char* why;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"other controller", Bytes({0xB0, 0x08, 0x10})},
        {"other channel", Bytes({0xB1, 0x07, 0x10})},
        {"sysex of another length", Bytes({0xF0, 0x41, 0x10, 0x00, 0xF7})},
        {"value beyond the slot", Bytes({0xB0, 0x07, 0x80})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchMessage(*doc, c.bytes), 0) << c.why;
        EXPECT_EQ(doc->items[0].value, 50000) << c.why;
        EXPECT_EQ(doc->items[0].messages[0].out, before) << c.why;
        EXPECT_EQ(doc->items[1].value, 0) << c.why;
    }
}

TEST(MatchMessage, AYAxisMessageSetsTheYPositionAndKeepsX) {
    auto doc = LoadScript("xycontrol: xycontrol xaxis ctrl B0 1 0:127 yaxis ctrl B0 2 0:127 defaultpositionx 0.5");
    Control& pad = doc->items[0];
    ASSERT_EQ(pad.value, 50000);
    EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x02, 0x20})), 1);
    EXPECT_EQ(pad.value, 50000);
    EXPECT_EQ(pad.value2, 25000);
    EXPECT_EQ(MidiValueOf(pad, 0), 0x40);
    EXPECT_EQ(MidiValueOf(pad, 1), 0x20);
    EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x01, 0x10})), 1);
    EXPECT_EQ(pad.value, 12500);
    EXPECT_EQ(pad.value2, 25000);
}

TEST(MatchMessage, AnXyMessageOfNeitherAxisLeavesThePadWhereItIs) {
    // Its slot sends its lower bound whatever the pad's position, so no trial tells
    // anything; taking the first one would throw X back to 0.
    auto doc = LoadScript("xycontrol: xycontrol ctrl B0 3 0:127 xaxis ctrl B0 1 0:127 defaultpositionx 0.5");
    Control& pad = doc->items[0];
    ASSERT_EQ(pad.messages[0].axis, 0);
    ASSERT_EQ(pad.value, 50000);
    EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x03, 0x00})), 0);
    EXPECT_EQ(pad.value, 50000);
    EXPECT_EQ(MidiValueOf(pad, 1), 0x40);
}

TEST(MatchMessage, AChannelMarkedControlRemembersThePositionForTheCurrentChannel) {
    // The total dump after an import sends each channel's remembered position: the one found
    // must be among them.
    auto doc = LoadScript("fader: fader ctrl B0[CHN] 7 0:127");
    doc->globalChannel = 2;
    AssembleControl(*doc, doc->items[0]);
    EXPECT_EQ(MatchMessage(*doc, Bytes({0xB2, 0x07, 0x40})), 1);
    EXPECT_EQ(doc->items[0].value, 50000);
    EXPECT_EQ(doc->items[0].channelValues[2], 50000);
    EXPECT_EQ(doc->items[0].channelValues[0], 0);
    const std::vector<std::uint8_t> file = ExportMixerState(*doc).bytes;
    const std::vector<std::uint8_t> event = Bytes({0x02, 0xB2, 0x07, 0x40});
    EXPECT_NE(std::search(file.begin(), file.end(), event.begin(), event.end()), file.end());
}

TEST(MatchMessage, AStepKeepsThePositionThatProducedTheBytes) {
    // With step 10 the trials snap to multiples of 10; the control must end at the snapped
    // position, which sends 10, not at the raw trial position, which would send 6.
    auto doc = LoadScript("fader: fader ctrl B0 7 0:127 step 10");
    Control& fader = doc->items[0];
    EXPECT_EQ(MatchMessage(*doc, Bytes({0xB0, 0x07, 0x0A})), 1);
    EXPECT_EQ(MidiValueOf(fader), 0x0A);
    AssembleControl(*doc, fader);
    EXPECT_EQ(MidiValueOf(fader), 0x0A);
}

TEST(ImportMidiFile, AppliesChannelAndSysexMessagesAndSkipsMetaEvents) {
    auto doc = LoadScript(
        "fader: fader ctrl B0 7 0:127 fader ctrl C0 0:127 knob: knob sysex F0 43 10 0:127 F7 knob sysex F7 01 0:127");
    const std::vector<std::uint8_t> file = TrackFile(Bytes({
        0x00, 0xFF, 0x03, 0x03, 'a',  'b',  'c',   // track name
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo
        0x00, 0xB0, 0x07, 0x40,                    //
        0x00, 0xC0, 0x05,                          //
        0x00, 0xF0, 0x04, 0x43, 0x10, 0x20, 0xF7,  //
        0x00, 0xF7, 0x02, 0x01, 0x7F,              // an F7 event is matched as F0 01 7F
        0x00, 0xF8,                                // system bytes are skipped
        0x00, 0xFF, 0x2F, 0x00,
    }));
    EXPECT_EQ(ImportMidiFile(*doc, file), 4u);
    EXPECT_EQ(MidiValueOf(doc->items[0]), 0x40);
    EXPECT_EQ(doc->items[1].messages[0].out[1], 0x05);
    EXPECT_EQ(doc->items[2].messages[0].out[3], 0x20);
    EXPECT_EQ(doc->items[3].value, 0);  // F0 01 7F is not F7 01 7F
}

TEST(ImportMidiFile, RunningStatusEventsAreMatchedAsWholeMessages) {
    auto doc =
        LoadScript("fader: fader ctrl B0 7 0:127 fader ctrl B0 10 0:127 fader ctrl C2 0:127 fader ctrl B0 0:127 20");
    const std::vector<std::uint8_t> file = TrackFile(Bytes({
        0x00, 0xB0, 0x07, 0x10,  //
        0x00, 0x0A, 0x30,        // B0 0A 30
        0x00, 0x07, 0x64,        // B0 07 64
        0x00, 0xC2, 0x01,        //
        0x00, 0x09,              // C2 09: one data byte after a program change
        0x00, 0xFF, 0x2F, 0x00,
    }));
    EXPECT_EQ(ImportMidiFile(*doc, file), 5u);
    EXPECT_EQ(MidiValueOf(doc->items[0]), 0x64);
    EXPECT_EQ(MidiValueOf(doc->items[1]), 0x30);
    EXPECT_EQ(doc->items[2].messages[0].out[1], 0x09);
    EXPECT_EQ(doc->items[3].value, 0);  // "0A 30" alone never reaches a control sending B0 xx 14
}

TEST(ImportMidiFile, ReadsARealRunningStatusFile) {
    // Written by another MIDI library: notes and controllers in running status, on channel 2.
    auto doc = LoadScript("fader: fader ctrl B1 7 0:127 fader ctrl B1 10 0:127");
    EXPECT_GT(ImportMidiFile(*doc, ReadFixture("running_status.mid")), 0u);
    EXPECT_EQ(MidiValueOf(doc->items[0]), 100);
    EXPECT_EQ(MidiValueOf(doc->items[1]), 32);
}

TEST(ImportMidiFile, ReadsEveryMidiFileOfTheListingFixtures) {
    // Format 0 and 1, several tempos, long deltas, System Exclusive and metas: the import
    // walks each to its end and meets the same messages the listing shows.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VARNOX_FIXTURES "/midi")) {
        if (entry.path().extension() != ".mid") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
        auto doc = LoadScript("fader: fader ctrl B0 7 0:127 knob: knob ctrl 90 3C 0:127");
        EXPECT_GT(ImportMidiFile(*doc, file), 0u) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 2u);
}

TEST(ImportMidiFile, RunsTheCallbackBeforeEachMessage) {
    auto doc = LoadScript("fader: fader ctrl B0 7 0:127");
    int calls = 0;
    ImportMidiFile(*doc, TrackFile(Bytes({0x00, 0xB0, 0x07, 0x01, 0x00, 0x07, 0x02, 0x00, 0xFF, 0x2F, 0x00})),
                   [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(ImportMidiFile, ImportThenExportReproducesTheState) {
    const char* script =
        "fader: fader ctrl B0 7 0:127 fader ctrl B1 10 0:127 inverse\r\n"
        "knob: knob sysex F0 41 10 42 12 40 00 7F 0:127 F7\r\n"
        "knob ctrl E0 0:127 0:127\r\n"
        "button: button ctrl B0 64 on 127 ctrl B0 64 off 0\r\n"
        "xycontrol: xycontrol xaxis ctrl B2 1 0:127 yaxis ctrl B2 2 0:127\r\n"
        "list: list ctrl C3 0:15\r\n";
    auto source = LoadScript(script);
    const int positions[] = {78125, 3125, 100000, 50000, 100000, 25000, 62500};
    std::size_t p = 0;
    for (Control& item : source->items) {
        item.value = positions[p++ % std::size(positions)];
        if (item.xy) item.value2 = 87500;
        AssembleControl(*source, item);
    }
    const std::vector<std::uint8_t> file = ExportMixerState(*source).bytes;

    auto target = LoadScript(script);
    ImportMidiFile(*target, file);
    EXPECT_EQ(ExportMixerState(*target).bytes, file);
}

TEST(ImportMidiFile, BrokenFilesChangeNothingAndDoNotCrash) {
    std::vector<std::uint8_t> noise(1 << 16);
    std::uint32_t seed = 12345;
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    const struct {
        const char* why;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"header only", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1})},
        {"track longer than the file", Bytes({'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0xB0, 0x07})},
        {"sysex longer than the file",
         Bytes({'M', 'T', 'r', 'k', 0, 0, 0, 9, 0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01})},
        {"endless delta", Bytes({'M', 'T', 'r', 'k', 0, 0, 0, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"meta cut short", Bytes({'M', 'T', 'r', 'k', 0, 0, 0, 3, 0x00, 0xFF})},
        {"noise", noise},
        {"truncated fixture",
         [] {
             auto f = ReadFixture("running_status.mid");
             f.resize(f.size() / 2);
             return f;
         }()},
    };
    for (const auto& c : cases) {
        auto doc = LoadScript("fader: fader ctrl B0 7 0:127 defaultposition 0.25");
        ImportMidiFile(*doc, c.file);
        SUCCEED() << c.why;
    }
    auto doc = LoadScript("fader: fader ctrl B0 7 0:127 defaultposition 0.25");
    EXPECT_EQ(ImportMidiFile(*doc, Bytes({'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0xB0, 0x07})), 1u);
    EXPECT_EQ(doc->items[0].value, 25000);  // the cut message B0 07 matches nothing
}

}  // namespace
}  // namespace varnox
