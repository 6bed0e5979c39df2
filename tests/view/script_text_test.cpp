/*
 * Tests ScriptTextToQString. It shows script bytes as UTF-8 when IsValidUtf8 accepts the whole
 * string, and otherwise decodes the entire string as Windows-1250.
 */
#include <gtest/gtest.h>

#include <QString>

#include "view/ScriptText.h"

namespace varnox {
namespace {

TEST(ScriptText, ValidUtf8IsShownAsUtf8) {
    EXPECT_EQ(ScriptTextToQString("G\xC5\x82o\xC5\x9Bno\xC5\x9B\xC4\x87"), QString::fromUtf8("Głośność"));
    EXPECT_EQ(ScriptTextToQString("\xF0\x9F\x8E\xB9"), QString::fromUtf8("\xF0\x9F\x8E\xB9"));
    EXPECT_EQ(ScriptTextToQString("Gain|Left"), QString("Gain|Left"));
}

TEST(ScriptText, AnythingElseIsWindows1250) {
    // "Głośność" as written by an older Windows editor.
    EXPECT_EQ(ScriptTextToQString("G\xB3o\x9Cno\x9C\xE6"), QString::fromUtf8("Głośność"));
    EXPECT_EQ(ScriptTextToQString("\x80 \xA5\xB9 \xAF\xBF \x8C\x9C"), QString::fromUtf8("€ Ąą Żż Śś"));
}

TEST(ScriptText, MalformedUtf8FallsBackWhole) {
    // Overlong encoding, lone continuation byte, truncated sequence, surrogate.
    for (const char* bytes : {"\xC0\xAF", "a\x80", "\xC5", "\xED\xA0\x80"}) EXPECT_FALSE(IsValidUtf8(bytes)) << bytes;
    // A lone lead byte is invalid UTF-8, so the Windows-1250 fallback decodes it rather than
    // dropping it.
    EXPECT_EQ(ScriptTextToQString("\xC5"), QString::fromUtf8("Ĺ"));
}

}  // namespace
}  // namespace varnox
