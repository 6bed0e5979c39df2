/*
 * Maps lower-case script words to Keyword values through an open-addressing hash table built at
 * compile time from the word list and the colour names. Words beginning with `nibble` or
 * `rolandcrc` match as prefixes after the table lookup fails. The same lists also supply every
 * spelling for suggestions and the colour value of a colour name.
 */
#include "document/Keywords.h"

#include <array>
#include <utility>

namespace varnox {
namespace {

struct Entry {
    std::string_view word;
    Keyword keyword;
};

// Several spellings may map to one Keyword (for example `ver`, `vert` and `vertical`). The order
// here is also the order KeywordSpellings returns.
constexpr Entry kWords[] = {
    {"background:", Keyword::BackgroundHead},
    {"scroll:", Keyword::ScrollHead},
    {"fader:", Keyword::FaderHead},
    {"list:", Keyword::ListHead},
    {"knob:", Keyword::KnobHead},
    {"button:", Keyword::ButtonHead},
    {"label:", Keyword::LabelHead},
    {"xycontrol:", Keyword::XyHead},
    {"var:", Keyword::VarHead},
    {"var", Keyword::VarHead},
    {"multicontrol", Keyword::Multicontrol},
    {"background", Keyword::BareBackground},
    {"scroll", Keyword::BareScroll},
    {"{", Keyword::OpenBrace},
    {"}", Keyword::CloseBrace},
    {"bitmap", Keyword::Bitmap},
    {"texture", Keyword::Texture},
    {"vbitmap", Keyword::Vbitmap},
    {"barbitmap", Keyword::Barbitmap},
    {"hoverbitmap", Keyword::Hoverbitmap},
    {"text", Keyword::Text},
    {"vtext", Keyword::Vtext},
    {"sysex", Keyword::Sysex},
    {"meta", Keyword::Meta},
    {"ctrl", Keyword::Ctrl},
    {"note", Keyword::Note},
    {"fader", Keyword::Fader},
    {"list", Keyword::List},
    {"selectlist", Keyword::SelectList},
    {"knob", Keyword::Knob},
    {"button", Keyword::Button},
    {"label", Keyword::Label},
    {"help", Keyword::Help},
    {"xycontrol", Keyword::XyControl},
    {"window", Keyword::Window},
    {"stretch", Keyword::Stretch},
    {"move", Keyword::Move},
    {"step", Keyword::Step},
    {"font", Keyword::Font},
    {"color", Keyword::Color},
    {"comment", Keyword::Comment},
    {"elements", Keyword::Elements},
    {"define", Keyword::Define},
    {"box", Keyword::Box},
    {"group", Keyword::Group},
    {"grid", Keyword::Grid},
    {"default", Keyword::Default},
    {"defaultposition", Keyword::DefaultPosition},
    {"defaultpositionx", Keyword::DefaultPositionX},
    {"defaultpositiony", Keyword::DefaultPositionY},
    {"fixedposition", Keyword::FixedPosition},
    {"fixedpositionx", Keyword::FixedPositionX},
    {"fixedpositiony", Keyword::FixedPositionY},
    {"fixedwidth", Keyword::FixedWidth},
    {"plane", Keyword::Plane},
    {"commenttime", Keyword::CommentTime},
    {"onestate", Keyword::OneState},
    {"hidemouse", Keyword::HideMouse},
    {"page", Keyword::Page},
    {"autoplace", Keyword::Autoplace},
    {"autoplaceoff", Keyword::AutoplaceOff},
    {"sequencer", Keyword::Sequencer},
    {"sequenceroff", Keyword::SequencerOff},
    {"sequencertrack", Keyword::SequencerTrack},
    {"titlebar", Keyword::TitleBar},
    {"bitmapdir", Keyword::BitmapDir},
    {"on", Keyword::On},
    {"off", Keyword::Off},
    {"bendermode", Keyword::BenderMode},
    {"twobyte", Keyword::TwoByte},
    {"refreshbackground", Keyword::RefreshBackground},
    {"transparentclick", Keyword::TransparentClick},
    {"[chn]", Keyword::ChannelSelector},
    {"%chn%", Keyword::ChannelSelector},
    {"$chn", Keyword::ChannelSelector},
    {"xaxis", Keyword::XAxis},
    {"xasis", Keyword::XAxis},
    {"yaxis", Keyword::YAxis},
    {"yasis", Keyword::YAxis},
    {"area", Keyword::Area},
    {"inverse", Keyword::Inverse},
    {"offset", Keyword::Offset},
    {"ofs", Keyword::Offset},
    {"workarea", Keyword::WorkArea},
    {"encoder", Keyword::Encoder},
    {"table", Keyword::Table},
    {"table2", Keyword::Table2},
    {"autoload", Keyword::Autoload},
    {"rows", Keyword::Rows},
    {"korg", Keyword::Korg},
    {"italic", Keyword::Italic},
    {"underline", Keyword::Underline},
    {"gotopage", Keyword::GotoPage},
    {"seq_stop", Keyword::SeqStop},
    {"seq_play", Keyword::SeqPlay},
    {"seq_pause", Keyword::SeqPause},
    {"seq_tempo", Keyword::SeqTempo},
    {"left", Keyword::Left},
    {"right", Keyword::Right},
    {"top", Keyword::Top},
    {"bottom", Keyword::Bottom},
    {"middle", Keyword::Middle},
    {"bold", Keyword::Bold},
    {"center", Keyword::Center},
    {"ver", Keyword::MoveVertical},
    {"vert", Keyword::MoveVertical},
    {"vertical", Keyword::MoveVertical},
    {"hor", Keyword::MoveHorizontal},
    {"horiz", Keyword::MoveHorizontal},
    {"horizontal", Keyword::MoveHorizontal},
    {"cir", Keyword::MoveCircular},
    {"circ", Keyword::MoveCircular},
    {"circular", Keyword::MoveCircular},
};

struct Colour {
    std::string_view name;
    int value;
};

// Values are COLORREF (0x00BBGGRR), so `red` is 0x0000FF and `blue` 0xFF0000. These names enter
// the hash table as ColourName, and ColourByName gives their values.
constexpr Colour kColours[] = {
    {"green", 0x008000},    {"blue", 0xFF0000},     {"black", 0x000000},   {"yellow", 0x00FFFF}, {"gray", 0x808080},
    {"ltgray", 0xC0C0C0},   {"dkgray", 0x808080},   {"lime", 0x00FF00},    {"white", 0xFFFFFF},  {"orange", 0x0080FF},
    {"dkorange", 0x0040BF}, {"dkblue", 0x400000},   {"medblue", 0x800000}, {"ltblue", 0xC00000}, {"dkgreen", 0x004000},
    {"medgreen", 0x008000}, {"ltgreen", 0x00C000},  {"red", 0x0000FF},     {"ltred", 0x0000C0},  {"medred", 0x000080},
    {"dkred", 0x000040},    {"ltorange", 0x00C0FF},
};

// Words are short; an open-addressing table keyed on a small hash keeps the lookup to one
// or two string compares per token.
constexpr size_t kTableSize = 512;

// FNV-1a style multiply-and-xor hashing; being constexpr lets BuildTable run at compile time.
constexpr size_t Hash(std::string_view word) {
    size_t h = 2166136261u;
    for (char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

struct Slot {
    std::string_view word;
    Keyword keyword = Keyword::None;
};

// Insertion and lookup both stop only at an empty slot, so the table must never fill. With 512
// slots the listed words and colours leave it less than half full.
constexpr std::array<Slot, kTableSize> BuildTable() {
    std::array<Slot, kTableSize> table{};
    auto insert = [&table](std::string_view word, Keyword keyword) {
        size_t i = Hash(word) % kTableSize;
        while (!table[i].word.empty()) i = (i + 1) % kTableSize;
        table[i] = Slot{word, keyword};
    };
    for (const Entry& e : kWords) insert(e.word, e.keyword);
    for (const Colour& c : kColours) insert(c.name, Keyword::ColourName);
    return table;
}

constexpr std::array<Slot, kTableSize> kTable = BuildTable();

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

Keyword LookupKeyword(std::string_view lower) {
    // An empty word, or one longer than 20 letters, skips the table, since no listed word is that
    // long; it can still match a prefix word below.
    if (lower.empty() || lower.size() > 20) {
        // Only the prefix words can be longer than any keyword.
    } else {
        size_t i = Hash(lower) % kTableSize;
        // Walks the same probe sequence BuildTable used; reaching an empty slot means the word is
        // not in the table.
        while (!kTable[i].word.empty()) {
            if (kTable[i].word == lower) return kTable[i].keyword;
            i = (i + 1) % kTableSize;
        }
    }
    // Any word beginning with `nibble` or `rolandcrc` matches, whatever follows, because these
    // words are checked only by prefix.
    if (StartsWith(lower, "nibble")) return Keyword::Nibble;
    if (StartsWith(lower, "rolandcrc")) return Keyword::RolandCrc;
    return Keyword::None;
}

// Table words first, then colour names, then the two prefix words; NearestKeyword breaks ties by
// this order.
std::vector<std::string_view> KeywordSpellings() {
    std::vector<std::string_view> words;
    for (const Entry& e : kWords) words.push_back(e.word);
    for (const Colour& c : kColours) words.push_back(c.name);
    words.push_back("nibble");
    words.push_back("rolandcrc");
    return words;
}

// A linear search over the colour list; -1 marks an unknown name and differs from every listed
// value.
int ColourByName(std::string_view lower) {
    for (const Colour& c : kColours) {
        if (c.name == lower) return c.value;
    }
    return -1;
}

}  // namespace varnox
