// Every table of the document at its limit, loaded from a file the way the window loads it:
// the last record that fits is kept whole, the one after it makes no record, nothing is
// reported, and the full mixer still assembles, snapshots and reads its snapshot back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "document/Document.h"
#include "engine/Assemble.h"
#include "engine/LoadMixer.h"
#include "snapshot/SnapshotReader.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

class LimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder of its own; create_directory is false when the name was taken.
        std::random_device random;
        do dir_ = std::filesystem::temp_directory_path() / ("varnox-limits-" + std::to_string(random()));
        while (!std::filesystem::create_directory(dir_));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Loads `script` from a file; the load must read it and report nothing.
    std::unique_ptr<Document> Load(const std::string& script) {
        const std::filesystem::path file = dir_ / "limits.mixer";
        std::ofstream(file, std::ios::binary) << script;
        auto doc = std::make_unique<Document>();
        const LoadResult result = LoadMixer(*doc, file.string(), LoadOptions{});
        EXPECT_TRUE(result.fileRead);
        EXPECT_TRUE(result.idWarning.empty()) << result.idWarning;
        return doc;
    }

    // A full document still makes its snapshot and takes it back unchanged.
    static void ExpectSnapshotRoundTrip(Document& doc) {
        const std::string text = WriteSnapshot(doc, "limits", false, true);
        ReadSnapshot(doc, text);
        EXPECT_EQ(WriteSnapshot(doc, "limits", false, true), text);
    }

    std::filesystem::path dir_;
};

std::string Number(int n) { return std::to_string(n); }

TEST_F(LimitsTest, ControlTableHolds16384Controls) {
    std::string script = "fader:\n";
    for (int i = 0; i < kMaxItems; ++i) script += "fader \"f" + Number(i) + "\" ctrl B0 07 0:127\n";
    script += "fader \"extra\" ctrl B0 08 0:127 comment \"lost\"\n";
    auto doc = Load(script);
    ASSERT_EQ(doc->itemCount(), kMaxItems);
    const Control& last = doc->items.back();
    EXPECT_EQ(last.title, "f16383");
    EXPECT_TRUE(last.comment.empty());  // the refused control's words act on nothing
    ASSERT_EQ(last.messageCount, 1);
    EXPECT_EQ(last.messages[0].entryCount, 3);
    EXPECT_EQ(last.messages[0].outLength, 3);
    EXPECT_TRUE(
        std::none_of(doc->items.begin(), doc->items.end(), [](const Control& item) { return item.title == "extra"; }));
    ExpectSnapshotRoundTrip(*doc);
}

TEST_F(LimitsTest, MessageHolds512EntriesAndAssemblesThemAll) {
    std::string script = "fader: fader \"long\" sysex F0";
    for (int i = 1; i < kMaxEntries - 1; ++i) script += " 01";
    script += " 0:127 7E comment \"kept\"";  // the 512th entry is the slot; 7E is one too many
    auto doc = Load(script);
    ASSERT_EQ(doc->itemCount(), 1);
    const Control& item = doc->items[0];
    EXPECT_EQ(item.comment, "kept");
    ASSERT_EQ(item.messageCount, 1);
    const MessageTemplate& message = item.messages[0];
    EXPECT_EQ(message.entryCount, kMaxEntries);
    EXPECT_EQ(message.outLength, kMaxEntries);
    EXPECT_EQ(message.out[0], 0xF0);
    EXPECT_EQ(message.isSlot[kMaxEntries - 1], 1);
    ExpectSnapshotRoundTrip(*doc);
}

TEST_F(LimitsTest, MessageHolds10NibbleSplits) {
    std::string script = "fader: fader \"nibbles\" sysex F0";
    for (int i = 0; i < kMaxNibbles + 1; ++i) script += " nibble2 0:FF";
    script += " F7";
    auto doc = Load(script);
    Control& item = doc->items[0];
    item.value = FullScale;
    AssembleControl(*doc, item);
    const MessageTemplate& message = item.messages[0];
    ASSERT_EQ(message.nibbleCount, kMaxNibbles);
    for (int i = 0; i < kMaxNibbles; ++i) EXPECT_EQ(message.nibbles[i].entry, i + 1) << i;
    // F0, ten slots split in two nibbles each, the eleventh slot whole, F7.
    EXPECT_EQ(message.entryCount, 1 + kMaxNibbles + 1 + 1);
    EXPECT_EQ(message.outLength, 1 + kMaxNibbles * 2 + 1 + 1);
    EXPECT_EQ(message.out[1], 0x0F);
    EXPECT_EQ(message.out[2], 0x0F);
    EXPECT_EQ(message.out[1 + kMaxNibbles * 2], 0x7F);  // an unsplit slot is one data byte
    ExpectSnapshotRoundTrip(*doc);
}

