// Every mixer example of the user guide and every demo mixer must load without identifier
// conflicts and without diagnostics, and send exactly the bytes the guide and the demos'
// comments promise. The guide's common mistakes must get the diagnostics it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "document/CheckIds.h"
#include "document/Document.h"
#include "document/ScriptReader.h"
#include "engine/LoadMixer.h"
#include "snapshot/Autoload.h"
#include "snapshot/SnapshotWriter.h"
#include "view/PictureFile.h"

namespace varnox {
namespace {

namespace fs = std::filesystem;

const fs::path kDocs = fs::path(VARNOX_SOURCE_DIR) / "docs";
const fs::path kMixers = fs::path(VARNOX_SOURCE_DIR) / "mixer";

// A ```mixer block of a guide page (or a ```mistake block, a script with mistakes), and the
// ```dump (or ```check) block that follows it, if any.
struct Example {
    std::string page;
    int line = 0;
    std::string script;
    bool hasDump = false;
    std::string dump;
    bool mistake = false;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Example> ExamplesOf(const fs::path& page) {
    std::istringstream in(ReadText(page));
    std::vector<Example> examples;
    std::string line, fence, body;
    int lineNo = 0, start = 0;
    bool inside = false, lastWasMixer = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!inside) {
            if (line.rfind("```", 0) == 0) {
                inside = true;
                fence = line.substr(3);
                body.clear();
                start = lineNo;
            } else if (!line.empty()) {
                lastWasMixer = false;  // a dump block must follow its mixer directly
            }
            continue;
        }
        if (line != "```") {
            body += line + "\n";
            continue;
        }
        inside = false;
        if (fence == "mixer" || fence == "mistake") {
            examples.push_back({page.filename().string(), start, body, false, "", fence == "mistake"});
            lastWasMixer = true;
        } else {
            if ((fence == "dump" || fence == "check") && lastWasMixer) {
                examples.back().hasDump = true;
                examples.back().dump = body;
            }
            lastWasMixer = false;
        }
    }
    return examples;
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The guide's examples, or its common mistakes.
std::vector<Example> AllExamples(bool mistakes = false) {
    std::vector<Example> all;
    for (const fs::path& page : FilesIn(kDocs, ".md")) {
        for (const Example& example : ExamplesOf(page)) {
            if (example.mistake == mistakes) all.push_back(example);
        }
    }
    return all;
}

struct CliRun {
    int code;
    std::string out, err;
};

CliRun RunCli(const cli::Args& args) {
    std::ostringstream out, err;
    const int code = cli::RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// The examples name the demo pictures: they are written beside links to them.
fs::path WriteExample(const Example& example) {
    const fs::path folder = fs::path(VARNOX_BINARY_DIR) / "tests" / "docs-examples";
    fs::create_directories(folder);
    for (const fs::path& picture : FilesIn(kMixers / "pictures", ".bmp")) {
        std::error_code ec;
        if (!fs::exists(folder / picture.filename(), ec)) fs::create_symlink(picture, folder / picture.filename(), ec);
    }
    const fs::path path =
        folder / (fs::path(example.page).stem().string() + "-" + std::to_string(example.line) + ".mixer");
    std::ofstream(path, std::ios::binary) << example.script;
    return path;
}

TEST(GuideExamples, EveryExampleLoadsWithoutIdentifierConflicts) {
    const std::vector<Example> examples = AllExamples();
    ASSERT_FALSE(examples.empty()) << "no ```mixer blocks found in " << kDocs;
    for (const Example& example : examples) {
        SCOPED_TRACE(example.page + " line " + std::to_string(example.line));
        Document doc;
        ClearDocument(doc);
        ReadScript(doc, example.script, ScriptContext{});
        EXPECT_EQ(CheckIds(doc, 0), "");
    }
}

// The diagnostic lines of a check run, with the mixer's path as the guide writes it and the
// paths beside it (of pictures) relative to it.
std::string DiagnosticLines(const std::string& out, const std::string& path, const std::string& shownPath) {
    const std::string folder = fs::path(path).parent_path().string() + "/";
    std::string lines;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        std::string line = out.substr(start, end - start);
        for (size_t at = line.find(folder, path.size()); at != std::string::npos; at = line.find(folder, at))
            line.erase(at, folder.size());
        if (line.rfind(path + ":", 0) == 0) lines += shownPath + line.substr(path.size()) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(GuideExamples, EveryExampleAndDemoChecksClean) {
    std::vector<fs::path> mixers = FilesIn(kMixers, ".mixer");
    for (const Example& example : AllExamples()) mixers.push_back(WriteExample(example));
    for (const fs::path& mixer : mixers) {
        SCOPED_TRACE(mixer.filename().string());
        const CliRun run = RunCli({"check", "--strict", mixer.string()});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(DiagnosticLines(run.out, mixer.string(), mixer.filename().string()), "");
    }
}

TEST(GuideExamples, CommonMistakesGetTheDiagnosticsTheGuideShows) {
    const std::vector<Example> mistakes = AllExamples(true);
    ASSERT_FALSE(mistakes.empty()) << "no ```mistake blocks found in " << kDocs;
    for (const Example& example : mistakes) {
        SCOPED_TRACE(example.page + " line " + std::to_string(example.line));
        ASSERT_TRUE(example.hasDump) << "a ```check block must follow the mistake";
        const fs::path path = WriteExample(example);
        const CliRun run = RunCli({"check", path.string()});
        EXPECT_EQ(DiagnosticLines(run.out, path.string(), "my.mixer"), example.dump);
    }
}

// Listening for diagnostics changes nothing that is read: the demos hold the same state.
TEST(DemoMixers, DiagnosticsOnlyObserve) {
    for (const fs::path& demo : FilesIn(kMixers, ".mixer")) {
        SCOPED_TRACE(demo.filename().string());
        std::string snapshots[2];
        for (int listen = 0; listen < 2; ++listen) {
            Document doc;
            DiagnosticSink sink;
            LoadOptions options;
            options.loadPicture = LoadPictureFile;
            if (listen) options.diagnostics = &sink;
            ASSERT_TRUE(LoadMixer(doc, demo.string(), options).fileRead);
            ApplyAutoload(doc);
            for (int page = 0; page < kPageCount; ++page) {
                doc.currentPage = page;
                snapshots[listen] += WriteSnapshot(doc, "", true, true);
            }
        }
        EXPECT_EQ(snapshots[0], snapshots[1]);
    }
}

TEST(GuideExamples, StatedBytesAreWhatTheDumpSends) {
    int stated = 0;
    for (const Example& example : AllExamples()) {
        if (!example.hasDump) continue;
        ++stated;
        SCOPED_TRACE(example.page + " line " + std::to_string(example.line));
        const CliRun run = RunCli({"dump", WriteExample(example).string()});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, example.dump);
    }
    EXPECT_GT(stated, 0) << "no ```dump blocks follow the examples";
}

TEST(DemoMixers, EveryDemoLoadsWithNamedPagesAndNoConflicts) {
    const std::vector<fs::path> demos = FilesIn(kMixers, ".mixer");
    ASSERT_FALSE(demos.empty());
    for (const fs::path& demo : demos) {
        SCOPED_TRACE(demo.filename().string());
        const CliRun run = RunCli({"check", demo.string()});
        EXPECT_EQ(run.code, 0) << run.out << run.err;
        EXPECT_EQ(run.out.find("named pages: 0"), std::string::npos) << run.out;
    }
}

TEST(DemoMixers, TheStartUpDefaultIsTheDemoMixer) {
    // The window opens the alphabetically first mixer of this folder from a fresh build.
    const std::vector<fs::path> demos = FilesIn(kMixers, ".mixer");
    ASSERT_FALSE(demos.empty());
    EXPECT_EQ(demos.front().filename(), "demo.mixer");
}

struct DemoPromise {
    const char* mixer;
    std::vector<std::string> options;
    const char* line;  // a message the dump must send
};

TEST(DemoMixers, SendWhatTheirCommentsSay) {
    const DemoPromise promises[] = {
        // Page dump of the GM mixer: GM System On comes first.
        {"gm-mixer.mixer", {"--page-only"}, "F0 7E 7F 09 01 F7"},
        {"synth-editor.mixer", {}, "F0 43 10 5C 10 03 00 01 0F 04 F7"},                    // 500 ms as four nibbles
        {"synth-editor.mixer", {}, "F0 7D 01 20 00 40 F7"},                                // 8192 as two bytes
        {"synth-editor.mixer", {"--set", "#balance=0"}, "F0 42 30 7D 41 10 00 1D 7F F7"},  // -99, Korg pair
        {"synth-editor.mixer", {}, "F0 41 10 42 12 40 01 40 03 7C F7"},    // only the radio button that is on
        {"performance.mixer", {}, "F0 41 10 42 12 40 01 38 26 4D 14 F7"},  // both faders in one block
        {"performance.mixer", {}, "B0 40 00"},                             // sustain's off message
        {"performance.mixer", {"--set", "#localoff=0"}, "B0 7A 00"},       // fixed on whatever is set
    };
    for (const DemoPromise& promise : promises) {
        SCOPED_TRACE(std::string(promise.mixer) + ": " + promise.line);
        cli::Args args{"dump", (kMixers / promise.mixer).string()};
        args.insert(args.end(), promise.options.begin(), promise.options.end());
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(("\n" + run.out).find(std::string("\n") + promise.line + "\n"), std::string::npos) << run.out;
    }
}

TEST(DemoMixers, GmPageDumpSetsSixteenChannels) {
    const CliRun run = RunCli({"dump", (kMixers / "gm-mixer.mixer").string(), "--page-only"});
    ASSERT_EQ(run.code, 0) << run.err;
    // GM On, then reverb, chorus, pan and volume of each of the sixteen channels.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 4 * 16);
    EXPECT_EQ(run.out.rfind("F0 7E 7F 09 01 F7\n", 0), 0u);
}

TEST(DemoMixers, SequencerPatternComesFromTheAutomaticSnapshotAndNothingIsDumped) {
    const std::string mixer = (kMixers / "step-sequencer.mixer").string();
    const CliRun snapshot = RunCli({"snapshot", mixer});
    ASSERT_EQ(snapshot.code, 0) << snapshot.err;
    EXPECT_NE(snapshot.out.find("#kick01 \tval=1.0\t"), std::string::npos);
    EXPECT_NE(snapshot.out.find("#kick02 \tval=0.0\t"), std::string::npos);
    EXPECT_NE(snapshot.out.find("#snare05 \tval=1.0\t"), std::string::npos);
    // The tempo control's message starts with FD, which MIDI file exports leave out.
    EXPECT_NE(snapshot.out.find("#tempo \tval=0.40000\t\tmidi=FD,78"), std::string::npos);
    const CliRun dump = RunCli({"dump", mixer});
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out, "");  // every control belongs to the sequencer
}

}  // namespace
}  // namespace varnox
