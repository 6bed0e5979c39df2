#include "snapshot/DumpMessages.h"

#include "document/Notation.h"

namespace varnox {
namespace {

constexpr size_t kMaxDumpBytes = 512;

bool StartsHexByte(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Reads the bytes of one entry starting just after its '='.
std::vector<uint8_t> ReadEntry(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= '!') ++end;
    const std::string_view field = text.substr(at, end - at);
    std::vector<uint8_t> bytes;
    size_t position = 0;
    while (position < field.size() && bytes.size() < kMaxDumpBytes) {
        const size_t comma = field.find(',', position);
        const std::string_view piece =
            field.substr(position, comma == std::string_view::npos ? std::string_view::npos : comma - position);
        const int value = StartsHexByte(piece.empty() ? ',' : piece[0]) ? ReadHex(piece) : 0;
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        if (comma == std::string_view::npos) break;
        position = comma + 1;
    }
    return bytes;
}

// The writer puts every entry after blank space; "midi=" inside a longer word (a variable
// named $volmidi, say) is not an entry.
bool StartsEntry(std::string_view text, size_t at) {
    return at == 0 || static_cast<unsigned char>(text[at - 1]) <= ' ';
}

}  // namespace

std::vector<std::vector<uint8_t>> DumpMessages(std::string_view snapshotText) {
    std::vector<std::vector<uint8_t>> messages;
    constexpr std::string_view key = "midi=";
    for (size_t at = snapshotText.find(key); at != std::string_view::npos; at = snapshotText.find(key, at + 1)) {
        if (!StartsEntry(snapshotText, at)) continue;
        std::vector<uint8_t> bytes = ReadEntry(snapshotText, at + key.size());
        if (!bytes.empty()) messages.push_back(std::move(bytes));
    }
    return messages;
}

}  // namespace varnox