TEST_F(LimitsTest, TwentyScrollSections) {
    std::string script;
    for (int i = 0; i < kMaxScrollDefs + 1; ++i) script += "scroll: bitmap \"s.bmp\" " + Number(i + 1) + " 2 3\n";
    auto doc = Load(script);
    ASSERT_EQ(static_cast<int>(doc->scrollDefs.size()), kMaxScrollDefs);
    // The 21st head made no record, so its numbers did not reach the 20th.
    EXPECT_EQ(doc->scrollDefs.back().startLen, kMaxScrollDefs);
}

TEST_F(LimitsTest, OneHundredTwentyEightHelpEntries) {
    std::string script;
    for (int i = 0; i < kMaxHelps + 1; ++i)
        script += "help \"topic " + Number(i) + "\" \"http://h/" + Number(i) + "\"\n";
    auto doc = Load(script);
    ASSERT_EQ(doc->helpCount(), kMaxHelps);
    EXPECT_EQ(doc->helps.back().text, "topic 127");
    EXPECT_EQ(doc->helps.back().target, "http://h/127");
}

TEST_F(LimitsTest, TwoThousandFortyEightVariables) {
    std::string script = "var:\n";
    for (int i = 0; i < kMaxVars + 1; ++i) script += "$v" + Number(i) + "=" + Number(i) + "\n";
    auto doc = Load(script);
    ASSERT_EQ(doc->varCount(), kMaxVars);
    EXPECT_EQ(doc->vars.front().name, "$v0");
    EXPECT_EQ(doc->vars.back().name, "$v2047");
    // A snapshot still sets every variable of the full table.
    std::string snapshot = WriteSnapshot(*doc, "", false, true);
    doc->vars.back().value = 9;
    ReadSnapshot(*doc, snapshot);
    EXPECT_EQ(doc->vars.back().value, 0);
    ExpectSnapshotRoundTrip(*doc);
}

TEST_F(LimitsTest, TwentyPages) {
    std::string script = "fader:\n";
    for (int i = 0; i < kPageCount + 1; ++i)
        script += "page \"p" + Number(i + 1) + "\" fader: fader \"on " + Number(i + 1) + "\"\n";
    script += "page 99 fader: fader \"far\"\n";
    auto doc = Load(script);
    ASSERT_EQ(doc->itemCount(), kPageCount + 2);
    for (int i = 0; i < kPageCount - 1; ++i) {
        EXPECT_EQ(doc->pages[static_cast<size_t>(i)].name, std::string("p").append(Number(i + 1)));
        EXPECT_EQ(doc->items[static_cast<size_t>(i)].page, i);
    }
    // The 21st page word and a number past the end both stay on the last page.
    for (std::size_t i = kPageCount - 1; i < doc->items.size(); ++i) EXPECT_EQ(doc->items[i].page, kPageCount - 1);
    EXPECT_EQ(doc->pages[kPageCount - 1].name, "p21");
    ExpectSnapshotRoundTrip(*doc);
}

TEST_F(LimitsTest, FiveHundredNineteenSequencers) {
    const int last = kSeqSlots - 1;
    std::string script = "fader:\n";
    for (int i = 1; i <= last + 1; ++i) {
        script += "sequencer 16 4 1 fader \"step " + Number(i) + "\" ctrl B0 07 0:127\n";
    }
    auto doc = Load(script);
    ASSERT_EQ(static_cast<int>(doc->seqs.size()), kSeqSlots);
    ASSERT_EQ(doc->itemCount(), last + 1);
    const StepSequencer& top = doc->seqs[static_cast<size_t>(last)];
    EXPECT_EQ(top.length, 16);
    ASSERT_EQ(top.tracks.size(), static_cast<size_t>(kSeqTrackSlots));
    ASSERT_EQ(top.tracks[0].count, 1);
    EXPECT_EQ(top.tracks[0].items[0]->title, "step 519");
    // The 520th sequencer has no room: its control belongs to none.
    const Control& extra = doc->items.back();
    EXPECT_EQ(extra.title, "step 520");
    EXPECT_EQ(extra.seqNumber, 0);
    EXPECT_EQ(extra.seqCommand, 0);
    EXPECT_TRUE(doc->seqs[0].tracks.empty());
    ExpectSnapshotRoundTrip(*doc);
}

}  // namespace
}  // namespace varnox
