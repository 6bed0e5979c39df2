/*
 * Turns script bytes into a QString. The text is decoded as UTF-8 when the whole text is valid
 * UTF-8. Otherwise each byte maps on its own: ASCII as itself and bytes 0x80..0xFF through the
 * high-byte table. Utf8Sequence is the one decoder both the validity check and the decoding use.
 */
#include "view/ScriptText.h"

#include <QString>
#include <cstdint>

namespace varnox {
namespace {

// Windows-1250, bytes 0x80..0xFF; the five undefined bytes keep their C1 code points.
constexpr char16_t kCp1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Length of the UTF-8 sequence starting at bytes[i] and its code point; 0 when invalid.
int Utf8Sequence(std::string_view bytes, size_t i, char32_t& cp) {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    int len;
    char32_t min;
    // A byte below 0x80 is a whole one-byte sequence.
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte's top bits give the length, and its remaining bits start the code point;
        // min is the smallest value that needs this length.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A continuation byte, or 0xF8 and above, cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (bytes.size() - i < static_cast<size_t>(len)) return 0;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(bytes[i + k]);
        // Each following byte must have the form 10xxxxxx and adds six bits.
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, below min 0x80), values past U+10FFFF and surrogate
    // code points.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    char32_t cp;
    // Every sequence must decode back to back; an empty text counts as valid.
    for (size_t i = 0; i < bytes.size();) {
        const int len = Utf8Sequence(bytes, i, cp);
        if (len == 0) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

void DecodeScriptText(std::string_view bytes, bool utf8, QString& out) {
    // resize() keeps the capacity, so steady redraws of similar texts do not allocate.
    out.resize(0);
    char32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        // In byte mode every byte becomes exactly one character, bytes of 0x80 and above through
        // the table.
        if (!utf8 || b < 0x80) {
            out.append(QChar(b < 0x80 ? char16_t(b) : kCp1250High[b - 0x80]));
            ++i;
            continue;
        }
        const int len = Utf8Sequence(bytes, i, cp);
        if (len == 0) {  // only when the caller chose UTF-8 for text that is not
            // One replacement character per bad lead byte, then decoding resumes at the very next
            // byte.
            out.append(QChar(0xFFFD));
            ++i;
            continue;
        }
        // Code points above the BMP become a surrogate pair: U+1F600 gives 0xF600, so 0xD800 +
        // 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            out.append(QChar(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10))));
            out.append(QChar(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))));
        } else {
            out.append(QChar(static_cast<char16_t>(cp)));
        }
        i += static_cast<size_t>(len);
    }
}

QString ScriptTextToQString(std::string_view bytes) {
    QString out;
    // The choice is made once for the whole text, so one bad byte switches the entire text to byte
    // mode.
    DecodeScriptText(bytes, IsValidUtf8(bytes), out);
    return out;
}

}  // namespace varnox
