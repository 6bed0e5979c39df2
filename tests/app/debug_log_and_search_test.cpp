/*
 * Tests the debug log writer and the mixer search. WriteDebugLog should append texts byte for byte
 * only when switched on, and skip paths it cannot write. FindFirstMatchingFile should return the
 * alphabetically first matching file, keeping the pattern's separator, or the pattern itself when
 * nothing matches. FindStartupMixer should prefer def.mixer, then any mixer beside the program,
 * then the mixer folders above it.
 */
#include <gtest/gtest.h>

#include "app/DebugLog.h"
#include "app/MixerSearch.h"
#include "app/TempDir.h"

namespace varnox {
namespace {

TEST(DebugLog, AppendsTextsUnchangedOnlyWhenOn) {
    testing::TempDir dir;
    std::filesystem::path log = dir / "debug.txt";
    WriteDebugLog(log, false, "\r\nignored");
    // With logging off, the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(log));
    WriteDebugLog(log, true, "\r\n------APPLICATION START");
    // An empty text leaves the file unchanged.
    WriteDebugLog(log, true, "");
    WriteDebugLog(log, true, "\r\nmidi 6.789 sec.\t\t 90 3C 64");
    EXPECT_EQ(testing::TempDir::Read(log), "\r\n------APPLICATION START\r\nmidi 6.789 sec.\t\t 90 3C 64");
}

TEST(DebugLog, AnUnwritableLogIsSilentlySkipped) {
    testing::TempDir dir;
    WriteDebugLog(dir / "no/such/folder/debug.txt", true, "x");
    WriteDebugLog(dir.path(), true, "x");  // a folder, not a file
    SUCCEED();
}

TEST(MixerSearch, FirstMatchIsAlphabeticalAndKeepsThePatternsFolder) {
    testing::TempDir dir;
    dir.Write("b.mixer", "");
    // Together these check that matching ignores case, puts "A.MIXER" first, and rejects both a
    // longer extension and a folder.
    dir.Write("A.MIXER", "");
    dir.Write("c.mixer.bak", "");
    std::filesystem::create_directories(dir / "0.mixer");  // a folder is not a mixer
    std::string folder = dir.path().string();
    EXPECT_EQ(FindFirstMatchingFile(folder + "/*.mixer"), folder + "/A.MIXER");
    // With a backslash in the pattern, the result keeps the backslash.
    EXPECT_EQ(FindFirstMatchingFile(folder + "\\?.mixer"), folder + "\\A.MIXER");
    EXPECT_EQ(FindFirstMatchingFile(folder + "/*.snap"), folder + "/*.snap");
    EXPECT_EQ(FindFirstMatchingFile(folder + "/missing/*.mixer"), folder + "/missing/*.mixer");
}

TEST(MixerSearch, StartupLooksForDefThenAnyMixerThenTheMixerFolder) {
    testing::TempDir dir;
    std::filesystem::path bin = dir / "build";
    std::filesystem::create_directories(bin);
    std::string binDir = bin.string() + "/";
    EXPECT_EQ(FindStartupMixer(bin), binDir + "def.mixer");  // nothing anywhere: the missing default

    // An installed program: bin/ beside share/varnox/mixer/.
    dir.Write("share/varnox/mixer/demo.mixer", "");
    // Results are spelled relative to the program folder, through "..".
    EXPECT_EQ(FindStartupMixer(bin), binDir + "../share/varnox/mixer/demo.mixer");
    dir.Write("mixer/zz.mixer", "");
    dir.Write("mixer/demo.mixer", "");
    // ../mixer wins over ../share/varnox/mixer, and demo.mixer comes before zz.mixer.
    EXPECT_EQ(FindStartupMixer(bin), binDir + "../mixer/demo.mixer");
    dir.Write("build/my synth.mixer", "");
    // A mixer beside the program wins over both mixer folders.
    EXPECT_EQ(FindStartupMixer(bin), binDir + "my synth.mixer");
    dir.Write("build/def.mixer", "");
    // def.mixer wins over the other mixer beside the program.
    EXPECT_EQ(FindStartupMixer(bin), binDir + "def.mixer");

    EXPECT_EQ(ChooseStartupMixer("/a.mixer", ""), "/a.mixer");
    // A non-empty second argument replaces the first.
    EXPECT_EQ(ChooseStartupMixer("/a.mixer", "b.mixer"), "b.mixer");
}

}  // namespace
}  // namespace varnox
