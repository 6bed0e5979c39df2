/*
 * Tests MidiPort over FakeMidiBackend. They cover listing with None first and an optional virtual
 * entry, opening and the English and Polish failure texts, and choosing by name. They also cover
 * sending with the length fixed to the status, the debug line, the pause, waiting for room,
 * refusing oversized or cut SysEx, and following ports that vanish or appear. MakeOut keeps a raw
 * pointer to the fake so a test can script its answers after ownership has moved into MidiPort.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "midi/FakeClock.h"
#include "midi/FakeMidiBackend.h"
#include "midi/Midi.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// `fake` is owned by `midi` and is valid only while `midi` lives.
struct Port {
    FakeMidiBackend* fake;
    std::unique_ptr<MidiPort> midi;
};

// The default names contain quotes and a non-ASCII letter, so the listing must pass names through
// unchanged.
Port MakeOut(std::vector<std::string> names = {"Synth A", "My \"Quoted\" Synth Ä"}) {
    auto backend = std::make_unique<FakeMidiBackend>(PortDirection::Out, std::move(names));
    FakeMidiBackend* fake = backend.get();
    auto midi = std::make_unique<MidiPort>(PortDirection::Out, std::move(backend));
    midi->ListDevices();
    return {fake, std::move(midi)};
}

TEST(MidiPorts, ListsNoneFirstThenTheSystemPorts) {
    Port out = MakeOut();
    EXPECT_THAT(out.midi->names, ::testing::ElementsAre("None", "Synth A", "My \"Quoted\" Synth Ä"));
    EXPECT_EQ(out.midi->deviceCount, 3);

    // With no backend, only None is listed; opening port 0 returns Ok and leaves nothing open.
    MidiPort none(PortDirection::In, nullptr);
    none.ListDevices();
    EXPECT_THAT(none.names, ::testing::ElementsAre("None"));
    EXPECT_EQ(none.deviceCount, 1);
    EXPECT_EQ(none.OpenPort(), OpenResult::Ok);  // port 0: nothing to open
    EXPECT_FALSE(none.isOpen());
}

TEST(MidiPorts, OpenFailuresFallBackToNoneAndNameThePort) {
    struct Case {
        OpenResult answer;
        int port;
        const char* english;
        const char* polish;
    };
    // The last case asks for port 5 of a three-entry list. Even though the fake would answer Ok,
    // the open fails and the name comes back empty.
    const Case cases[] = {
        {OpenResult::Busy, 1, "Midi Out Port [Synth A] is busy", "Midi Out Port [Synth A] jest zajęty"},
        {OpenResult::Failed, 1, "Midi Out Port [Synth A] - Undefined error",
         "Midi Out Port [Synth A] - Nieznany błąd urządzenia"},
        // The default first output on a system without outputs: an empty name.
        {OpenResult::Ok, 5, "Midi Out Port [] - Undefined error", "Midi Out Port [] - Nieznany błąd urządzenia"},
    };
    for (const Case& c : cases) {
        Port out = MakeOut();
        out.fake->nextOpen = c.answer;
        out.midi->port = c.port;
        std::string name;
        OpenResult r = out.midi->OpenPort(&name);
        EXPECT_NE(r, OpenResult::Ok);
        EXPECT_EQ(out.midi->port, 0);
        EXPECT_FALSE(out.midi->isOpen());
        // The fourth argument selects the language of the text: 0 gives the English and 1 the
        // Polish expected strings.
        EXPECT_EQ(OpenFailureMessage(PortDirection::Out, r, name, 0), c.english);
        EXPECT_EQ(OpenFailureMessage(PortDirection::Out, r, name, 1), c.polish);
    }
    EXPECT_EQ(OpenFailureMessage(PortDirection::In, OpenResult::Busy, "X", 0), "Midi In Port [X] is busy");
}

TEST(MidiPorts, APortThatVanishedBeforeOpeningIsAnUndefinedError) {
    Port out = MakeOut();
    out.midi->port = 2;
    // The list still has three entries, but the system now has only one port, so entry 2 no longer
    // exists. The open fails, falls back to None, and OpenError holds the system's reason until
    // the next successful open clears it.
    out.fake->ports = {"Synth A"};  // unplugged after the list was read
    EXPECT_EQ(out.midi->OpenPort(), OpenResult::Failed);
    EXPECT_EQ(out.midi->port, 0);
    // The window names the system's reason rather than an undefined error; busy stays busy.
    EXPECT_EQ(out.midi->OpenError(), "no such port");
    EXPECT_EQ(OpenFailureMessage(PortDirection::Out, OpenResult::Failed, "Synth B", 0, out.midi->OpenError()),
              "Midi Out Port [Synth B] - no such port");
    EXPECT_EQ(OpenFailureMessage(PortDirection::Out, OpenResult::Busy, "Synth B", 0, "in use"),
              "Midi Out Port [Synth B] is busy");
    out.midi->port = 1;
    EXPECT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    EXPECT_EQ(out.midi->OpenError(), "");
}

TEST(MidiPorts, SelectByNameTakesTheLastExactMatch) {
    // The entries are None, Synth, synth, Synth, so the last exact match is entry 3. Matching is
    // case-sensitive, and a name with no match returns false with the port left at 0.
    Port out = MakeOut({"Synth", "synth", "Synth"});
    EXPECT_TRUE(out.midi->SelectByName("Synth"));
    EXPECT_EQ(out.midi->port, 3);
    EXPECT_TRUE(out.midi->SelectByName("None"));
    EXPECT_EQ(out.midi->port, 0);
    EXPECT_FALSE(out.midi->SelectByName("SYNTH"));
    EXPECT_EQ(out.midi->port, 0);
}

TEST(MidiPorts, ClosingLeavesThePortClosedAndSendsNothing) {
    Port out = MakeOut();
    out.midi->port = 1;
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    ASSERT_TRUE(out.midi->isOpen());
    out.midi->ClosePort();
    EXPECT_FALSE(out.midi->isOpen());
    Bytes note{0x90, 60, 100};
    // A closed port still reports the send as sent, but nothing reaches the backend.
    EXPECT_TRUE(out.midi->SendBytes(note.data(), 3, 0).sent());
    EXPECT_TRUE(out.fake->Sent().empty());
}

struct SendCase {
    const char* what;
    Bytes given;
    Bytes onWire;
};

// Messages of up to three bytes are trimmed or zero-padded to the length their status gives.
// Running status passes as given, and four bytes or more go unchanged on the long path.
TEST(SendBytes, ShortMessagesGoOutWithTheLengthTheirStatusTells) {
    const SendCase cases[] = {
        {"note on", {0x90, 0x3C, 0x64}, {0x90, 0x3C, 0x64}},
        {"control change missing its value", {0xB0, 0x07}, {0xB0, 0x07, 0x00}},
        {"program change with a stray third byte", {0xC3, 0x05, 0x11}, {0xC3, 0x05}},
        {"channel pressure", {0xD0, 0x40}, {0xD0, 0x40}},
        {"song select", {0xF3, 0x02, 0x00}, {0xF3, 0x02}},
        {"song position", {0xF2, 0x01}, {0xF2, 0x01, 0x00}},
        {"clock", {0xF8}, {0xF8}},
        {"tune request with padding", {0xF6, 0x00}, {0xF6}},
        {"running status as given", {0x3C, 0x00}, {0x3C, 0x00}},
        {"four bytes take the long path whatever they are", {0x90, 0x3C, 0x64, 0x00}, {0x90, 0x3C, 0x64, 0x00}},
        {"system exclusive", {0xF0, 0x41, 0x10, 0x42, 0xF7}, {0xF0, 0x41, 0x10, 0x42, 0xF7}},
    };
    for (const SendCase& c : cases) {
        Port out = MakeOut();
        out.midi->port = 1;
        ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
        EXPECT_TRUE(out.midi->SendBytes(c.given.data(), static_cast<int>(c.given.size()), 0).sent()) << c.what;
        EXPECT_THAT(out.fake->Sent(), ::testing::ElementsAre(c.onWire)) << c.what;
    }
}

// Sending on port None, or with zero or negative length, sends and logs nothing, leaves the light
// at 0 and never reads the clock. These cases are turned away before the message is stamped.
TEST(SendBytes, NothingHappensWithoutBytesOrWithoutAPort) {
    testing::FakeMidiClock clock;
    ActivityLights lights;
    std::vector<std::string> log;
    Port out = MakeOut();
    out.midi->SetClock(&clock);
    out.midi->SetActivityLights(&lights);
    out.midi->SetDebugLog({[] { return true; }, [&](const std::string& s) { log.push_back(s); }});
    Bytes note{0x90, 60, 100};

    out.midi->SendBytes(note.data(), 3, 5);  // port None
    out.midi->port = 1;
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    out.midi->SendBytes(note.data(), 0, 5);
    out.midi->SendBytes(note.data(), -2, 5);

    EXPECT_TRUE(out.fake->Sent().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(lights.activityState(), 0);
    EXPECT_EQ(clock.readings, 0);
}

TEST(SendBytes, DebugLineShowsTheLastFourDigitsOfTheClock) {
    struct Case {
        std::uint32_t clock;
        Bytes bytes;
        const char* line;
    };
    // Only the last four digits of the clock are shown, as seconds: 1236789 shows 6.789, 20000
    // shows 0.000 and 9999 shows 9.999. The hex bytes follow a CR LF prefix and two tabs.
    const Case cases[] = {
        {1236789, {0x90, 0x3C, 0x64}, "\r\nmidi 6.789 sec.\t\t 90 3C 64"},
        {20000, {0xC0, 0x05}, "\r\nmidi 0.000 sec.\t\t C0 05"},
        {9999, {0xF0, 0x7E, 0x7F, 0xF7}, "\r\nmidi 9.999 sec.\t\t F0 7E 7F F7"},
    };
    for (const Case& c : cases) {
        testing::FakeMidiClock clock(c.clock, 0);
        std::vector<std::string> log;
        bool debugOn = true;
        Port out = MakeOut();
        out.midi->SetClock(&clock);
        out.midi->SetDebugLog({[&] { return debugOn; }, [&](const std::string& s) { log.push_back(s); }});
        out.midi->port = 1;
        ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
        out.midi->SendBytes(c.bytes.data(), static_cast<int>(c.bytes.size()), 0);
        EXPECT_THAT(log, ::testing::ElementsAre(c.line));
        // The debug predicate is asked on each send, so turning it off stops further lines.
        debugOn = false;
        out.midi->SendBytes(c.bytes.data(), static_cast<int>(c.bytes.size()), 0);
        EXPECT_EQ(log.size(), 1u);
    }
}

TEST(SendBytes, PausesAtLeastThePauseAfterTheMessage) {
    struct Case {
        int pause;
        std::uint32_t atLeast;
    };
    // A negative pause acts as none. The time after the stamp may exceed the pause by at most 3
    // ticks.
    for (Case c : {Case{0, 0}, Case{5, 5}, Case{-3, 0}, Case{1, 1}}) {
        testing::FakeMidiClock clock(1000, 1);
        Port out = MakeOut();
        out.midi->SetClock(&clock);
        out.midi->port = 1;
        ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
        Bytes note{0x90, 60, 100};
        out.midi->SendBytes(note.data(), 3, c.pause);
        std::uint32_t sentAt = 1000;  // the first reading stamps the message
        EXPECT_GE(clock.now - sentAt, c.atLeast) << c.pause;
        EXPECT_LE(clock.now - sentAt, c.atLeast + 3) << c.pause;
    }
}

TEST(SendBytes, ALongMessageWaitsForRoomThenGivesUpAfterASecond) {
    testing::FakeMidiClock clock(0, 10);
    Port out = MakeOut();
    out.midi->SetClock(&clock);
    out.midi->port = 1;
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    Bytes sysex{0xF0, 0x01, 0x02, 0xF7};

    // The fake answers full three times and then takes the message, so the send still succeeds and
    // exactly one message goes out.
    out.fake->fullAnswers = 3;
    EXPECT_TRUE(out.midi->SendBytes(sysex.data(), 4, 0).sent());
    EXPECT_EQ(out.fake->Sent().size(), 1u);

    // When the fake stays full, the send gives up by the clock, reports Full with "within 1000 ms"
    // in its reason, and sends nothing more.
    out.fake->fullAnswers = 1000000;
    SendOutcome late = out.midi->SendBytes(sysex.data(), 4, 0);
    EXPECT_EQ(late.result, SendResult::Full);
    EXPECT_THAT(late.error, ::testing::HasSubstr("within 1000 ms"));
    EXPECT_EQ(out.fake->Sent().size(), 1u);
}

TEST(SendBytes, AMessageLargerThanTheSystemCarriesIsRefusedNotCut) {
    std::vector<std::string> log;
    Port out = MakeOut();
    out.fake->maxMessage = 16;
    out.midi->SetDebugLog({[] { return true; }, [&](const std::string& s) { log.push_back(s); }});
    out.midi->port = 1;
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    Bytes big(17, 0x11);
    big.front() = 0xF0;
    big.back() = 0xF7;
    // With the fake's limit set to 16 bytes, a 17-byte message is refused whole, with both sizes
    // and the backend's name in the reason. The log gets the send line and then a not-sent line.
    SendOutcome outcome = out.midi->SendBytes(big.data(), 17, 0);
    EXPECT_EQ(outcome.result, SendResult::TooLarge);
    EXPECT_THAT(outcome.error, ::testing::HasSubstr("17 bytes is larger than Fake can carry (16 bytes)"));
    EXPECT_TRUE(out.fake->Sent().empty());
    ASSERT_EQ(log.size(), 2u);  // the send line, then why it did not go
    EXPECT_THAT(log[1], ::testing::HasSubstr("not sent"));
    // Resizing drops the F7, so this 16-byte message has no closing byte, yet it still goes.
    big.resize(16);
    EXPECT_TRUE(out.midi->SendBytes(big.data(), 16, 0).sent());
}

TEST(SendBytes, ACutSysexIsRefusedAndTheNextMessageStillGoes) {
    std::vector<std::string> log;
    Port out = MakeOut();
    out.midi->SetDebugLog({[] { return true; }, [&](const std::string& s) { log.push_back(s); }});
    out.midi->port = 1;
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    Bytes cut(512, 0x01);
    cut.front() = 0xF0;
    // A 512-byte F0 message without F7 is refused with the reason "no closing F7", and the log
    // ends with the not-sent line.
    SendOutcome refused = out.midi->SendBytes(cut.data(), 512, 0);
    EXPECT_EQ(refused.result, SendResult::Refused);
    EXPECT_THAT(refused.error, ::testing::HasSubstr("no closing F7"));
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back(), ::testing::StartsWith("\r\nnot sent: "));

    // Whole SysEx of the same length, and a short unterminated one written on purpose, go.
    Bytes whole = cut;
    whole.back() = 0xF7;
    Bytes shortOpen{0xF0, 0x41, 0x10};
    Bytes next{0xB0, 0x08, 0x00};
    for (const Bytes* b : {&whole, &shortOpen, &next})
        EXPECT_TRUE(out.midi->SendBytes(b->data(), static_cast<int>(b->size()), 0).sent());
    EXPECT_THAT(out.fake->Sent(), ::testing::ElementsAre(whole, shortOpen, next));
}

// A name that is not listed returns false but is remembered in `wanted`. CheckPort opens it once
// it appears and reports its name, and openIndex is the fake's own index, 1 here. A second check
// reports nothing.
TEST(PortsThatComeAndGo, AMissingRememberedPortOpensWhenItAppears) {
    Port out = MakeOut({"Synth A"});
    EXPECT_FALSE(out.midi->SelectByName("Late Synth"));
    EXPECT_EQ(out.midi->wanted, "Late Synth");
    EXPECT_EQ(out.midi->CheckPort(), PortChange::None);

    out.fake->ports.push_back("Late Synth");
    std::string name;
    EXPECT_EQ(out.midi->CheckPort(&name), PortChange::Opened);
    EXPECT_EQ(name, "Late Synth");
    EXPECT_TRUE(out.midi->isOpen());
    EXPECT_EQ(out.fake->openIndex, 1);
    EXPECT_EQ(out.midi->CheckPort(), PortChange::None);
}

TEST(PortsThatComeAndGo, AVanishedPortIsReportedOnceFailsQuietlyAndOpensAgain) {
    struct Case {
        const char* what;
        bool serverGone;  // else the far port was unplugged
        const char* reason;
    };
    // The port is lost either by unplugging or by the server going away. Either way Vanished is
    // reported once and sends fail with the matching reason while `wanted` keeps the name. Once
    // the port is back, CheckPort opens it again.
    for (const Case& c : {Case{"unplugged", false, "the port Synth A is not open"},
                          Case{"server killed", true, "the MIDI server went away"}}) {
        std::vector<std::string> log;
        Port out = MakeOut({"Synth A"});
        out.midi->SetDebugLog({[] { return true; }, [&](const std::string& s) { log.push_back(s); }});
        ASSERT_TRUE(out.midi->SelectByName("Synth A"));
        ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);

        if (c.serverGone) {
            out.fake->serverGone = true;
            out.fake->lastError = "the server went away";
        } else {
            out.fake->ports.clear();
        }
        EXPECT_EQ(out.midi->CheckPort(), PortChange::Vanished) << c.what;
        EXPECT_EQ(out.midi->CheckPort(), PortChange::None) << c.what;
        const Bytes note{0x90, 60, 100};
        SendOutcome lost = out.midi->SendBytes(note.data(), 3, 0);
        EXPECT_EQ(lost.result, SendResult::Failed) << c.what;
        EXPECT_THAT(lost.error, ::testing::HasSubstr(c.reason)) << c.what;
        EXPECT_THAT(log.back(), ::testing::HasSubstr("not sent: ")) << c.what;
        EXPECT_EQ(out.midi->wanted, "Synth A") << c.what;

        out.fake->serverGone = false;
        out.fake->ports = {"Synth A"};
        EXPECT_EQ(out.midi->CheckPort(), PortChange::Opened) << c.what;
        EXPECT_TRUE(out.midi->SendBytes(note.data(), 3, 0).sent()) << c.what;
    }
}

// A failed open falls back to entry 0 but keeps the name in `wanted`, so the next CheckPort opens
// the port.
TEST(PortsThatComeAndGo, AFailedOpenKeepsTheChoiceByName) {
    Port out = MakeOut({"Synth A"});
    out.fake->nextOpen = OpenResult::Failed;
    ASSERT_TRUE(out.midi->SelectByName("Synth A"));
    EXPECT_EQ(out.midi->OpenPort(), OpenResult::Failed);
    EXPECT_EQ(out.midi->port, 0);
    EXPECT_EQ(out.midi->wanted, "Synth A");
    EXPECT_EQ(out.midi->CheckPort(), PortChange::Opened);
}

TEST(PortsThatComeAndGo, ListingAgainKeepsTheChosenEntryByName) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string chosen;
        std::vector<std::string> after;
        int entryAfter;
    } cases[] = {
        {"a port plugged in before it", {"Synth A", "Synth B"}, "Synth B", {"Keys", "Synth A", "Synth B"}, 4},
        {"a port unplugged before it", {"Synth A", "Synth B"}, "Synth B", {"Synth B"}, 2},
        {"the chosen port unplugged", {"Synth A", "Synth B"}, "Synth B", {"Synth A"}, 0},
        {"the program's own port", {"Synth A"}, "Varnox (virtual)", {"Keys", "Synth A"}, 1},
        {"none chosen", {"Synth A"}, "None", {"Keys", "Synth A"}, 0},
    };
    for (const Case& c : cases) {
        Port out = MakeOut(c.before);
        out.midi->offerVirtual = true;
        out.midi->ListDevices();
        ASSERT_TRUE(out.midi->SelectByName(c.chosen)) << c.what;
        ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok) << c.what;
        out.fake->ports = c.after;
        out.midi->RelistDevices();
        EXPECT_EQ(out.midi->deviceCount, static_cast<int>(c.after.size()) + 2) << c.what;
        EXPECT_EQ(out.midi->port, c.entryAfter) << c.what;
        EXPECT_EQ(out.midi->wanted, c.chosen == "None" ? "" : c.chosen) << c.what;
    }
}

// The virtual entry sits at 1, between None and the system ports. Opening it gives the fake the
// virtual name "virtual", and CheckPort then reports no change.
TEST(VirtualPort, OfferedAfterNoneAndOpenedAsTheProgramsOwn) {
    Port out = MakeOut({"Synth A"});
    out.midi->offerVirtual = true;
    out.midi->ListDevices();
    EXPECT_THAT(out.midi->names, ::testing::ElementsAre("None", "Varnox (virtual)", "Synth A"));
    ASSERT_TRUE(out.midi->SelectByName("Varnox (virtual)"));
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    EXPECT_EQ(out.fake->virtualName, "virtual");
    EXPECT_EQ(out.midi->CheckPort(), PortChange::None);

    // The system's ports keep their names behind the virtual entry.
    out.midi->ClosePort();
    ASSERT_TRUE(out.midi->SelectByName("Synth A"));
    ASSERT_EQ(out.midi->OpenPort(), OpenResult::Ok);
    // Synth A is list entry 2 but the fake's index 0, since None and the virtual entry come before
    // it.
    EXPECT_EQ(out.fake->openIndex, 0);
}

}  // namespace
}  // namespace varnox
