/*
 * Runs the check subcommand of the command-line tool in process on fixture and demo mixers, and
 * compares what it prints and its exit code. The codes seen are 0 for a clean script, 1 for
 * errors, unreadable files or warnings under --strict, and 2 for usage errors. The summary of
 * controls, pages, messages and variables comes first, and any report or diagnostics end the
 * output. A last test reads a script with the real picture decoder and inspects the bitmaps it
 * loads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/Paths.h"
#include "cli/Command.h"
#include "document/Document.h"
#include "document/ScriptReader.h"
#include "view/PictureFile.h"

namespace varnox {
namespace {

using cli::RunCli;

// Ends with '/', so file names are appended directly.
const std::string kMixers = std::string(VARNOX_FIXTURES) + "/mixers/";

struct CheckRun {
    int code;
    std::string out, err;
};

// Prepends the subcommand name, so each test passes only its own arguments.
CheckRun Check(const cli::Args& args) {
    std::ostringstream out, err;
    cli::Args all{"check"};
    all.insert(all.end(), args.begin(), args.end());
    const int code = RunCli(all, out, err);
    return {code, out.str(), err.str()};
}

TEST(CheckCommand, SummarisesTheDemoMixer) {
    const CheckRun run = Check({std::string(VARNOX_SOURCE_DIR) + "/mixer/demo.mixer"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              "controls: 22 (faders 6, knobs 8, buttons 8, xy pads 0, lists 0, labels 0, without a definition 0)\n"
              "named pages: 2 (1 \"Mixer\", 2 \"Synth\")\n"
              "messages: 20\n"
              "variables: 0\n");
    EXPECT_EQ(run.err, "");
}

TEST(CheckCommand, ReportsConflictingIdentifiersAndFails) {
    const CheckRun run = Check({kMixers + "conflict.mixer"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("controls: 3 (faders 3,"), std::string::npos);
    const std::string report =
        "Conflict in numbers of Object's ID:\r\nEach object must have different ID to correctly work with "
        "snapshot and with parameter saving.\r\n"
        "Line: 3     Object ID: #vol\r\n"
        "Line: 5     Object ID: #vol\r\n";
    // The report is compared as the output's suffix, so the summary before it needn't be repeated;
    // the guard keeps substr from throwing.
    ASSERT_GE(run.out.size(), report.size());
    EXPECT_EQ(run.out.substr(run.out.size() - report.size()), report);
}

TEST(CheckCommand, PrintsDiagnosticsSortedInTheCompilerForm) {
    const std::string path = kMixers + "mistakes.mixer";
    const CheckRun run = Check({path});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "");
    // The expected lines are sorted by line and then column, each written without the leading
    // path, which the loop adds.
    const char* lines[] = {
        ":3:12: error: picture \"pics/no-such.bmp\" is not found: looked for FOLDER/pics/no-such.bmp",
        ":4:6: warning: unknown word `fadr` is ignored; did you mean `fader`?",
        ":4:17: error: `ctrl` has no control to belong to: this message and its bytes are dropped",
        ":5:18: error: `ctrl` message B0 sends 5 bytes; a control change takes 3",
        ":5:35: error: unknown word `defaultpos` became the message byte FA; did you mean `defaultposition`?",
        ":5:46: error: `0.5` was read as 0; `.5` is ignored",
        ":8:5: error: `knob` #k1 has no look and cannot be seen or clicked: `label:` on line 7 cleared the knob "
        "definition (every section head and `page` clears them all)",
        ":8:27: error: slot `0:1277` runs beyond 0..127, what one 7-bit byte carries: values outside are sent "
        "clipped or wrapped",
    };
    std::string diagnostics;
    for (std::string line : lines) {
        // The 7 characters of "FOLDER/" are replaced with kMixers, which brings its own final '/'.
        const size_t folder = line.find("FOLDER/");
        if (folder != std::string::npos) line.replace(folder, 7, kMixers);
        diagnostics += path + line + "\n";
    }
    ASSERT_GE(run.out.size(), diagnostics.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - diagnostics.size()), diagnostics) << run.out;
    // The summary comes first, as before.
    EXPECT_EQ(run.out.rfind("controls: 2 (faders 1, knobs 0, buttons 0, xy pads 0, lists 0, labels 0, without a "
                            "definition 1)\n",
                            0),
              0u);
}

TEST(CheckCommand, WarningsFailOnlyWhenStrict) {
    // The script's second line holds an unknown word, which only a warning reports; the inner
    // block closes the stream, so the file is complete before the check reads it.
    const std::string path = std::string(VARNOX_BINARY_DIR) + "/tests/check-warning.mixer";
    { std::ofstream(path) << "fader:\nbogus\nfader 10 10 ctrl B0 7 0:127\n"; }
    const CheckRun relaxed = Check({path});
    EXPECT_EQ(relaxed.code, 0);
    EXPECT_NE(relaxed.out.find(path + ":2:1: warning: unknown word `bogus` is ignored\n"), std::string::npos);
    // --strict is accepted before or after the file.
    EXPECT_EQ(Check({path, "--strict"}).code, 1);
    EXPECT_EQ(Check({"--strict", path}).code, 1);
    // A --page option is refused with the usage code 2.
    EXPECT_EQ(Check({path, "--page", "2"}).code, 2);  // check reads the script as written
}

TEST(CheckCommand, UnreadableFilesAndUsageErrors) {
    const CheckRun missing = Check({kMixers + "no-such.mixer"});
    EXPECT_EQ(missing.code, 1);
    // An unreadable file writes only to err, with the reason after the path and a colon.
    EXPECT_EQ(missing.err, "cannot open " + kMixers + "no-such.mixer: No such file or directory\n");
    EXPECT_EQ(missing.out, "");

    const CheckRun folder = Check({kMixers});
    EXPECT_EQ(folder.code, 1);
    // rfind at position 0 tests that err starts with the text, leaving the reason after the colon
    // unchecked.
    EXPECT_EQ(folder.err.rfind("cannot open " + kMixers + ": ", 0), 0u);

    // Both no file and two files are usage errors.
    for (const cli::Args& args : {cli::Args{}, cli::Args{"a.mixer", "b.mixer"}}) {
        const CheckRun usage = Check(args);
        EXPECT_EQ(usage.code, 2);
        EXPECT_NE(usage.err.find("usage: varnox-cli check MIXER"), std::string::npos);
    }

    std::ostringstream out, err;
    // --help on its own succeeds and lists the check command.
    EXPECT_EQ(RunCli({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("check MIXER"), std::string::npos);
}

TEST(CheckCommand, EmptyScriptIsAnEmptyMixer) {
    // A bitmap file's bytes, read as a script, yield no controls and no named pages, and the check
    // still exits 0.
    const CheckRun run = Check({kMixers + "pics/broken.bmp"});  // any bytes are a script
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("controls: 0 "), std::string::npos);
    EXPECT_NE(run.out.find("named pages: 0\n"), std::string::npos);
}

// The reader with the real picture decoder: path rules and what each kind of file gives.
TEST(Pictures, LoadedThroughThePathRules) {
    const std::string path = kMixers + "pictures.mixer";
    const FileBytes file = ReadWholeFile(path);
    ASSERT_TRUE(file.ok);
    Document doc;
    ClearDocument(doc);
    // The document is cleared before reading; the context gives the script's folder for relative
    // picture paths, plus the decoder that loads them.
    ReadScript(doc, file.bytes, ScriptContext{FolderOf(path), LoadPictureFile});

    const FaderLook& fader = doc.faderDefs.at(0);
    ASSERT_TRUE(fader.bitmap);
    EXPECT_EQ(fader.bitmap->width, 4);
    EXPECT_EQ(fader.bitmap->height, 2);
    EXPECT_TRUE(IsTransparentPixel(fader.bitmap->at(0, 0)));
    // The mask drops the top byte, leaving the colour as 0xRRGGBB.
    EXPECT_EQ(fader.bitmap->at(3, 0) & 0xFFFFFFu, 0xFF0000u);  // red, as 0xRRGGBB
    EXPECT_EQ(fader.bitmap->at(0, 1) & 0xFFFFFFu, 0x00FF00u);
    ASSERT_TRUE(fader.vbitmap);  // a missing file keeps the previous picture
    EXPECT_EQ(fader.vbitmap->width, 4);
    EXPECT_FALSE(fader.barbitmap);    // a .png name empties the slot without decoding
    EXPECT_FALSE(fader.hoverbitmap);  // a file that does not decode gives no picture
    ASSERT_TRUE(doc.buttonDefs.at(0).bitmap);
    EXPECT_EQ(doc.buttonDefs.at(0).bitmap->width, 6);
}

}  // namespace
}  // namespace varnox
